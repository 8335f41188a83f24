// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captionmedia.h"
#include "captions/captioncues.h"
#include "captions/captionencoder.h"
#include "temporaryfolder.h"
#include "util/appidentity.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTextCodec>

#include <memory>

using CaptionMedia::Stream;
Q_DECLARE_METATYPE(Stream)

namespace {
// The converted file as its bytes read in UTF-8.
QString readUtf8(const QString& path)
{
    // Returns a marker string instead of text when the file is missing or holds bytes that are not
    // valid UTF-8, so QCOMPARE shows what went wrong.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(missing)");
    const QByteArray bytes = file.readAll();
    QTextCodec::ConverterState state;
    const QString text =
        QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 ? text : QStringLiteral("(not UTF-8)");
}

QByteArray encoded(const char* codec, const QString& text)
{
    // Gives the bytes of the text in a named encoding, used to build input files that are not
    // UTF-8.
    return QTextCodec::codecForName(codec)->fromUnicode(text);
}
} // namespace

class TestCaptionEncoder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void convert_data();
    void convert();
    void startOffset();
    void failure_data();
    void failure();

private:
    // Runs the job to its end; false when it failed.
    bool run(const CaptionTrack& track, const QString& output, qint64 length, QString* error);

    // One folder for all tests; each convert row overwrites input.srt and output.vtt.
    TemporaryFolder m_work;
};

void TestCaptionEncoder::initTestCase()
{
    AppIdentity::apply();
    QVERIFY(m_work.isValid());
}

bool TestCaptionEncoder::run(const CaptionTrack& track, const QString& output, qint64 length,
                             QString* error)
{
    // The unique_ptr deletes the encoder when run returns, on a timeout too.
    const std::unique_ptr<VideoEncoder> job(createCaptionEncoder(track, output, length));
    QSignalSpy finished(job.get(), &VideoEncoder::finished);
    job->start();
    // After 60 seconds without finished, run returns false and leaves *error as the caller set it.
    if (!finished.wait(60000))
        return false;
    *error = job->getError();
    // The first argument of finished is read as a failure flag: run succeeds only when it is
    // false.
    return !finished.first().first().toBool();
}

void TestCaptionEncoder::convert_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Stream>("stream");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QString>("webVtt");

    // The same SubRip text in three encodings must give the same UTF-8 WebVTT, so the encoding has
    // to be recognised from the bytes alone. The UTF-16 rows prepend U+FEFF as a byte-order mark.
    const QString accented = QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\nÇa été naïve, "
                                            "5 €\r\n\r\n");
    const QString accentedVtt =
        QStringLiteral("WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nÇa été naïve, 5 €\n");
    QTest::newRow("Windows-1252 SubRip file")
        << encoded("Windows-1252", accented) << Stream() << qint64(5000) << accentedVtt;
    QTest::newRow("UTF-16 SubRip file")
        << encoded("UTF-16LE", QChar(0xFEFF) + accented) << Stream() << qint64(5000) << accentedVtt;
    QTest::newRow("UTF-16 big-endian SubRip file")
        << encoded("UTF-16BE", QChar(0xFEFF) + accented) << Stream() << qint64(5000) << accentedVtt;
    const QString threeCues = QStringLiteral("WEBVTT\n\n00:00:01.000 --> 00:00:02.500\nFirst line\n"
                                             "\n00:00:03.000 --> 00:00:04.000\nCafé, ça va?\n");
    // With a length of 4200, the fixture's third cue (4500..5000, seen in allCues) starts after
    // the end and is dropped.
    QTest::newRow("SubRip file past the video's end")
        << CaptionMedia::subRip() << Stream() << qint64(4200) << threeCues;
    // The NOTE block and the cue id go, 00:01.000 is written with hours, and the line:0 setting
    // and the markup are kept.
    QTest::newRow("WebVTT file")
        << QByteArray("WEBVTT\n\nNOTE made by hand\n\nhello\n00:01.000 --> 00:02.000 line:0\n"
                      "<i>Hi</i> &amp; bye\n")
        << Stream() << qint64(5000)
        << QStringLiteral("WEBVTT\n\n00:00:01.000 --> 00:00:02.000 line:0\n<i>Hi</i> &amp; bye\n");
    const QString allCues = threeCues +
        QStringLiteral("\n00:00:04.500 --> 00:00:05.000\nSecond\n"
                       "line\n");
    // An empty file column means the track is a stream in a generated clip; mov_text goes into MP4
    // and the rest into MKV.
    QTest::newRow("mov_text in MP4")
        << QByteArray() << Stream {CaptionMedia::subRip(), "srt", "mov_text", "eng", ""}
        << qint64(5000) << allCues;
    QTest::newRow("SubRip in MKV")
        << QByteArray() << Stream {CaptionMedia::subRip(), "srt", "srt", "ger", ""} << qint64(5000)
        << allCues;
    // Position, colour and size go; bold and italic stay as WebVTT has them.
    QTest::newRow("ASS in MKV")
        << QByteArray() << Stream {CaptionMedia::assScript(), "ass", "ass", "", ""} << qint64(5000)
        << QStringLiteral("WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nTop <b>bold</b> &amp; more\n"
                          "second\n\n00:00:02.500 --> 00:00:03.500\n<i>Italic</i> and big\n");
}

