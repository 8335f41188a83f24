// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "randombytes.h"
#include "temporaryfolder.h"
#include "util/filefingerprint.h"

#include <QTest>

// The content mark that tells a replaced video from the one a project was
// made of when size and time agree.
class TestFileFingerprint : public QObject
{
    Q_OBJECT
private slots:
    void tellsFilesApart_data();
    void tellsFilesApart();
    void unreadableFile();
};

void TestFileFingerprint::tellsFilesApart_data()
{
    QTest::addColumn<qint64>("size");
    // Where the second file differs from the first by one byte; -1 nowhere.
    QTest::addColumn<qint64>("changed");
    QTest::addColumn<bool>("same");

    const qint64 mebibyte = 1024 * 1024;
    QTest::newRow("the same bytes") << 3 * mebibyte << qint64(-1) << true;
    QTest::newRow("small file, last byte") << qint64(1000) << qint64(999) << false;
    QTest::newRow("first byte") << 3 * mebibyte << qint64(0) << false;
    QTest::newRow("last byte") << 3 * mebibyte << 3 * mebibyte - 1 << false;
    // Head and tail overlap: every byte is seen.
    QTest::newRow("just over a mebibyte, in the tail") << mebibyte + 10 << mebibyte + 5 << false;
    QTest::newRow("empty files") << qint64(0) << qint64(-1) << true;
}

void TestFileFingerprint::tellsFilesApart()
{
    QFETCH(qint64, size);
    QFETCH(qint64, changed);
    QFETCH(bool, same);
    TemporaryFolder folder;
    QByteArray bytes = randomBytes(size, 7);
    const QString first = folder.writeFile(QStringLiteral("first.mp4"), bytes);
    if (changed >= 0)
        bytes[static_cast<int>(changed)] =
            static_cast<char>(bytes.at(static_cast<int>(changed)) ^ 1);
    const QString second = folder.writeFile(QStringLiteral("second.mp4"), bytes);
    QVERIFY(!first.isEmpty() && !second.isEmpty());

    const QString mark = fileFingerprint(first);
    QVERIFY(!mark.isEmpty());
    QCOMPARE(mark == fileFingerprint(second), same);
}

void TestFileFingerprint::unreadableFile()
{
    TemporaryFolder folder;
    QCOMPARE(fileFingerprint(folder.filePath(QStringLiteral("missing.mp4"))), QString());
}

QTEST_APPLESS_MAIN(TestFileFingerprint)
#include "tst_filefingerprint.moc"
