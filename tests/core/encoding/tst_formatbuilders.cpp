// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/av1encoder.h"
#include "encoding/mpeg4encoder.h"
#include "encoding/mpeg4lowencoder.h"
#include "encoding/theoraencoder.h"
#include "encoding/videoencoder.h"
#include "encoding/videoencoderparameters.h"
#include "encoding/vp9encoder.h"
#include "encoding/webformat.h"
#include "encoding/webmencoder.h"
#include "mp4atoms.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "util/appidentity.h"
#include "util/miscutils.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace P = VideoEncoderParameters;

namespace {
const QString HdClip = QStringLiteral("hd");

// Maps a format name to its builder; any name not listed, "ogg" among them, gets the Theora
// builder. The caller owns the result.
std::unique_ptr<VideoEncoderBuilder> builder(const QString& format)
{
    if (format == QLatin1String("mp4"))
        return std::unique_ptr<VideoEncoderBuilder>(CreateMpeg4Encoder());
    if (format == QLatin1String("lowmp4"))
        return std::unique_ptr<VideoEncoderBuilder>(CreateMpeg4LowEncoder());
    if (format == QLatin1String("webm"))
        return std::unique_ptr<VideoEncoderBuilder>(CreateWebMEncoder());
    if (format == QLatin1String("av1"))
        return std::unique_ptr<VideoEncoderBuilder>(CreateAv1Encoder());
    if (format == QLatin1String("vp9"))
        return std::unique_ptr<VideoEncoderBuilder>(CreateVp9Encoder());
    return std::unique_ptr<VideoEncoderBuilder>(CreateTheoraEncoder());
}

// The extension the format registry gives the format's files; "ogg" is
// Theora, whose command-line name is "ogv".
QString extensionOf(const QString& format)
{
    const QString name = format == QLatin1String("ogg") ? QStringLiteral("ogv") : format;
    // The registry entry is dereferenced directly, so each name passed here must be registered.
    return findWebFormatByName(name)->extension;
}

// Uses the same name mapping as builder, but only asks a temporary encoder object for its argument
// list.
QStringList argumentsOf(const QString& format, const QString& input, const QVariantMap& parameters)
{
    if (format == QLatin1String("mp4"))
        return Mpeg4Encoder().arguments(input, parameters);
    if (format == QLatin1String("lowmp4"))
        return Mpeg4LowEncoder().arguments(input, parameters);
    if (format == QLatin1String("webm"))
        return WebMEncoder().arguments(input, parameters);
    if (format == QLatin1String("av1"))
        return Av1Encoder().arguments(input, parameters);
    if (format == QLatin1String("vp9"))
        return Vp9Encoder().arguments(input, parameters);
    return TheoraEncoder().arguments(input, parameters);
}

// Quality is stored only when valid, so QVariant() tests each format's default. The method
// defaults to keep ratio.
QVariantMap parameters(const QSize& source, const QSize& target, const QVariant& quality,
                       const QString& method = P::RESIZE_METHOD_KEEP_RATIO)
{
    QVariantMap map {
        {P::SOURCE_SIZE, source}, {P::TARGET_SIZE, target}, {P::RESIZE_METHOD, method}};
    if (quality.isValid())
        map.insert(P::TARGET_QUALITY, quality);
    return map;
}

// Runs an encoder to its end; returns its last progress report.
QList<qint64> runToEnd(VideoEncoder& encoder, bool& failed, int timeoutMs = 120000)
{
    // Both spies are attached before start, so no early signal is missed.
    QSignalSpy progress(&encoder, &VideoEncoder::progress);
    QSignalSpy finished(&encoder, &VideoEncoder::finished);
    encoder.start();
    // failed is true when finished does not arrive within the timeout or its first argument is
    // true.
    failed = !finished.wait(timeoutMs) || finished.first().first().toBool();
    if (progress.isEmpty())
        return {};
    // The report's two arguments, current and total; empty when no progress was emitted.
    return {progress.last().at(0).toLongLong(), progress.last().at(1).toLongLong()};
}
} // namespace

