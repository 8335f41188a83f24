// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captionmedia.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "video/videofile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
const QStringList H264 = {QStringLiteral("-c:v"),     QStringLiteral("libx264"),
                          QStringLiteral("-preset"),  QStringLiteral("veryfast"),
                          QStringLiteral("-g"),       QStringLiteral("25"),
                          QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")};
const double CLIP_SECONDS = 3;
const double FRAME_SECONDS = 0.04;

using TestMedia::ffmpegFrame;
using TestMedia::meanDifference;

// The last picture ffmpeg decodes from the file, at the given size.
QImage lastFfmpegFrame(const QString& path, const QSize& size)
{
    QProcess ffmpeg;
    ffmpeg.start(
        TestMedia::ffmpegProgram(),
        {"-v", "error", "-nostdin", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    if (!ffmpeg.waitForFinished(60000))
        return QImage();
    const QByteArray pixels = ffmpeg.readAllStandardOutput();
    const int frameBytes = size.width() * size.height() * 3;
    if (pixels.size() < frameBytes)
        return QImage();
    QImage image(size, QImage::Format_RGB888);
    const char* last = pixels.constData() + (pixels.size() / frameBytes - 1) * frameBytes;
    for (int y = 0; y < size.height(); ++y)
        memcpy(image.scanLine(y), last + y * size.width() * 3,
               static_cast<size_t>(size.width()) * 3);
    return image;
}

// The reader's position of a time, from the duration it reports for a clip
// of known length.
qint64 positionOf(const VideoFile& video, double seconds)
{
    return qRound64(seconds * video.getDuration() / CLIP_SECONDS);
}

void verifyNothingOpen(VideoFile& video)
{
    QCOMPARE(video.getSize(), QSize(-1, -1));
    QCOMPARE(video.getDuration(), Q_INT64_C(0));
    const VideoInfo info = video.getInfo();
    QCOMPARE(info.size, QSize(-1, -1));
    QVERIFY(!info.duration.isValid());
    QCOMPARE(info.bitRate, 0.0);
    QCOMPARE(info.frameRate, 0.0);
    QVERIFY(info.codec.isEmpty());
    QVERIFY(!video.seek(0));
    QVERIFY(video.nextFrame().isNull());
}
} // namespace

// The reader on files made by the real ffmpeg, checked against the pictures
// the ffmpeg program decodes from the same files.
class TestVideoFile : public QObject
{
    Q_OBJECT
private slots:
    void decodesLikeFFmpeg_data();
    void decodesLikeFFmpeg();
    void durationAndInfo_data();
    void durationAndInfo();
    void longRawStreamIsToldByItsStart();
    void lengthLeavesOutSubtitles_data();
    void lengthLeavesOutSubtitles();
    void displayGeometry_data();
    void displayGeometry();
    void tinyFrames_data();
    void tinyFrames();
    void pastTheLastPicture_data();
    void pastTheLastPicture();
    void seeksInLongGroupsOfPictures();
    void interlacedPicturesAreNotCombed();
    void returnedPicturesStayPut();
    void sizeStaysAsOpened();
    void openFailures_data();
    void openFailures();
    void failedOpenClosesThePreviousFile();
    void namesOpenAsGiven_data();
    void namesOpenAsGiven();
    void nothingOpenBeforeOpening();
};

void TestVideoFile::decodesLikeFFmpeg_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QImage::Format>("format");

    const QSize size(320, 240);
    const QString mp4 = QStringLiteral("mp4");
    // veryfast makes B-frames: the first packets decode before time 0.
    QTest::newRow("H.264 in MP4") << TestMedia::videoClip(H264, mp4) << size << "h264"
                                  << QImage::Format_RGB888;
    QTest::newRow("VP8 in WebM") << TestMedia::videoClip(
                                        {"-c:v", "libvpx", "-g", "25", "-b:v", "1M"}, "webm")
                                 << size << "vp8" << QImage::Format_RGB888;
    QTest::newRow("Theora in Ogg")
        << TestMedia::videoClip({"-c:v", "libtheora", "-g", "25", "-q:v", "8"}, "ogv") << size
        << "theora" << QImage::Format_RGB888;
    QTest::newRow("MPEG-4 part 2 in AVI")
        << TestMedia::videoClip({"-c:v", "mpeg4", "-g", "25", "-q:v", "2"}, "avi") << size
        << "mpeg4" << QImage::Format_RGB888;
    QTest::newRow("MJPEG in AVI") << TestMedia::videoClip({"-c:v", "mjpeg", "-q:v", "2"}, "avi")
                                  << size << "mjpeg" << QImage::Format_RGB888;
    // Positions count from the stream's start, here 2 s into the file.
    QTest::newRow("H.264 in MP4 starting at 2 s")
        << TestMedia::videoClip(H264 + QStringList {"-output_ts_offset", "2"}, mp4) << size
        << "h264" << QImage::Format_RGB888;
    QTest::newRow("audio stream first")
        << TestMedia::generate(
               TestMedia::testTone(CLIP_SECONDS) + TestMedia::testPicture(size, CLIP_SECONDS) +
                   QStringList {"-map", "0:a", "-map", "1:v", "-c:a", "libvorbis"} + H264,
               "mkv")
        << size << "h264" << QImage::Format_RGB888;
    QTest::newRow("width 640: 24-bit pixels") << TestMedia::videoClip(H264, mp4, QSize(640, 360))
                                              << QSize(640, 360) << "h264" << QImage::Format_RGB888;
    QTest::newRow("width 642: 32-bit pixels") << TestMedia::videoClip(H264, mp4, QSize(642, 360))
                                              << QSize(642, 360) << "h264" << QImage::Format_RGB32;
}

void TestVideoFile::decodesLikeFFmpeg()
{
    QFETCH(QString, clip);
    QFETCH(QSize, size);
    QFETCH(QString, codec);
    QFETCH(QImage::Format, format);
    QVERIFY(!clip.isEmpty());

    VideoFile video;
    QString error;
    QVERIFY2(video.openFile(clip, &error), qPrintable(error));
    QCOMPARE(video.getSize(), size);
    QCOMPARE(video.getInfo().codec, codec);

    // Right after opening, then after seeks: into a group of pictures, to the
    // last picture (which the decoder gives up only when drained) and back to
    // the start.
    const QImage first = video.nextFrame();
    QCOMPARE(first.size(), size);
    QCOMPARE(first.format(), format);
    const double limit = 3;
    const double firstDifference = meanDifference(first, ffmpegFrame(clip, 0, size));
    QVERIFY2(firstDifference < limit, qPrintable(QString::number(firstDifference)));

    // Half a frame before a picture, so that both programs pick the same one.
    for (const double seconds : {1.54, CLIP_SECONDS - 1.5 * FRAME_SECONDS}) {
        QVERIFY(video.seek(positionOf(video, seconds)));
        const QImage frame = video.nextFrame();
        QCOMPARE(frame.size(), size);
        const QImage expected = ffmpegFrame(clip, seconds, size);
        const double difference = meanDifference(frame, expected);
        QVERIFY2(difference < limit,
                 qPrintable(QStringLiteral("%1 s: %2").arg(seconds).arg(difference)));
        // The neighbour would be close too: the right picture must be much closer.
        const double neighbour =
            meanDifference(frame, ffmpegFrame(clip, seconds - FRAME_SECONDS, size));
        QVERIFY2(difference * 2 < neighbour,
                 qPrintable(
                     QStringLiteral("%1 s: %2 vs %3").arg(seconds).arg(difference).arg(neighbour)));
    }
    const QImage last = video.nextFrame();
    QVERIFY(!last.isNull());

    // Past the end nothing new comes: the last picture is given again.
    QVERIFY(video.seek(video.getDuration()));
    QCOMPARE(video.nextFrame(), last);
    QCOMPARE(video.nextFrame(), last);

    QVERIFY(video.seek(0));
    QCOMPARE(video.nextFrame(), first);
}

void TestVideoFile::durationAndInfo_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<bool>("knowsBitRate");

    const QSize size(320, 240);
    const QStringList mp4Ticks = H264 + QStringList {"-video_track_timescale", "25"};
    // Matroska counts in milliseconds, MPEG-TS in 90 kHz ticks, MP4 in the
    // track time scale asked for.
    QTest::newRow("10 s in Matroska")
        << TestMedia::videoClip(H264, "mkv", size, 10) << Q_INT64_C(10000) << QTime(0, 0, 10)
        << Q_INT64_C(10000) << false;
    QTest::newRow("10 s in MP4") << TestMedia::videoClip(mp4Ticks, "mp4", size, 10)
                                 << Q_INT64_C(250) << QTime(0, 0, 10) << Q_INT64_C(10000) << true;
    QTest::newRow("2.48 s in MP4")
        << TestMedia::videoClip(mp4Ticks, "mp4", size, 2.48) << Q_INT64_C(62) << QTime(0, 0, 2, 48)
        << Q_INT64_C(2480) << true;
    // The length, whether the container's duration runs from its first time
    // stamp (MPEG-TS, whose clock starts at 1.4 s) or from time 0 (Matroska,
    // here starting at 2 s).
    QTest::newRow("10 s in MPEG-TS")
        << TestMedia::videoClip(H264, "ts", size, 10) << Q_INT64_C(900000) << QTime(0, 0, 10)
        << Q_INT64_C(10000) << false;
    QTest::newRow("3 s in Matroska from 2 s")
        << TestMedia::videoClip(H264 + QStringList {"-output_ts_offset", "2"}, "mkv", size, 3)
        << Q_INT64_C(3000) << QTime(0, 0, 5) << Q_INT64_C(3000) << false;
    // A raw stream tells no duration: the reader counts its pictures (in the
    // 1.2 MHz time base FFmpeg gives raw H.264); the file's own duration and
    // length stay unknown.
    QTest::newRow("raw H.264 stream") << TestMedia::videoClip(H264, "h264", size, 10)
                                      << Q_INT64_C(12000000) << QTime() << Q_INT64_C(0) << false;
}

