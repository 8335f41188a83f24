// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/encodedfilecheck.h"
#include "testmedia.h"

#include <QTest>

// The check of a converted file, on files the real ffmpeg wrote and copies of
// them cut short as a full disk leaves them.
class TestEncodedFileCheck : public QObject
{
    Q_OBJECT
private slots:
    void cutFileIsFound_data();
    void cutFileIsFound();
};

void TestEncodedFileCheck::cutFileIsFound_data()
{
    QTest::addColumn<QStringList>("codec");
    QTest::addColumn<QString>("extension");

    // The WebM muxer and the MP4 muxer with the index first write the whole
    // length into the header before the last packets.
    QTest::newRow("VP9 in WebM") << QStringList {"-c:v",     "libvpx-vp9", "-deadline",
                                                 "realtime", "-cpu-used",  "8"}
                                 << "webm";
    QTest::newRow("VP8 in WebM") << QStringList {"-c:v", "libvpx", "-deadline", "realtime"}
                                 << "webm";
    QTest::newRow("H.264 in MP4, index first")
        << QStringList {"-c:v", "libx264", "-movflags", "+faststart"} << "mp4";
    QTest::newRow("AV1 in MP4, index first")
        << QStringList {"-c:v", "libsvtav1", "-preset", "12", "-movflags", "+faststart"} << "mp4";
    QTest::newRow("Theora in Ogg") << QStringList {"-c:v", "libtheora"} << "ogv";
}

void TestEncodedFileCheck::cutFileIsFound()
{
    QFETCH(QStringList, codec);
    QFETCH(QString, extension);
    const qint64 sourceLength = 4000;
    const QString whole = TestMedia::videoClip(codec, extension, QSize(160, 120), 4);
    QVERIFY(!whole.isEmpty());
    QCOMPARE(checkEncodedFile(whole, sourceLength), QString());

    const QString cut = TestMedia::truncatedClip(whole, 0.6);
    QVERIFY(!cut.isEmpty());
    const QString problem = checkEncodedFile(cut, sourceLength);
    QVERIFY2(problem.contains(cut), qPrintable(problem));
    QVERIFY2(problem.contains(QStringLiteral(" plays ")), qPrintable(problem));
}

QTEST_GUILESS_MAIN(TestEncodedFileCheck)
#include "tst_encodedfilecheck.moc"