// The format builders: their exact ffmpeg arguments, and what the real
// ffmpeg makes of them.
class TestFormatBuilders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void argumentLists_data();
    void argumentLists();

    void everyFormatFromOneSource();
    void webmAtEveryQuality_data();
    void webmAtEveryQuality();
    void newFormatsFollowTheQuality_data();
    void newFormatsFollowTheQuality();
    void resizeMethods_data();
    void resizeMethods();
    void tinyOddSizesKeepTheirShape_data();
    void tinyOddSizesKeepTheirShape();
    void watermarkIsDrawn_data();
    void watermarkIsDrawn();

private:
    // The 1280x720 clip made once in initTestCase and shared by every run.
    QString m_clip;
    // Holds the outputs of all the tests.
    TemporaryFolder m_work;
};

void TestFormatBuilders::initTestCase()
{
    AppIdentity::apply();
    // A generated 1280x720 H.264 clip of 4 seconds, the length the plain runners report as {4, 4}.
    m_clip = TestMedia::h264Clip(QSize(1280, 720), 4);
    // Every later test needs the clip, so an empty path stops the run here.
    QVERIFY(!m_clip.isEmpty());
}

void TestFormatBuilders::argumentLists_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QVariantMap>("parameters");
    // The arguments after "-y -i <quoted input>", separated by spaces.
    QTest::addColumn<QString>("options");
    // The scaling part of the filter chain after "-vf".
    QTest::addColumn<QString>("chain");

    const QString in = QStringLiteral("/videos/in.mp4");
    const QSize hd(1280, 720);
    // %1 is the -crf value. The rows map quality -1, 0 or none, 1 and 2 to 26, 22, 18 and 14.
    const QString mp4 = "-f mp4 -strict experimental -vcodec libx264 -crf %1 -profile:v high422 "
                        "-pix_fmt yuv420p -movflags +faststart -acodec aac -ac 2 "
                        "-ab 128k -ar 44.1k";
    QTest::newRow("mp4, low quality, 0x0 target")
        << "mp4" << in << parameters(hd, QSize(0, 0), -1) << mp4.arg(26) << "scale=1280:720";
    QTest::newRow("mp4, no quality given")
        << "mp4" << in << parameters(hd, QSize(640, 480), QVariant(), P::RESIZE_METHOD_PAD)
        << mp4.arg(22) << "scale=640:360,pad=640:480:0:60";
    QTest::newRow("mp4, high quality, odd width made even")
        << "mp4" << in << parameters(hd, QSize(853, 480), 1) << mp4.arg(18) << "scale=852:480";
    QTest::newRow("mp4, quality 2")
        << "mp4" << in << parameters(hd, QSize(0, 0), 2) << mp4.arg(14) << "scale=1280:720";
    QTest::newRow("mp4, odd source, 0x0 target")
        << "mp4" << in << parameters(QSize(641, 361), QSize(0, 0), 0) << mp4.arg(22)
        << "scale=640:360";

    // The low MP4 reads no quality: the same options come out for -1, 0 and 1.
    const QString low = "-f mp4 -strict experimental -vcodec libx264 -vprofile baseline "
                        "-pix_fmt yuv420p -acodec aac -ac 1 -ab 48k -ar 16k";
    QTest::newRow("low mp4, 1280x720 source")
        << "lowmp4" << in << parameters(hd, QSize(0, 0), 1, P::RESIZE_METHOD_PAD) << low
        << "scale=640:360";
    // These rows fit the source into 640x480. 720x576 at width 640 would be 512 rows high, so
    // height 480 sets a width of 720*480/576 = 600.
    QTest::newRow("low mp4, 720x576 source")
        << "lowmp4" << in << parameters(QSize(720, 576), QSize(0, 0), -1) << low << "scale=600:480";
    // The chain scales to 637:358 and pads to 640 wide, with a left offset of (640-637)/2 = 1.
    QTest::newRow("low mp4, 641x360 scaled, then made even")
        << "lowmp4" << in << parameters(QSize(641, 360), QSize(0, 0), 0, P::RESIZE_METHOD_PAD)
        << low << "scale=637:358,pad=640:358:1:0";
    QTest::newRow("low mp4, 320x240 kept")
        << "lowmp4" << in << parameters(QSize(320, 240), QSize(0, 0), 0) << low << "scale=320:240";
    // The large target and the crop give the same 640x360 as having no target.
    QTest::newRow("low mp4, large target fitted")
        << "lowmp4" << in << parameters(hd, QSize(1920, 1080), 0, P::RESIZE_METHOD_CROP) << low
        << "scale=640:360";

    // One value sets -qmax, -qmin and -crf. Quality is clamped: -1 and -5 both give 27, and 1 and
    // 2 both give 8.
    const QString webm = "-f webm -vcodec libvpx -vprofile 0 -g 120 -rc_lookahead 16 "
                         "-quality good -speed 0 -qmax %1 -qmin %1 -crf %1 -acodec libvorbis "
                         "-ac 2 -ab 128k -ar 44.1k -pix_fmt yuv420p";
    QTest::newRow("webm, low quality")
        << "webm" << in << parameters(hd, QSize(0, 0), -1) << webm.arg(27) << "scale=1280:720";
    QTest::newRow("webm, quality -5")
        << "webm" << in << parameters(hd, QSize(0, 0), -5) << webm.arg(27) << "scale=1280:720";
    QTest::newRow("webm, normal quality, odd target made even")
        << "webm" << in << parameters(hd, QSize(321, 241), 0) << webm.arg(14) << "scale=320:240";
    QTest::newRow("webm, no quality given")
        << "webm" << in << parameters(hd, hd, QVariant()) << webm.arg(14) << "scale=1280:720";
    QTest::newRow("webm, high quality")
        << "webm" << in << parameters(hd, QSize(0, 0), 1) << webm.arg(8) << "scale=1280:720";
    QTest::newRow("webm, quality 2")
        << "webm" << in << parameters(hd, QSize(0, 0), 2) << webm.arg(8) << "scale=1280:720";

    // Theora gets a fixed -qscale 5, whatever quality is given.
    const QString ogg =
        "-f ogg -vcodec libtheora -qscale 5 -flags +mv4+aic -mbd rd -cmp 2 "
        "-subcmp 2 -bf 2 -acodec libvorbis -ac 2 -ab 128k -ar 44.1k -pix_fmt yuv420p";
    QTest::newRow("ogg, quality not read")
        << "ogg" << in << parameters(hd, QSize(640, 480), 1, P::RESIZE_METHOD_CROP) << ogg
        << "scale=853:480,crop=640:480";
    QTest::newRow("ogg, 0x0 target, odd source made even")
        << "ogg" << in << parameters(QSize(641, 361), QSize(0, 0), -1) << ogg << "scale=640:360";

    // Low, default and high quality give crf 45, 39 and 33; -3 and 2 fall to the ends.
    const QString av1 = "-f mp4 -vcodec libsvtav1 -preset 7 -crf %1 -pix_fmt yuv420p "
                        "-movflags +faststart -acodec aac -ac 2 -ab 128k -ar 44.1k";
    QTest::newRow("av1, low quality")
        << "av1" << in << parameters(hd, QSize(0, 0), -1) << av1.arg(45) << "scale=1280:720";
    QTest::newRow("av1, quality -3")
        << "av1" << in << parameters(hd, QSize(0, 0), -3) << av1.arg(45) << "scale=1280:720";
    QTest::newRow("av1, no quality given, letterboxed")
        << "av1" << in << parameters(hd, QSize(640, 480), QVariant(), P::RESIZE_METHOD_PAD)
        << av1.arg(39) << "scale=640:360,pad=640:480:0:60";
    QTest::newRow("av1, high quality, odd target made even")
        << "av1" << in << parameters(hd, QSize(853, 480), 1) << av1.arg(33) << "scale=852:480";
    QTest::newRow("av1, quality 2, cropped")
        << "av1" << in << parameters(hd, QSize(640, 480), 2, P::RESIZE_METHOD_CROP) << av1.arg(33)
        << "scale=853:480,crop=640:480";

    // Quality -1, 0 and 1 give crf 43, 38 and 33, and 5 stays at 33.
    const QString vp9 = "-f webm -vcodec libvpx-vp9 -row-mt 1 -deadline good -cpu-used 2 "
                        "-crf %1 -b:v 0 -g 240 -pix_fmt yuv420p -acodec libopus -ac 2 "
                        "-ab 96k -ar 48k";
    QTest::newRow("vp9, low quality")
        << "vp9" << in << parameters(hd, QSize(0, 0), -1) << vp9.arg(43) << "scale=1280:720";
    QTest::newRow("vp9, normal quality, odd source made even")
        << "vp9" << in << parameters(QSize(641, 361), QSize(0, 0), 0) << vp9.arg(38)
        << "scale=640:360";
    QTest::newRow("vp9, high quality, smaller target")
        << "vp9" << in << parameters(hd, QSize(320, 180), 1) << vp9.arg(33) << "scale=320:180";
    QTest::newRow("vp9, quality 5")
        << "vp9" << in << parameters(hd, QSize(0, 0), 5) << vp9.arg(33) << "scale=1280:720";

    // The quoted input path must keep its spaces and embedded double quotes.
    QTest::newRow("input path with spaces and quotes")
        << "webm"
        << "/my videos/the \"best\" take.mp4" << parameters(hd, QSize(0, 0), 0) << webm.arg(14)
        << "scale=1280:720";
}