void TestVideoFile::durationAndInfo()
{
    QFETCH(QString, clip);
    QFETCH(qint64, duration);
    QFETCH(QTime, time);
    QFETCH(qint64, length);
    QFETCH(bool, knowsBitRate);
    QVERIFY(!clip.isEmpty());

    VideoFile video;
    QString error;
    QVERIFY2(video.openFile(clip, &error), qPrintable(error));
    QCOMPARE(video.getDuration(), duration);
    const VideoInfo info = video.getInfo();
    QCOMPARE(info.size, QSize(320, 240));
    QCOMPARE(info.duration, time);
    QCOMPARE(info.length, length);
    QCOMPARE(info.frameRate, 25.0);
    QCOMPARE(info.codec, QStringLiteral("h264"));
    QCOMPARE(info.bitRate > 0, knowsBitRate);
}

// A raw stream too long to read through at opening: its length is told from
// its first part and its size, and its last pictures are still found.
void TestVideoFile::longRawStreamIsToldByItsStart()
{
    // Noise keeps the pictures about equally large; 4 s make about 45 MB.
    const QString clip = TestMedia::generate(
        {"-f", "lavfi", "-i", "testsrc2=size=640x360:rate=25:duration=4,noise=alls=60:allf=t",
         "-c:v", "libx264", "-preset", "ultrafast", "-qp", "4", "-g", "25", "-f", "h264"},
        "h264");
    QVERIFY(!clip.isEmpty());
    QVERIFY(QFileInfo(clip).size() > Q_INT64_C(32) << 20);

    VideoFile video;
    QString error;
    QVERIFY2(video.openFile(clip, &error), qPrintable(error));
    // In the 1.2 MHz time base of raw H.264.
    const double seconds = video.getDuration() / 1200000.0;
    QVERIFY2(qAbs(seconds - 4) < 0.2, qPrintable(QString::number(seconds)));
    QVERIFY(video.seek(video.getDuration() * 19 / 20));
    const QImage last = video.nextFrame();
    QCOMPARE(last.size(), QSize(640, 360));
    const QImage expected =
        TestMedia::ffmpegFrame(clip, 0, last.size(),
                               QStringLiteral("select=eq(n\\,%1)")
                                   .arg(std::min(99, int(std::ceil(seconds * 0.95 * 25 - 1e-6)))));
    QVERIFY(!expected.isNull());
    QVERIFY2(TestMedia::meanDifference(last.convertToFormat(QImage::Format_RGB888), expected) < 3,
             "not the picture ffmpeg shows there");
}