void TestCaptionEncoder::convert()
{
    QFETCH(QByteArray, file);
    QFETCH(Stream, stream);
    QFETCH(qint64, length);
    QFETCH(QString, webVtt);
    CaptionTrack track;
    // A non-empty file column means a captions file on disk, written under the name input.srt
    // whatever its content.
    if (!file.isEmpty()) {
        track = captionFileTrack(m_work.writeFile(QStringLiteral("input.srt"), file));
    } else {
        track.file = CaptionMedia::clip({stream}, stream.codec == "mov_text" ? "mp4" : "mkv");
        QVERIFY(!track.file.isEmpty());
        // Index 1 is how the finder lists the clip's only subtitle stream.
        track.stream = 1;
    }
    const QString output = m_work.filePath(QStringLiteral("output.vtt"));
    QString error;
    // QVERIFY2 prints the encoder's error if the run fails.
    QVERIFY2(run(track, output, length, &error), qPrintable(error));
    QCOMPARE(readUtf8(output), webVtt);
}

void TestCaptionEncoder::startOffset()
{
    // A recording whose times start an hour in: the converted videos start at
    // 0, and so must the cues.
    const QString clip = CaptionMedia::clip({{CaptionMedia::subRip(), "srt", "srt", "", ""}},
                                            QStringLiteral("mkv"), 5, 3600);
    QVERIFY(!clip.isEmpty());
    const qint64 start = CaptionMedia::startTime(clip);
    QCOMPARE(start, qint64(3600000));
    CaptionTrack track;
    track.file = clip;
    track.stream = 1;
    const QString output = m_work.filePath(QStringLiteral("offset.vtt"));
    QString error;
    // A length of 0 means no cut at the end, so every source cue should survive.
    QVERIFY2(run(track, output, 0, &error), qPrintable(error));

    QVector<CaptionCue> cues;
    QVERIFY(parseCaptionCues(readUtf8(output), CaptionSyntax::WebVtt, &cues, nullptr));
    const QVector<QPair<qint64, qint64>> source = CaptionMedia::subtitleTimes(clip);
    // Each cue must equal its source time minus the start: a cue at 3601000 in the file becomes
    // 1000.
    QCOMPARE(cues.size(), source.size());
    for (int i = 0; i < cues.size(); ++i) {
        QCOMPARE(cues.at(i).start, source.at(i).first - start);
        QCOMPARE(cues.at(i).end, source.at(i).second - start);
    }
    QCOMPARE(cues.first().start, qint64(1000));
}

void TestCaptionEncoder::failure_data()
{
    QTest::addColumn<bool>("stream");
    QTest::addColumn<QByteArray>("content");

    // File rows use a file track that fails to parse. The stream row asks for stream 0 of a file
    // that is not a video.
    QTest::newRow("file that holds no captions") << false << QByteArray("Dear diary,\n");
    QTest::newRow("binary file") << false << QByteArray("\x00\x01\x02\xFF", 4);
    QTest::newRow("stream of a file that is no video") << true << QByteArray("not a video");
}

void TestCaptionEncoder::failure()
{
    QFETCH(bool, stream);
    QFETCH(QByteArray, content);
    CaptionTrack track = captionFileTrack(m_work.writeFile(QStringLiteral("bad.srt"), content));
    // -1 keeps it a file track; 0 turns it into a stream request on the same file.
    track.stream = stream ? 0 : -1;
    const QString output = m_work.filePath(QStringLiteral("bad.vtt"));
    // An earlier output of the same name does not survive a failed run.
    m_work.writeFile(QStringLiteral("bad.vtt"), "WEBVTT\n");
    QString error;
    QVERIFY(!run(track, output, 5000, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(output));
}

QTEST_GUILESS_MAIN(TestCaptionEncoder)
#include "tst_captionencoder.moc"