void TestFormatBuilders::argumentLists()
{
    QFETCH(QString, format);
    QFETCH(QString, input);
    QFETCH(QVariantMap, parameters);
    QFETCH(QString, options);
    QFETCH(QString, chain);

    // The input is wrapped in double quotes, with each inner quote tripled.
    QStringList expected {QStringLiteral("-y"), QStringLiteral("-i"),
                          QLatin1Char('"') + QString(input).replace("\"", "\"\"\"") +
                              QLatin1Char('"')};
    // Splitting on single spaces works because no expected option contains a space.
    expected += options.split(QLatin1Char(' '));
    // The same fixed deinterlace and square-pixel filters surround the chain, then the audio
    // resampler follows, as in the encoder utils filterChain test.
    expected << QStringLiteral("-vf")
             << QStringLiteral("bwdif=mode=send_frame:deint=interlaced,%1,setsar=1").arg(chain)
             << QStringLiteral("-af") << QStringLiteral("aresample=async=1");
    QCOMPARE(argumentsOf(format, input, parameters), expected);
}

void TestFormatBuilders::everyFormatFromOneSource()
{
    struct Expected
    {
        QString format;
        QString container;
        QString video;
        QString audio;
        int channels;
        QString sampleRate;
        QSize size;
        // A composite reports percent, a plain runner seconds of media.
        QList<qint64> lastProgress;
    };
    // Order matters: the first two entries are the MP4 files whose atom order is checked below.
    const QList<Expected> formats {
        {"mp4", "mov,mp4,m4a,3gp,3g2,mj2", "h264", "aac", 2, "44100", QSize(1280, 720), {100, 100}},
        {"lowmp4",
         "mov,mp4,m4a,3gp,3g2,mj2",
         "h264",
         "aac",
         1,
         "16000",
         QSize(640, 360),
         {100, 100}},
        {"webm", "matroska,webm", "vp8", "vorbis", 2, "44100", QSize(1280, 720), {4, 4}},
        {"ogg", "ogg", "theora", "vorbis", 2, "44100", QSize(1280, 720), {4, 4}}};

    // All at once, as the conversion does.
    QVariantMap map = parameters(QSize(1280, 720), QSize(0, 0), 0, P::RESIZE_METHOD_PAD);
    std::vector<std::unique_ptr<VideoEncoder>> encoders;
    std::vector<std::unique_ptr<QSignalSpy>> finished;
    std::vector<std::unique_ptr<QSignalSpy>> progress;
    QStringList outputs;
    // Every encoder is created and spied on before any is started.
    for (const Expected& expected : formats) {
        const auto made = builder(expected.format);
        outputs << m_work.filePath(expected.format + QLatin1Char('.') +
                                   extensionOf(expected.format));
        encoders.emplace_back(made->createEncoder(m_clip, outputs.last(), map));
        finished.emplace_back(new QSignalSpy(encoders.back().get(), &VideoEncoder::finished));
        progress.emplace_back(new QSignalSpy(encoders.back().get(), &VideoEncoder::progress));
    }
    // All four run at the same time.
    for (const auto& encoder : encoders)
        encoder->start();

    for (int i = 0; i < formats.size(); ++i) {
        const Expected& expected = formats.at(i);
        // Each waits up to 180 s, while the others keep running.
        QTRY_VERIFY_WITH_TIMEOUT(!finished.at(i)->isEmpty(), 180000);
        // The finished signal's first argument is true on failure, and the error log then explains
        // it.
        QVERIFY2(!finished.at(i)->first().first().toBool(),
                 qPrintable(encoders.at(i)->getErrorLog()));
        const QList<QVariant> last = progress.at(i)->last();
        // Composite builders (both MP4s) report 100 of 100 percent; the plain ones report 4 of 4
        // seconds.
        QCOMPARE((QList<qint64> {last.at(0).toLongLong(), last.at(1).toLongLong()}),
                 expected.lastProgress);

        const QJsonObject probed = TestMedia::probe(outputs.at(i));
        const QJsonObject video = TestMedia::stream(probed, QStringLiteral("video"));
        const QJsonObject audio = TestMedia::stream(probed, QStringLiteral("audio"));
        QCOMPARE(probed.value("format").toObject().value("format_name").toString(),
                 expected.container);
        QCOMPARE(video.value("codec_name").toString(), expected.video);
        QCOMPARE(QSize(video.value("width").toInt(), video.value("height").toInt()), expected.size);
        QCOMPARE(audio.value("codec_name").toString(), expected.audio);
        QCOMPARE(audio.value("channels").toInt(), expected.channels);
        QCOMPARE(audio.value("sample_rate").toString(), expected.sampleRate);
    }
    // Both MP4 files play while they download: the index comes first.
    for (const QString& output : outputs.mid(0, 2)) {
        // outputs.mid(0, 2) are the mp4 and lowmp4 files, by the order of formats.
        const QList<QByteArray> atoms = Mp4Atoms::topLevelTypes(output);
        // A missing mdat gives -1, which fails the check as well.
        QVERIFY2(atoms.indexOf("moov") >= 0 && atoms.indexOf("moov") < atoms.indexOf("mdat"),
                 atoms.join(' ').constData());
    }
    const QString lowProfile =
        TestMedia::stream(TestMedia::probe(outputs.at(1)), QStringLiteral("video"))
            .value("profile")
            .toString();
    // Matches -vprofile baseline in the low MP4's arguments.
    QVERIFY2(lowProfile.contains(QStringLiteral("Baseline")), qPrintable(lowProfile));
}