void TestVideoFile::lengthLeavesOutSubtitles_data()
{
    QTest::addColumn<QString>("clip");

    // Subtitles that end at 7 s make the container's duration 7 s.
    QVector<CaptionMedia::Stream> streams {{CaptionMedia::subRip(), "srt", "srt", "", ""}};
    QTest::newRow("Matroska") << CaptionMedia::clip(streams, "mkv", 2);
    QTest::newRow("Matroska from 2 s") << CaptionMedia::clip(streams, "mkv", 2, 2);
    streams.first().codec = QStringLiteral("mov_text");
    QTest::newRow("MP4") << CaptionMedia::clip(streams, "mp4", 2);
}

void TestVideoFile::lengthLeavesOutSubtitles()
{
    QFETCH(QString, clip);
    QVERIFY(!clip.isEmpty());
    VideoFile video;
    QString error;
    QVERIFY2(video.openFile(clip, &error), qPrintable(error));
    QCOMPARE(video.getInfo().length, qint64(2000));
}

void TestVideoFile::displayGeometry_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<QSize>("display");
    // What ffmpeg's own decode needs to reach the display size; it turns
    // pictures upright by itself but keeps non-square pixels.
    QTest::addColumn<QString>("ffmpegFilter");

    QTest::addColumn<double>("limit");

    // A phone stores the picture as the sensor saw it and the turn beside it.
    // The old "rotate" tag of ffmpeg's MP4 muxer counts counter-clockwise.
    const QString plain = TestMedia::videoClip(H264, "mp4");
    const QSize size(320, 240);
    for (const int tag : {90, 180, 270}) {
        const QString turned = TestMedia::turnedClip(plain, tag);
        QTest::newRow(qPrintable(QStringLiteral("turned %1").arg(tag)))
            << turned << size << (360 - tag) << false << (tag == 180 ? size : size.transposed())
            << QString() << 3.0;
    }
    // A front camera's mirror: read as a half turn, the picture would stand
    // upside down against the converted video.
    QTest::newRow("mirrored") << TestMedia::mirroredClip(plain) << size << 0 << true << size
                              << QString() << 3.0;
    // DVDs store 720 x 576 with pixels stretched to 16:9 or 4:3. ffmpeg scales
    // in YUV and converts afterwards, the reader in one step: sharp edges
    // differ a little, a squeezed picture would differ everywhere.
    const QStringList mpeg2 {"-c:v", "mpeg2video", "-q:v", "2", "-g", "12"};
    QTest::newRow("anamorphic 16:9")
        << TestMedia::videoClip(mpeg2 + QStringList {"-aspect", "16:9"}, "mpg", QSize(720, 576))
        << QSize(720, 576) << 0 << false << QSize(1024, 576) << "scale=1024:576" << 10.0;
    QTest::newRow("anamorphic 4:3")
        << TestMedia::videoClip(mpeg2 + QStringList {"-aspect", "4:3"}, "mpg", QSize(720, 576))
        << QSize(720, 576) << 0 << false << QSize(768, 576) << "scale=768:576" << 10.0;
}