void TestFormatBuilders::webmAtEveryQuality_data()
{
    QTest::addColumn<int>("quality");
    QTest::newRow("low") << -1;
    QTest::newRow("normal") << 0;
    QTest::newRow("high") << 1;
}

void TestFormatBuilders::webmAtEveryQuality()
{
    QFETCH(int, quality);
    // 320x180 keeps the clip's 16:9 shape, so only the quality changes between rows.
    QVariantMap map = parameters(QSize(1280, 720), QSize(320, 180), quality);
    const QString output = m_work.filePath(QStringLiteral("quality%1.webm").arg(quality));
    std::unique_ptr<VideoEncoder> encoder(WebMEncoder().createEncoder(m_clip, output, map));
    bool failed = true;
    runToEnd(*encoder, failed);
    QVERIFY2(!failed, qPrintable(encoder->getErrorLog()));
    QCOMPARE(TestMedia::stream(TestMedia::probe(output), "video").value("codec_name").toString(),
             QStringLiteral("vp8"));
}

void TestFormatBuilders::newFormatsFollowTheQuality_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("audio");
    QTest::addColumn<QString>("sampleRate");

    QTest::newRow("AV1") << "av1"
                         << "mov,mp4,m4a,3gp,3g2,mj2"
                         << "av1"
                         << "aac"
                         << "44100";
    QTest::newRow("VP9") << "vp9"
                         << "matroska,webm"
                         << "vp9"
                         << "opus"
                         << "48000";
}

// Each quality step makes a larger file than the one below it; the encoders
// take the thread counts the schedule gives them.
void TestFormatBuilders::newFormatsFollowTheQuality()
{
    QFETCH(QString, format);
    QFETCH(QString, container);
    QFETCH(QString, video);
    QFETCH(QString, audio);
    QFETCH(QString, sampleRate);

    // A 1-second 640x360 clip keeps the three runs per format short.
    const QString clip = TestMedia::h264Clip(QSize(640, 360), 1);
    QVERIFY(!clip.isEmpty());
    const auto made = builder(format);
    qint64 previousBytes = 0;
    // Qualities run upward, so each file must be larger than the one before it.
    for (const int quality : {-1, 0, 1}) {
        // 640x360 padded into 320x240 gives a 320x180 picture with 30-row bands.
        QVariantMap map =
            parameters(QSize(640, 360), QSize(320, 240), quality, P::RESIZE_METHOD_PAD);
        const QString output = m_work.filePath(
            QStringLiteral("%1%2.%3").arg(format).arg(quality).arg(extensionOf(format)));
        std::unique_ptr<VideoEncoder> encoder(made->createEncoder(clip, output, map));
        // Thread counts of 1, 2 and 3 for the three qualities.
        encoder->threads = quality + 2;
        bool failed = true;
        runToEnd(*encoder, failed);
        QVERIFY2(!failed, qPrintable(encoder->getErrorLog()));

        const QJsonObject probed = TestMedia::probe(output);
        const QJsonObject picture = TestMedia::stream(probed, QStringLiteral("video"));
        const QJsonObject sound = TestMedia::stream(probed, QStringLiteral("audio"));
        QCOMPARE(probed.value("format").toObject().value("format_name").toString(), container);
        QCOMPARE(picture.value("codec_name").toString(), video);
        QCOMPARE(picture.value("pix_fmt").toString(), QStringLiteral("yuv420p"));
        QCOMPARE(QSize(picture.value("width").toInt(), picture.value("height").toInt()),
                 QSize(320, 240));
        // setsar=1 at the end of the chain gives square pixels.
        QCOMPARE(picture.value("sample_aspect_ratio").toString(), QStringLiteral("1:1"));
        QCOMPARE(sound.value("codec_name").toString(), audio);
        QCOMPARE(sound.value("channels").toInt(), 2);
        QCOMPARE(sound.value("sample_rate").toString(), sampleRate);

        const qint64 bytes = QFileInfo(output).size();
        // previousBytes starts at 0, so the low-quality file need only be non-empty.
        QVERIFY2(bytes > previousBytes,
                 qPrintable(QStringLiteral("quality %1: %2 bytes after %3")
                                .arg(quality)
                                .arg(bytes)
                                .arg(previousBytes)));
        previousBytes = bytes;
        // Only the MP4 container gets the atom-order check.
        if (container.startsWith(QLatin1String("mov"))) {
            const QList<QByteArray> atoms = Mp4Atoms::topLevelTypes(output);
            QVERIFY2(atoms.indexOf("moov") >= 0 && atoms.indexOf("moov") < atoms.indexOf("mdat"),
                     atoms.join(' ').constData());
        }
    }
}