void TestVideoFile::displayGeometry()
{
    QFETCH(QString, clip);
    QFETCH(QSize, stored);
    QFETCH(int, rotation);
    QFETCH(bool, mirrored);
    QFETCH(QSize, display);
    QFETCH(QString, ffmpegFilter);
    QFETCH(double, limit);
    QVERIFY(!clip.isEmpty());

    VideoFile video;
    QString error;
    QVERIFY2(video.openFile(clip, &error), qPrintable(error));
    QCOMPARE(video.getSize(), display);
    const VideoInfo info = video.getInfo();
    QCOMPARE(info.size, display);
    QCOMPARE(info.storedSize, stored);
    QCOMPARE(info.rotation, rotation);
    QCOMPARE(info.mirrored, mirrored);

    // The picture a viewer sees: upright, with square pixels.
    for (const double seconds : {0.0, 1.54}) {
        QVERIFY(video.seek(positionOf(video, seconds)));
        const QImage frame = video.nextFrame();
        QCOMPARE(frame.size(), display);
        const double difference =
            meanDifference(frame, ffmpegFrame(clip, seconds, display, ffmpegFilter));
        QVERIFY2(difference < limit,
                 qPrintable(QStringLiteral("%1 s: %2").arg(seconds).arg(difference)));
    }
}