void TestFormatBuilders::resizeMethods_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QSize>("frameSize");
    // Whether the top rows of the picture are the letterbox's black band.
    QTest::addColumn<bool>("blackBand");

    QTest::newRow("letterbox") << "webm" << P::RESIZE_METHOD_PAD << QSize(320, 240)
                               << QSize(320, 240) << true;
    QTest::newRow("crop") << "webm" << P::RESIZE_METHOD_CROP << QSize(320, 240) << QSize(320, 240)
                          << false;
    QTest::newRow("keep ratio") << "ogg" << P::RESIZE_METHOD_KEEP_RATIO << QSize(320, 240)
                                << QSize(320, 240) << false;
    // The 426x240 output is nearly 16:9, so any padding is far thinner than the 10 rows the check
    // looks at.
    QTest::newRow("mp4 makes an odd size even")
        << "mp4" << P::RESIZE_METHOD_PAD << QSize(427, 241) << QSize(426, 240) << false;
}

void TestFormatBuilders::resizeMethods()
{
    QFETCH(QString, format);
    QFETCH(QString, method);
    QFETCH(QSize, target);
    QFETCH(QSize, frameSize);
    QFETCH(bool, blackBand);

    const auto made = builder(format);
    QVariantMap map = parameters(QSize(1280, 720), target, 0, method);
    const QString output =
        m_work.filePath(QTest::currentDataTag() + QStringLiteral(".") + extensionOf(format));
    std::unique_ptr<VideoEncoder> encoder(made->createEncoder(m_clip, output, map));
    bool failed = true;
    runToEnd(*encoder, failed);
    QVERIFY2(!failed, qPrintable(encoder->getErrorLog()));

    // The frame one second in.
    const QImage frame = TestMedia::frameAt(output, 1.0);
    QCOMPARE(frame.size(), frameSize);
    // 1280x720 in 320x240: the picture is 180 rows high, 30 rows of band above.
    const QColor top = frame.pixelColor(frame.width() / 2, 10);
    // A pixel counts as black when every channel is under 24.
    const bool black = top.red() < 24 && top.green() < 24 && top.blue() < 24;
    QCOMPARE(black, blackBand);
}