void TestVideoFile::tinyFrames_data()
{
    QTest::addColumn<QSize>("size");

    // The RGB conversion of rows this short once wrote past its buffer.
    for (const QSize size :
         {QSize(2, 2), QSize(4, 4), QSize(6, 6), QSize(10, 10), QSize(2, 16), QSize(16, 2)})
        QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())))
            << size;
}

void TestVideoFile::tinyFrames()
{
    QFETCH(QSize, size);
    const QString clip = TestMedia::videoClip(
        {"-c:v", "libx264", "-preset", "veryfast", "-g", "10", "-pix_fmt", "yuv444p"}, "mkv", size,
        1);
    QVERIFY(!clip.isEmpty());

    VideoFile video;
    QString error;
    QVERIFY2(video.openFile(clip, &error), qPrintable(error));
    QCOMPARE(video.getSize(), size);
    for (const double seconds : {0.0, 0.5, 0.0}) {
        QVERIFY(video.seek(qRound64(seconds * video.getDuration())));
        for (int i = 0; i < 3; ++i) {
            const QImage frame = video.nextFrame();
            QCOMPARE(frame.size(), size);
        }
    }
}

void TestVideoFile::pastTheLastPicture_data()
{
    QTest::addColumn<QString>("clip");
    // How much of the clip's bytes are left.
    QTest::addColumn<double>("kept");

    // Thumbnails of such clips are taken after their only picture.
    QTest::newRow("one picture") << TestMedia::videoClip(H264, "mp4", QSize(320, 240), 0.04) << 1.0;
    // The header promises three seconds; the pictures stop earlier.
    QTest::newRow("cut short") << TestMedia::videoClip(H264, "mkv", QSize(320, 240), 3) << 0.5;
}

void TestVideoFile::pastTheLastPicture()
{
    QFETCH(QString, clip);
    QFETCH(double, kept);
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    QFile whole(clip);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const QString path = folder.writeFile(QStringLiteral("clip.") + QFileInfo(clip).suffix(),
                                          bytes.left(static_cast<int>(bytes.size() * kept)));
    const QImage last = lastFfmpegFrame(path, QSize(320, 240));
    QVERIFY(!last.isNull());

    VideoFile video;
    QVERIFY(video.openFile(path, nullptr));
    const qint64 duration = std::max<qint64>(video.getDuration(), 1);
    // Every position past the last picture shows it, never black, also
    // after the first picture was shown.
    for (const qint64 position : {duration * 11 / 12, qint64(-1), duration - 1}) {
        if (position < 0) {
            QVERIFY(video.seek(0));
            QVERIFY(!video.nextFrame().isNull());
            continue;
        }
        QVERIFY(video.seek(position));
        const QImage frame = video.nextFrame();
        QVERIFY2(meanDifference(frame, last) < 3.0,
                 qPrintable(QStringLiteral("at %1 of %2: %3")
                                .arg(position)
                                .arg(duration)
                                .arg(meanDifference(frame, last))));
    }
}

void TestVideoFile::seeksInLongGroupsOfPictures()
{
    // One key frame in twelve seconds, in a container without an index: a
    // time stamp search lands anywhere, often after the last key frame
    // before the position.
    const double seconds = 12;
    const QString clip = TestMedia::videoClip(
        {"-c:v", "libx264", "-preset", "veryfast", "-g", "300", "-pix_fmt", "yuv420p"}, "ts",
        QSize(320, 240), seconds);
    QVERIFY(!clip.isEmpty());
    VideoFile video;
    QVERIFY(video.openFile(clip, nullptr));

    QList<QImage> frames;
    for (int k = 1; k <= 11; ++k) {
        const double time = k - FRAME_SECONDS / 2;
        QVERIFY(video.seek(qRound64(time * video.getDuration() / seconds)));
        const QImage frame = video.nextFrame();
        QCOMPARE(frame.size(), QSize(320, 240));
        // ffmpeg's own seek fails on this file; it decodes from the start.
        const QString select = QStringLiteral("select=gte(t\\,%1)").arg(time);
        const double difference = meanDifference(frame, ffmpegFrame(clip, 0, frame.size(), select));
        QVERIFY2(difference < 3, qPrintable(QStringLiteral("%1 s: %2").arg(time).arg(difference)));
        QVERIFY2(!frames.contains(frame), qPrintable(QStringLiteral("%1 s repeats").arg(time)));
        frames << frame;
    }
}

namespace {
// How much neighbouring lines differ, against lines two apart: above 1 when
// the picture is combed (its neighbours come from two moments), below for a
// picture of one moment.
double combing(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_Grayscale8);
    double neighbours = 0;
    double twoApart = 0;
    for (int y = 0; y + 2 < image.height(); ++y) {
        const uchar* a = image.constScanLine(y);
        const uchar* b = image.constScanLine(y + 1);
        const uchar* c = image.constScanLine(y + 2);
        for (int x = 0; x < image.width(); ++x) {
            neighbours += std::abs(a[x] - b[x]);
            twoApart += std::abs(a[x] - c[x]);
        }
    }
    return twoApart > 0 ? neighbours / twoApart : 0;
}
} // namespace

void TestVideoFile::interlacedPicturesAreNotCombed()
{
    // Two moments of a moving picture in every frame, one per field.
    const QString clip = TestMedia::interlacedClip();
    QVERIFY(!clip.isEmpty());
    VideoFile video;
    QVERIFY(video.openFile(clip, nullptr));
    QVERIFY(video.seek(positionOf(video, 1)));
    const QImage frame = video.nextFrame();
    QCOMPARE(frame.size(), QSize(720, 576));
    const QImage combed = ffmpegFrame(clip, 1, frame.size());
    QVERIFY2(combing(combed) > 1, qPrintable(QString::number(combing(combed))));
    QVERIFY2(combing(frame) < 1, qPrintable(QString::number(combing(frame))));
}

void TestVideoFile::returnedPicturesStayPut()
{
    const QString clip = TestMedia::videoClip(H264, "mp4");
    QVERIFY(!clip.isEmpty());
    VideoFile video;
    QVERIFY(video.openFile(clip, nullptr));

    // The loader hands pictures to another thread: decoding on must not
    // change one already returned.
    const QImage first = video.nextFrame();
    const QImage kept = first.copy();
    const QImage second = video.nextFrame();
    QVERIFY(second != kept);
    QCOMPARE(first, kept);
}

void TestVideoFile::sizeStaysAsOpened()
{
    // Two seconds at 320 x 240, then two at 160 x 120, in one stream.
    const QString large = TestMedia::videoClip(H264, "ts", QSize(320, 240), 2);
    const QString small = TestMedia::videoClip(H264, "ts", QSize(160, 120), 2);
    QVERIFY(!large.isEmpty() && !small.isEmpty());
    const QString clip = TestMedia::generate(
        {"-i", QStringLiteral("concat:%1|%2").arg(large, small), "-c", "copy"}, "ts");
    QVERIFY(!clip.isEmpty());
    VideoFile video;
    QVERIFY(video.openFile(clip, nullptr));
    QCOMPARE(video.getSize(), QSize(320, 240));

    // The size is asked from another thread while the decoder runs: it is the
    // one of the opening, and so is every picture's.
    for (int i = 0; i < 60; ++i)
        QCOMPARE(video.nextFrame().size(), QSize(320, 240));
    QCOMPARE(video.getSize(), QSize(320, 240));
    QCOMPARE(video.getInfo().size, QSize(320, 240));
}