void TestFormatBuilders::tinyOddSizesKeepTheirShape_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QSize>("source");

    // Twelve rows: six formats, each at two odd sizes.
    for (const char* format : {"av1", "vp9", "mp4", "webm", "ogg", "lowmp4"}) {
        for (const QSize& source : {QSize(7, 5), QSize(19, 11)}) {
            const QString tag =
                QStringLiteral("%1 %2x%3").arg(format).arg(source.width()).arg(source.height());
            QTest::newRow(qPrintable(tag)) << format << source;
        }
    }
}

// Made even, the sides of a picture a few pixels wide would change its shape
// by several per cent: every format keeps the source's within 1 %.
void TestFormatBuilders::tinyOddSizesKeepTheirShape()
{
    QFETCH(QString, format);
    QFETCH(QSize, source);
    // Odd sides need a picture format without halved chroma.
    const QString clip =
        TestMedia::videoClip({QStringLiteral("-c:v"), QStringLiteral("libx264"),
                              QStringLiteral("-pix_fmt"), QStringLiteral("yuv444p")},
                             QStringLiteral("mp4"), source, 1);
    QVERIFY(!clip.isEmpty());

    // The 0x0 target keeps the source size before the format's rules apply.
    QVariantMap map = parameters(source, QSize(0, 0), 0, P::RESIZE_METHOD_PAD);
    // As the conversion pass gives it: the format's smallest size follows.
    map.insert(P::TARGET_FORMAT, extensionOf(format));
    const QString output = m_work.filePath(QStringLiteral("tiny-%1x%2.%3")
                                               .arg(source.width())
                                               .arg(source.height())
                                               .arg(extensionOf(format)));
    // The builder is destroyed at the end of this statement, and only the encoder it made is used
    // afterwards.
    std::unique_ptr<VideoEncoder> encoder(builder(format)->createEncoder(clip, output, map));
    bool failed = true;
    runToEnd(*encoder, failed);
    QVERIFY2(!failed, qPrintable(encoder->getErrorLog()));

    const QJsonObject video = TestMedia::stream(TestMedia::probe(output), QStringLiteral("video"));
    const QSize size(video.value("width").toInt(), video.value("height").toInt());
    QVERIFY(!size.isEmpty());
    // Square pixels: the stored size is the shown one.
    const QString sampleRatio = video.value("sample_aspect_ratio").toString(QStringLiteral("1:1"));
    QVERIFY2(sampleRatio == QLatin1String("1:1") || sampleRatio == QLatin1String("0:1"),
             qPrintable(sampleRatio));
    const double wanted = double(source.width()) / source.height();
    const double made = double(size.width()) / size.height();
    // The same 1 % limit as in the encoder utils outputSizes test.
    QVERIFY2(std::abs(made / wanted - 1) <= 0.01,
             qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
}

void TestFormatBuilders::watermarkIsDrawn_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("WebM") << "webm";
    QTest::newRow("AV1") << "av1";
    QTest::newRow("VP9") << "vp9";
}