void TestVideoFile::openFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    const QString unsupported = QStringLiteral("The file format is unsupported.");
    const QString noVideo = QStringLiteral("The file does not contain video stream.");
    QFile mp4(TestMedia::h264Clip());
    const QByteArray whole = mp4.open(QIODevice::ReadOnly) ? mp4.readAll() : QByteArray();

    QTest::newRow("missing file") << "missing.mp4" << QByteArray()
                                  << "Failed to open a file '%1': No such file or directory.";
    QTest::newRow("empty file") << "empty.mp4" << QByteArray("") << unsupported;
    QTest::newRow("text file") << "notes.mp4"
                               << QByteArray("These are not the pictures you are looking for.\n")
                               << unsupported;
    // Cut before the index that ffmpeg writes at the end: recognised, not readable.
    QTest::newRow("truncated MP4")
        << "truncated.mp4" << whole.left(whole.size() / 2) << "The file is damaged or incomplete.";
    QFile m4a(TestMedia::generate(TestMedia::testTone(2), "m4a"));
    QTest::newRow("audio only") << "tone.m4a"
                                << (m4a.open(QIODevice::ReadOnly) ? m4a.readAll() : QByteArray())
                                << noVideo;
    // A music file's cover picture is a stream of one picture, not a video.
    QFile mp3(TestMedia::musicWithCover());
    QTest::newRow("music with a cover picture")
        << "song.mp3" << (mp3.open(QIODevice::ReadOnly) ? mp3.readAll() : QByteArray()) << noVideo;
    QTest::newRow("folder") << "folder.mp4/" << QByteArray()
                            << "'%1' is a folder, not a video file.";
}

void TestVideoFile::openFailures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);

    TemporaryFolder folder;
    QString path = folder.filePath(name);
    if (name.endsWith(QLatin1Char('/'))) {
        QVERIFY(QDir().mkpath(path));
        path.chop(1);
    } else if (!content.isNull()) {
        QVERIFY(!folder.writeFile(name, content).isEmpty());
    }

    VideoFile video;
    QString error;
    QVERIFY(!video.openFile(path, &error));
    QCOMPARE(error, message.contains(QLatin1String("%1")) ? message.arg(path) : message);
    verifyNothingOpen(video);
    // Without a place for the message the answer is the same.
    QVERIFY(!video.openFile(path, nullptr));
}

void TestVideoFile::failedOpenClosesThePreviousFile()
{
    const QString clip = TestMedia::h264Clip();
    QVERIFY(!clip.isEmpty());
    VideoFile video;
    QVERIFY(video.openFile(clip, nullptr));
    QVERIFY(video.getDuration() > 0);

    QString error;
    QVERIFY(!video.openFile(clip + QStringLiteral(".missing"), &error));
    QVERIFY(!error.isEmpty());
    verifyNothingOpen(video);
    QVERIFY(video.openFile(clip, nullptr));
    QVERIFY(!video.nextFrame().isNull());
}

void TestVideoFile::namesOpenAsGiven_data()
{
    QTest::addColumn<QString>("name");

    // A precomposed letter, as Linux file names hold it.
    QTest::newRow("precomposed letter") << QStringLiteral("caf\u00e9.mp4");
    // Before the colon stands what FFmpeg would take for a protocol name.
    QTest::newRow("colon in a relative name") << QStringLiteral("clip:1.mp4");
    QTest::newRow("spaces and quotes") << QStringLiteral("my 'holiday' \"clip\".mp4");
}

void TestVideoFile::namesOpenAsGiven()
{
    QFETCH(QString, name);
    const QString clip = TestMedia::h264Clip();
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    QVERIFY(QFile::copy(clip, folder.filePath(name)));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));

    VideoFile video;
    QString error;
    const bool opened = video.openFile(name, &error);
    QDir::setCurrent(previous);
    QVERIFY2(opened, qPrintable(error));
    QVERIFY(!video.nextFrame().isNull());
}

void TestVideoFile::nothingOpenBeforeOpening()
{
    VideoFile video;
    verifyNothingOpen(video);
}

QTEST_GUILESS_MAIN(TestVideoFile)
#include "tst_videofile.moc"