void TestFormatBuilders::watermarkIsDrawn()
{
    QFETCH(QString, format);
    // A red block with a white stripe, so that orientation shows.
    QImage mark(32, 16, QImage::Format_ARGB32);
    mark.fill(Qt::red);
    // Rows 0 to 3 are white and the rest red.
    QPainter(&mark).fillRect(0, 0, 32, 4, Qt::white);
    // The comma, apostrophe, space and brackets in the name test the watermark path escaping in
    // the real filter graph.
    const QString markFile = m_work.filePath(QStringLiteral("mark, it's [1].png"));
    QVERIFY(mark.save(markFile));

    // As in the encoder utils "pad, watermark" row: a 60-row band, with the mark 8 from the right
    // and 72 from the top.
    QVariantMap map = parameters(QSize(1280, 720), QSize(640, 480), 0, P::RESIZE_METHOD_PAD);
    map.insert(P::WATERMARK_FILE, markFile);
    const auto made = builder(format);
    const QString output = m_work.filePath(QStringLiteral("watermarked.") + extensionOf(format));
    std::unique_ptr<VideoEncoder> encoder(made->createEncoder(m_clip, output, map));
    bool failed = true;
    runToEnd(*encoder, failed);
    QVERIFY2(!failed, qPrintable(encoder->getErrorLog()));

    // Two seconds into the 4-second clip.
    const QImage frame = TestMedia::frameAt(output, 2.0);
    QCOMPARE(frame.size(), QSize(640, 480));
    // The padding of 60 rows moves the mark 72 rows down, 8 columns from the right.
    const auto near = [](const QColor& color, const QColor& wanted) {
        // A colour is near when each channel is within 48 of the wanted one.
        return qAbs(color.red() - wanted.red()) < 48 && qAbs(color.green() - wanted.green()) < 48 &&
            qAbs(color.blue() - wanted.blue()) < 48;
    };
    // 640 - 8 - 32 = 600, the mark's left column: 8 from the right edge minus its 32-pixel width.
    const int left = 640 - 8 - 32;
    // Row 82 lies in the mark's red body, below the 4-row stripe.
    QVERIFY(near(frame.pixelColor(left + 16, 72 + 10), Qt::red));
    // Row 73 lies in the stripe, which covers rows 72 to 75.
    QVERIFY(near(frame.pixelColor(left + 16, 72 + 1), Qt::white));
    // Above it is the black band, not the mark.
    QVERIFY(near(frame.pixelColor(left + 16, 72 - 20), Qt::black));
}

// A core application is created because the encoders run asynchronously and the spies wait in its
// event loop.
QTEST_GUILESS_MAIN(TestFormatBuilders)
#include "tst_formatbuilders.moc"
