// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captionmedia.h"
#include "captions/captioncues.h"
#include "clirunner.h"
#include "filetree.h"
#include "fullfolder.h"
#include "mp4atoms.h"
#include "processes.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "util/appidentity.h"
#include "video/videofile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTextCodec>

#include <csignal>
#include <unistd.h>
#include <utility>

using CaptionMedia::Stream;
using Streams = QVector<Stream>;
Q_DECLARE_METATYPE(Streams)

namespace {
const QStringList FORMATS {"mp4", "lowmp4", "webm", "ogv", "av1", "vp9"};
const QStringList EXTENSIONS {"m4v", "mp4", "webm", "ogv", "av1.mp4", "vp9.webm"};
// The formats whose filters the sources below put to the test: the same
// filters make AV1 and VP9, whose slower encoders would only lengthen it.
const int CLASSIC_FORMATS = 4;

// What ffmpeg's filter prints for the whole file, from its report.
QString filterReport(const QString& path, const QString& filter)
{
    QProcess ffmpeg;
    ffmpeg.start(TestMedia::ffmpegProgram(),
                 {"-nostdin", "-i", path, "-vf", filter, "-f", "null", "-"});
    ffmpeg.waitForFinished(120000);
    return QString::fromLocal8Bit(ffmpeg.readAllStandardError());
}

// What ffmpeg complains of while decoding the whole file: empty when every
// packet decodes.
QString decodingErrors(const QString& path)
{
    QProcess ffmpeg;
    ffmpeg.start(TestMedia::ffmpegProgram(),
                 {"-nostdin", "-v", "error", "-i", path, "-f", "null", "-"});
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        return QStringLiteral("ffmpeg failed on ") + path;
    return QString::fromLocal8Bit(ffmpeg.readAllStandardError());
}

// The part of the frame that is picture, not black bars, as cropdetect finds
// it in the last frames.
QSize pictureArea(const QString& path)
{
    static const QRegularExpression crop(QStringLiteral("crop=(\\d+):(\\d+):"));
    QSize area;
    auto matches = crop.globalMatch(filterReport(path, QStringLiteral("cropdetect=24:2:0")));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        area = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    return area;
}

// idet's count of progressive and of interlaced frames over the whole file.
QPair<int, int> progressiveAndInterlaced(const QString& path)
{
    static const QRegularExpression counts(
        QStringLiteral("Multi frame detection: TFF: *(\\d+) BFF: *(\\d+) Progressive: *(\\d+)"));
    const QRegularExpressionMatch match = counts.match(filterReport(path, QStringLiteral("idet")));
    if (!match.hasMatch())
        return {-1, -1};
    return {match.captured(3).toInt(), match.captured(1).toInt() + match.captured(2).toInt()};
}

// The cues of a WebVTT file that must be UTF-8; none when it is not.
QVector<CaptionCue> webVttCues(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QTextCodec::ConverterState state;
    const QString text =
        QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    QVector<CaptionCue> cues;
    if (state.invalidChars > 0 || !text.startsWith(QLatin1String("WEBVTT\n")) ||
        !parseCaptionCues(text, CaptionSyntax::WebVtt, &cues, nullptr))
        return {};
    return cues;
}

// The mean of the luma of every picture of the video, 0 to 255.
double meanGrey(const QString& path)
{
    QProcess ffmpeg;
    ffmpeg.start(
        TestMedia::ffmpegProgram(),
        {"-nostdin", "-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "gray", "-"});
    ffmpeg.waitForFinished(120000);
    const QByteArray pixels = ffmpeg.readAllStandardOutput();
    if (pixels.isEmpty())
        return -1;
    qint64 sum = 0;
    for (const char pixel : pixels)
        sum += quint8(pixel);
    return double(sum) / pixels.size();
}

// The mean grey of the picture the reader shows halfway through the video,
// as the window's poster and the thumbnails are made; -1 when it cannot.
double posterGrey(const QString& path)
{
    VideoFile video;
    if (!video.openFile(path, nullptr) || !video.seek(video.getDuration() / 2))
        return -1;
    const QImage picture = video.nextFrame().convertToFormat(QImage::Format_Grayscale8);
    if (picture.isNull())
        return -1;
    qint64 sum = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* row = picture.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x)
            sum += row[x];
    }
    return double(sum) / (picture.width() * picture.height());
}

// The picture's width over its height as a viewer sees it: 0 when the
// pixels are not square.
double squarePixelAspect(const QJsonObject& video)
{
    const QString sampleAspect = video.value("sample_aspect_ratio").toString();
    if (!sampleAspect.isEmpty() && sampleAspect != QLatin1String("1:1") &&
        sampleAspect != QLatin1String("0:1"))
        return 0;
    return video.value("width").toDouble() / video.value("height").toDouble();
}
} // namespace

// tovalumen-cli convert and faststart with the real ffmpeg. Every run has a
// per-user data folder of its own, where convert keeps its projects.
class TestConvertCommand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void convertMakesEveryFormat();
    void convertTwiceTakesTheCache();
    void fullFolder_data();
    void fullFolder();
    void temporaryFolderStaysEmpty_data();
    void temporaryFolderStaysEmpty();
    void hdrLooksLikeItsSdrOriginal_data();
    void hdrLooksLikeItsSdrOriginal();
    void warnsOfFormatsNoCurrentBrowserPlays_data();
    void warnsOfFormatsNoCurrentBrowserPlays();
    void convertReportsTheFailingFormat();
    void failedVideoLeavesTheOthersConverted();
    void convertKeepsTheSource();
    void outputsShowWhatAViewerSees_data();
    void outputsShowWhatAViewerSees();
    void interlacedSourcesComeOutProgressive();
    void dvdTitlesDecodeWithoutErrors_data();
    void dvdTitlesDecodeWithoutErrors();
    void sourcesThatCannotBeConverted_data();
    void sourcesThatCannotBeConverted();
    void tinySourcesAreScaledUp_data();
    void tinySourcesAreScaledUp();
    void filesItCannotUseSayWhy_data();
    void filesItCannotUseSayWhy();
    void h264LevelFollowsThePicture_data();
    void h264LevelFollowsThePicture();
    void interruptedConversionsLeaveNothing_data();
    void interruptedConversionsLeaveNothing();
    void faststartMovesTheIndex();
    void faststartRefusesADamagedFile();
    void captions_data();
    void captions();
    void captionsComeFromTheCache();
    void captionsOfARecordingThatStartsLater();
    void captionsOfEachVideo();

private:
    CliRun convert(const QStringList& arguments) const;

    QScopedPointer<TemporaryFolder> m_data;
    QProcessEnvironment m_environment;
};

void TestConvertCommand::initTestCase()
{
    AppIdentity::apply();
}

void TestConvertCommand::init()
{
    m_data.reset(new TemporaryFolder);
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), m_data->path());
}

CliRun TestConvertCommand::convert(const QStringList& arguments) const
{
    return runCli(QStringList {QStringLiteral("convert")} + arguments, m_environment);
}

void TestConvertCommand::convertMakesEveryFormat()
{
    const QString clip = TestMedia::h264Clip(QSize(320, 240), 2);
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    const QString video = folder.filePath(QStringLiteral("my holiday.mp4"));
    QVERIFY(QFile::copy(clip, video));
    const QString out = folder.filePath(QStringLiteral("web out"));
    // An old output is replaced.
    QVERIFY(!folder.writeFile(QStringLiteral("web out/my holiday.webm"), "old").isEmpty());

    const QStringList arguments {video,
                                 QStringLiteral("--out"),
                                 out,
                                 QStringLiteral("--height"),
                                 QStringLiteral("120"),
                                 QStringLiteral("--quality"),
                                 QStringLiteral("low")};
    const CliRun run = convert(arguments);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QStringList outputs;
    for (const QString& extension : EXTENSIONS)
        outputs << out + QStringLiteral("/my holiday.") + extension;
    QStringList printed = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    printed.sort();
    QStringList expected = outputs;
    expected.sort();
    QCOMPARE(printed, expected);
    const QStringList codecs {"h264", "h264", "vp8", "theora", "av1", "vp9"};
    for (int i = 0; i < outputs.size(); ++i) {
        const QJsonObject probed = TestMedia::probe(outputs.at(i));
        const QJsonObject video = TestMedia::stream(probed, QStringLiteral("video"));
        QVERIFY2(video.value("codec_name").toString() == codecs.at(i), qPrintable(outputs.at(i)));
        // 320x240 at a height of 120 is 160x120, in square pixels.
        QCOMPARE(QSize(video.value("width").toInt(), video.value("height").toInt()),
                 QSize(160, 120));
        QVERIFY2(squarePixelAspect(video) > 0, qPrintable(outputs.at(i)));
        QVERIFY2(!TestMedia::stream(probed, QStringLiteral("audio")).isEmpty(),
                 qPrintable(outputs.at(i)));
        // Every picture of the two seconds decodes.
        const QString errors = decodingErrors(outputs.at(i));
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
        QVERIFY2(TestMedia::frameChecksums(outputs.at(i)).count(QRegularExpression("\\n0, ")) >= 49,
                 qPrintable(outputs.at(i)));
    }
    for (const int index : {1, 4})
        QCOMPARE(Mp4Atoms::topLevelTypes(outputs.at(index)).at(1), QByteArray("moov"));
    // Only the outputs are left: no partial files, no logs of successful runs.
    QCOMPARE(QDir(out).entryList(QDir::Files).size(), outputs.size());
    const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.last(),
             QStringLiteral("av1 100% vp9 100% mp4 100% webm 100% ogv 100% "
                            "lowmp4 100% | total 100%"));

    // Again without an ffmpeg to run: every format comes from the cache.
    TemporaryFolder noEncoder;
    m_environment.insert(QStringLiteral("TOVALUMEN_RESOURCES"), noEncoder.path());
    QVector<QByteArray> first;
    for (const QString& output : std::as_const(outputs))
        first << folder.readFile(QDir(folder.path()).relativeFilePath(output));
    QVERIFY(QDir(out).removeRecursively());
    const CliRun again = convert(arguments);
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    for (int i = 0; i < outputs.size(); ++i)
        QVERIFY2(folder.readFile(QDir(folder.path()).relativeFilePath(outputs.at(i))) ==
                     first.at(i),
                 qPrintable(outputs.at(i)));
}

void TestConvertCommand::warnsOfFormatsNoCurrentBrowserPlays_data()
{
    QTest::addColumn<QString>("formats");
    QTest::addColumn<bool>("warned");

    QTest::newRow("Ogg alone") << "ogv" << true;
    QTest::newRow("Ogg and VP9") << "ogv,vp9" << false;
    QTest::newRow("AV1 alone") << "av1" << false;
}

void TestConvertCommand::warnsOfFormatsNoCurrentBrowserPlays()
{
    QFETCH(QString, formats);
    QFETCH(bool, warned);
    TemporaryFolder folder;
    // The warning comes before the video is looked at: this one is missing.
    const CliRun run =
        convert({folder.filePath(QStringLiteral("missing.mp4")), QStringLiteral("--out"),
                 folder.filePath(QStringLiteral("out")), QStringLiteral("--formats"), formats});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err.contains(QStringLiteral("No current browser plays the chosen formats")),
             warned);
}

void TestConvertCommand::convertTwiceTakesTheCache()
{
    const QString clip = TestMedia::h264Clip(QSize(320, 240), 2);
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    const QString video = folder.filePath(QStringLiteral("clip.mp4"));
    QVERIFY(QFile::copy(clip, video));
    const QString out = folder.filePath(QStringLiteral("out"));
    const QStringList arguments {video,
                                 QStringLiteral("--out"),
                                 out,
                                 QStringLiteral("--formats"),
                                 QStringLiteral("webm,lowmp4"),
                                 QStringLiteral("--height"),
                                 QStringLiteral("120")};
    const CliRun first = convert(arguments);
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    const QByteArray webm = folder.readFile(QStringLiteral("out/clip.webm"));
    const QByteArray low = folder.readFile(QStringLiteral("out/clip.mp4"));
    QVERIFY(!webm.isEmpty() && !low.isEmpty());
    // The project is where the desktop program keeps its own.
    const QString data = m_data->filePath(QStringLiteral("%1/%2").arg(
        QCoreApplication::organizationName(), QCoreApplication::applicationName()));
    QVERIFY(QFile::exists(data + QStringLiteral("/projects.xml")));
    QCOMPARE(QDir(data + QStringLiteral("/projects")).entryList({"*.xml"}).size(), 1);

    // A second run needs no ffmpeg at all: its resource folder has none.
    TemporaryFolder noEncoder;
    m_environment.insert(QStringLiteral("TOVALUMEN_RESOURCES"), noEncoder.path());
    QVERIFY(QDir(out).removeRecursively());
    const CliRun second = convert(arguments);
    QVERIFY2(second.exitCode == 0, qPrintable(second.err));
    QCOMPARE(folder.readFile(QStringLiteral("out/clip.webm")), webm);
    QCOMPARE(folder.readFile(QStringLiteral("out/clip.mp4")), low);
    QCOMPARE(second.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 2);

    // Other settings, --no-cache, or a changed video: encoded again, which
    // fails here for want of ffmpeg.
    const CliRun otherSize =
        convert(QStringList(arguments) << QStringLiteral("--quality") << QStringLiteral("high"));
    QCOMPARE(otherSize.exitCode, 1);
    const CliRun noCache = convert(QStringList(arguments) << QStringLiteral("--no-cache"));
    QCOMPARE(noCache.exitCode, 1);
    QVERIFY2(noCache.err.contains(QStringLiteral("A required application component is missing")),
             qPrintable(noCache.err));
    QCOMPARE(convert(arguments).exitCode, 0);
    // Another video of the same size and time (a backup restored, a copy
    // that kept its times) is not served the outputs of this one.
    const QDateTime time = QFileInfo(video).lastModified();
    QByteArray other = folder.readFile(QStringLiteral("clip.mp4"));
    other[other.size() / 2] = static_cast<char>(other.at(other.size() / 2) ^ 0x5a);
    QVERIFY(!folder.writeFile(QStringLiteral("clip.mp4"), other).isEmpty());
    QFile replaced(video);
    QVERIFY(replaced.open(QIODevice::ReadWrite));
    QVERIFY(replaced.setFileTime(time, QFileDevice::FileModificationTime));
    replaced.close();
    QCOMPARE(QFileInfo(video).lastModified(), time);
    const CliRun afterReplacing = convert(arguments);
    QCOMPARE(afterReplacing.exitCode, 1);
    QVERIFY2(
        afterReplacing.err.contains(QStringLiteral("A required application component is missing")),
        qPrintable(afterReplacing.err));
    QFile changed(video);
    QVERIFY(changed.open(QIODevice::ReadWrite));
    QVERIFY(changed.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                QFileDevice::FileModificationTime));
    changed.close();
    QCOMPARE(convert(arguments).exitCode, 1);
}

void TestConvertCommand::fullFolder_data()
{
    QTest::addColumn<bool>("useCache");

    // Encoded in the project's folder of the data folder, for the cache.
    QTest::newRow("the data folder") << true;
    // Encoded in the output folder itself.
    QTest::newRow("the output folder, without the cache") << false;
}

void TestConvertCommand::fullFolder()
{
    QFETCH(bool, useCache);
    // Each output is far larger than the room, even once the formats that
    // failed first have given theirs back.
    const QString clip = TestMedia::h264Clip(QSize(640, 360), 3);
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    const QString video = folder.filePath(QStringLiteral("clip.mp4"));
    QVERIFY(QFile::copy(clip, video));
    const QStringList formats {QStringLiteral("--formats"), QStringLiteral("mp4,webm,ogv")};
    const QStringList noCache =
        useCache ? QStringList() : QStringList {QStringLiteral("--no-cache")};
    {
        FullFolder full;
        QVERIFY(full.isValid());
        QString out = folder.filePath(QStringLiteral("out"));
        if (useCache)
            m_environment.insert(QStringLiteral("XDG_DATA_HOME"), full.path());
        else
            out = full.path();
        const CliRun run =
            convert(QStringList {video, QStringLiteral("--out"), out} + formats + noCache);
        full.release();
        QCOMPARE(run.exitCode, 1);
        // Said with the system's reason, and nothing broken is left behind:
        // no output, and in the full folder nothing but the failures' logs and
        // what the program keeps of its projects.
        QVERIFY2(run.err.contains(full.reason()), qPrintable(run.err));
        for (const char* extension : {"m4v", "webm", "ogv"}) {
            const QString output = QStringLiteral("%1/clip.%2").arg(out, extension);
            QVERIFY2(!QFile::exists(output), qPrintable(output + "\n" + run.err));
        }
        const QStringList media =
            filesUnder(full.path()).filter(QRegularExpression(QStringLiteral("(m4v|webm|ogv)$")));
        QVERIFY2(media.isEmpty(), qPrintable(media.join(QLatin1Char(' '))));
    }

    // With room again every format is encoded, not taken from the cache, and
    // every output plays the whole clip.
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), m_data->path());
    const QString out = folder.filePath(QStringLiteral("again"));
    const CliRun again =
        convert(QStringList {video, QStringLiteral("--out"), out} + formats + noCache);
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    QVERIFY2(!again.err.contains(QStringLiteral("cached")), qPrintable(again.err));
    for (const char* extension : {"m4v", "webm", "ogv"}) {
        const QString output = QStringLiteral("%1/clip.%2").arg(out, extension);
        const QString errors = decodingErrors(output);
        QVERIFY2(errors.isEmpty(), qPrintable(output + ": " + errors));
        const double seconds = TestMedia::probe(output)
                                   .value("format")
                                   .toObject()
                                   .value("duration")
                                   .toString()
                                   .toDouble();
        QVERIFY2(qAbs(seconds - 3) < 0.2,
                 qPrintable(QStringLiteral("%1: %2 s").arg(output).arg(seconds)));
    }
}

void TestConvertCommand::temporaryFolderStaysEmpty_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("useCache");

    QTest::newRow("converted") << "converted" << true;
    QTest::newRow("converted without the cache") << "converted" << false;
    QTest::newRow("failed") << "failed" << true;
    QTest::newRow("cancelled") << "cancelled" << true;
}

void TestConvertCommand::temporaryFolderStaysEmpty()
{
    QFETCH(QString, ending);
    QFETCH(bool, useCache);
    const QString clip = TestMedia::h264Clip(QSize(320, 240), ending == "cancelled" ? 30 : 2);
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    TemporaryFolder temporary;
    m_environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    const QString out = folder.filePath(QStringLiteral("out"));
    QStringList arguments {QStringLiteral("convert"),   clip,
                           QStringLiteral("--out"),     out,
                           QStringLiteral("--formats"), QStringLiteral("mp4,webm,ogv")};
    if (!useCache)
        arguments << QStringLiteral("--no-cache");
    if (ending == "failed") {
        // A PNG whose header is right but whose picture data is cut off:
        // ffmpeg accepts the file and fails on it.
        QImage mark(64, 64, QImage::Format_ARGB32);
        mark.fill(Qt::red);
        QVERIFY(mark.save(folder.filePath(QStringLiteral("mark.png"))));
        arguments << QStringLiteral("--watermark-image")
                  << folder.writeFile(QStringLiteral("broken.png"),
                                      folder.readFile(QStringLiteral("mark.png")).left(60));
    }

    QProcess cli;
    cli.setProcessEnvironment(m_environment);
    cli.start(cliProgram(), arguments);
    QVERIFY(cli.waitForStarted());
    if (ending == "cancelled") {
        QTRY_COMPARE_WITH_TIMEOUT(processesWithArgument(clip).size(), 4, 120000);
        QCOMPARE(::kill(pid_t(cli.processId()), SIGINT), 0);
    }
    QVERIFY(cli.waitForFinished(240000));
    const QString err = QString::fromLocal8Bit(cli.readAllStandardError());
    const int exitCode = ending == "converted" ? 0 : ending == "failed" ? 1 : 130;
    QVERIFY2(cli.exitCode() == exitCode, qPrintable(err));
    QTRY_VERIFY_WITH_TIMEOUT(processesWithArgument(clip).isEmpty(), 5000);

    QCOMPARE(filesUnder(temporary.path()), QStringList());
    // Where the outputs were made, nothing but whole outputs (and the log of
    // a failure, which the user is told of) is left.
    for (const QString& folder : {out, m_data->path()}) {
        for (const QString& file : filesUnder(folder)) {
            const QString name = QFileInfo(file).fileName();
            QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(file));
            QVERIFY2(!name.endsWith(QLatin1String(".log")) ||
                         (folder == out && name.startsWith(QFileInfo(clip).completeBaseName())),
                     qPrintable(file));
        }
    }
}

void TestConvertCommand::hdrLooksLikeItsSdrOriginal_data()
{
    QTest::addColumn<QString>("transfer");

    QTest::newRow("HDR10") << "smpte2084";
    QTest::newRow("HLG") << "arib-std-b67";
}

void TestConvertCommand::hdrLooksLikeItsSdrOriginal()
{
    QFETCH(QString, transfer);
    // Small: every format is made, AV1 and VP9 among them.
    const QString sdr = TestMedia::h264Clip(QSize(160, 120), 2);
    QVERIFY(!sdr.isEmpty());
    // The SDR clip carried into HDR as a camera or a grading would: BT.2020,
    // 10 bits, white at 100 cd/m², tagged.
    const QString hdr = TestMedia::generate(
        {"-i", sdr, "-vf",
         QStringLiteral("zscale=tin=bt709:min=bt709:pin=bt709:rin=tv:t=%1:m=bt2020nc:p=bt2020:"
                        "r=tv:npl=100,format=yuv420p10le")
             .arg(transfer),
         "-c:v", "libx265", "-x265-params", "log-level=error", "-color_primaries", "bt2020",
         "-color_trc", transfer, "-colorspace", "bt2020nc", "-c:a", "copy"},
        "mp4");
    QVERIFY(!hdr.isEmpty());
    const double reference = meanGrey(sdr);
    // Shown as it is stored, HDR looks washed out: the test must tell.
    QVERIFY2(qAbs(meanGrey(hdr) - reference) > 8,
             qPrintable(QStringLiteral("%1 against %2").arg(meanGrey(hdr)).arg(reference)));

    TemporaryFolder folder;
    const QString out = folder.filePath(QStringLiteral("out"));
    const CliRun run = convert({hdr, QStringLiteral("--out"), out});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QString base = QFileInfo(hdr).completeBaseName();
    for (const QString& extension : EXTENSIONS) {
        const QString output = QStringLiteral("%1/%2.%3").arg(out, base, extension);
        const double grey = meanGrey(output);
        QVERIFY2(
            qAbs(grey - reference) <= 8,
            qPrintable(QStringLiteral("%1: %2 against %3").arg(output).arg(grey).arg(reference)));
        // Tagged as what it is now; Theora has no words for BT.709 and says
        // nothing, which players take for SDR.
        const QJsonObject video = TestMedia::stream(TestMedia::probe(output), "video");
        const QString expected = extension == "ogv" ? "unknown" : "bt709";
        for (const char* tag : {"color_transfer", "color_primaries", "color_space"}) {
            const QString value = video.value(tag).toString(QStringLiteral("unknown"));
            QVERIFY2(value == expected,
                     qPrintable(QStringLiteral("%1 %2: %3").arg(output, tag, value)));
        }
    }

    // The poster and thumbnails show it the same.
    const double poster = posterGrey(hdr);
    const double sdrPoster = posterGrey(sdr);
    QVERIFY2(qAbs(poster - sdrPoster) <= 8,
             qPrintable(QStringLiteral("%1 against %2").arg(poster).arg(sdrPoster)));
}

void TestConvertCommand::convertReportsTheFailingFormat()
{
    const QString clip = TestMedia::h264Clip(QSize(320, 240), 2);
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    // A PNG whose header is right but whose picture data is cut off: ffmpeg
    // accepts the file and fails on it.
    QImage mark(64, 64, QImage::Format_ARGB32);
    mark.fill(Qt::red);
    QVERIFY(mark.save(folder.filePath(QStringLiteral("mark.png"))));
    const QString broken = folder.writeFile(QStringLiteral("broken.png"),
                                            folder.readFile(QStringLiteral("mark.png")).left(60));
    const QString out = folder.filePath(QStringLiteral("out"));

    const CliRun run =
        convert({clip, QStringLiteral("--out"), out, QStringLiteral("--formats"),
                 QStringLiteral("webm"), QStringLiteral("--watermark-image"), broken});
    QCOMPARE(run.exitCode, 1);
    const QString base = QFileInfo(clip).completeBaseName();
    QVERIFY2(run.err.contains(QStringLiteral("webm: Failed to convert the video file(5).")),
             qPrintable(run.err));
    const QString log = QStringLiteral("%1/%2.webm.log").arg(out, base);
    QVERIFY2(run.err.contains(QStringLiteral("Log: ") + log), qPrintable(run.err));
    QVERIFY(QFileInfo(log).size() > 0);
    // Why, in ffmpeg's own words from the log, between the error and the log.
    const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const int error = lines.indexOf(QStringLiteral("webm: Failed to convert the video file(5)."));
    const int logLine = lines.indexOf(QStringLiteral("Log: ") + log);
    QVERIFY2(error >= 0 && logLine > error + 1, qPrintable(run.err));
    QFile logFile(log);
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(logFile.readAll());
    for (int i = error + 1; i < logLine; ++i) {
        QVERIFY(lines.at(i).startsWith(QLatin1String("webm: ")));
        QVERIFY2(written.contains(lines.at(i).mid(6)), qPrintable(lines.at(i)));
    }
    QCOMPARE(QDir(out).entryList(QDir::Files), QStringList {QFileInfo(log).fileName()});
}

void TestConvertCommand::convertKeepsTheSource()
{
    const QString clip = TestMedia::h264Clip(QSize(320, 240), 2);
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    const QString video = folder.filePath(QStringLiteral("clip.mp4"));
    QVERIFY(QFile::copy(clip, video));
    const QByteArray original = folder.readFile(QStringLiteral("clip.mp4"));

    // The low-resolution MP4 of clip.mp4 would be clip.mp4 in the same folder.
    const CliRun run = convert({video, QStringLiteral("--out"), folder.path()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("would replace the video itself")),
             qPrintable(run.err));
    QCOMPARE(folder.readFile(QStringLiteral("clip.mp4")), original);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList {QStringLiteral("clip.mp4")});
}

void TestConvertCommand::outputsShowWhatAViewerSees_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QStringList>("options");
    // mp4, lowmp4, webm and ogv.
    QTest::addColumn<QList<QSize>>("sizes");
    // Inside the mp4's frame: the picture without bars.
    QTest::addColumn<QSize>("picture");

    // Stored 320x240, shown upright at 240x320.
    const QString plain = TestMedia::h264Clip(QSize(320, 240), 1);
    const QString turned = TestMedia::turnedClip(plain, 90);
    const QSize wide(640, 360);
    const QList<QSize> allWide {wide, wide, wide, wide};
    QTest::newRow("upright phone clip letterboxed")
        << turned << QStringList {"--size", "640x360"} << allWide << QSize(270, 360);
    QTest::newRow("upright phone clip cropped")
        << turned << QStringList {"--size", "640x360", "--resize", "crop"} << allWide << wide;
    QTest::newRow("upright phone clip at its own size")
        << turned << QStringList()
        << QList<QSize> {QSize(240, 320), QSize(240, 320), QSize(240, 320), QSize(240, 320)}
        << QSize(240, 320);
    // A 16:9 DVD: 720x576 stored, 1024x576 seen.
    const QString dvd = TestMedia::videoClip({"-c:v", "mpeg2video", "-q:v", "2", "-aspect", "16:9"},
                                             "mpg", QSize(720, 576), 1);
    const QSize dvdSize(1024, 576);
    QTest::newRow("anamorphic DVD")
        << dvd << QStringList() << QList<QSize> {dvdSize, wide, dvdSize, dvdSize} << dvdSize;
    QTest::newRow("anamorphic DVD letterboxed into 4:3")
        << dvd << QStringList {"--size", "640x480"}
        << QList<QSize> {QSize(640, 480), QSize(640, 480), QSize(640, 480), QSize(640, 480)}
        << wide;
    // 4:2:0 pictures have no odd sides, in any format.
    const QSize even(320, 240);
    QTest::newRow("odd size") << TestMedia::videoClip({"-c:v", "libx264", "-pix_fmt", "yuv444p"},
                                                      "mkv", QSize(321, 241), 1)
                              << QStringList() << QList<QSize> {even, even, even, even} << QSize();
    // An editor's master: 10-bit 4:4:4 with an alpha channel, which no web
    // format carries.
    QTest::newRow("ProRes 4444 with alpha")
        << TestMedia::videoClip(
               {"-c:v", "prores_ks", "-profile:v", "4444", "-pix_fmt", "yuva444p10le"}, "mov", even,
               1)
        << QStringList() << QList<QSize> {even, even, even, even} << QSize();
    // A palette with transparency, which VP8 cannot carry as it is.
    const QSize gif(160, 120);
    QTest::newRow("animated GIF") << TestMedia::generate(TestMedia::testPicture(gif, 1), "gif")
                                  << QStringList() << QList<QSize> {gif, gif, gif, gif} << QSize();
}

void TestConvertCommand::outputsShowWhatAViewerSees()
{
    QFETCH(QString, clip);
    QFETCH(QStringList, options);
    QFETCH(QList<QSize>, sizes);
    QFETCH(QSize, picture);
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    const QString out = folder.filePath(QStringLiteral("out"));

    const CliRun run =
        convert(QStringList {clip, QStringLiteral("--out"), out, QStringLiteral("--formats"),
                             QStringList(FORMATS.mid(0, CLASSIC_FORMATS)).join(QLatin1Char(','))} +
                options);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QString base = out + QLatin1Char('/') + QFileInfo(clip).completeBaseName();
    for (int i = 0; i < CLASSIC_FORMATS; ++i) {
        const QString output = base + QLatin1Char('.') + EXTENSIONS.at(i);
        const QJsonObject video = TestMedia::stream(TestMedia::probe(output), "video");
        const QSize size(video.value("width").toInt(), video.value("height").toInt());
        QVERIFY2(size == sizes.at(i), qPrintable(FORMATS.at(i)));
        QCOMPARE(video.value("pix_fmt").toString(), QStringLiteral("yuv420p"));
        // Square pixels, whatever the source's; no turn left for the player.
        QVERIFY2(qFuzzyCompare(squarePixelAspect(video), double(size.width()) / size.height()),
                 qPrintable(FORMATS.at(i) + video.value("sample_aspect_ratio").toString()));
        for (const QJsonValue& side : video.value("side_data_list").toArray())
            QVERIFY2(side.toObject().value("rotation").toInt() == 0, qPrintable(FORMATS.at(i)));
    }
    if (picture.isValid()) {
        // cropdetect rounds to even sizes and may take a dark edge for a bar.
        const QSize area = pictureArea(base + QStringLiteral(".m4v"));
        QVERIFY2(qAbs(area.width() - picture.width()) <= 4 &&
                     qAbs(area.height() - picture.height()) <= 4,
                 qPrintable(QStringLiteral("%1x%2").arg(area.width()).arg(area.height())));
    }
}

void TestConvertCommand::interlacedSourcesComeOutProgressive()
{
    // Two moments in every picture, one in the even lines and one in the odd.
    const QString clip = TestMedia::interlacedClip();
    QVERIFY(!clip.isEmpty());
    const QPair<int, int> source = progressiveAndInterlaced(clip);
    QVERIFY2(source.second > source.first, "the fixture is not interlaced");
    TemporaryFolder folder;
    const QString out = folder.filePath(QStringLiteral("out"));

    const CliRun run = convert({clip, QStringLiteral("--out"), out, QStringLiteral("--formats"),
                                QStringLiteral("mp4,webm")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    for (const QString& extension : {QStringLiteral("m4v"), QStringLiteral("webm")}) {
        const QString output =
            QStringLiteral("%1/%2.%3").arg(out, QFileInfo(clip).completeBaseName(), extension);
        const QJsonObject video = TestMedia::stream(TestMedia::probe(output), "video");
        const QString fieldOrder = video.value("field_order").toString();
        QVERIFY2(fieldOrder.isEmpty() || fieldOrder == QLatin1String("progressive"),
                 qPrintable(extension + QLatin1Char(' ') + fieldOrder));
        const QPair<int, int> counts = progressiveAndInterlaced(output);
        QVERIFY2(counts.first > 10 * counts.second,
                 qPrintable(QStringLiteral("%1: %2 progressive, %3 interlaced")
                                .arg(extension)
                                .arg(counts.first)
                                .arg(counts.second)));
    }
}

void TestConvertCommand::dvdTitlesDecodeWithoutErrors_data()
{
    QTest::addColumn<double>("soundOverrun");
    QTest::addColumn<bool>("clockRestarts");

    // Where a disc's cells join, the sound of the first often runs a few
    // milliseconds into the second: its time stamps jump back.
    QTest::newRow("cells whose sound overlaps by 20 ms") << 0.02 << false;
    QTest::newRow("a gap of half a second in the sound") << -0.5 << false;
    // The container then tells the length of the first cell alone.
    QTest::newRow("a second cell whose clock starts again") << 0.0 << true;
}

void TestConvertCommand::dvdTitlesDecodeWithoutErrors()
{
    QFETCH(double, soundOverrun);
    QFETCH(bool, clockRestarts);
    const QString title = TestMedia::dvdTitle(soundOverrun, clockRestarts);
    QVERIFY(!title.isEmpty());
    TemporaryFolder folder;
    const QString out = folder.filePath(QStringLiteral("out"));

    const CliRun run = convert({title, QStringLiteral("--out"), out, QStringLiteral("--height"),
                                QStringLiteral("72"), QStringLiteral("--no-cache")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QString base = QFileInfo(title).completeBaseName();
    for (const QString& extension : EXTENSIONS) {
        const QString output = QStringLiteral("%1/%2.%3").arg(out, base, extension);
        const QJsonObject probed = TestMedia::probe(output);
        QVERIFY2(!TestMedia::stream(probed, QStringLiteral("audio")).isEmpty(), qPrintable(output));
        // Both cells' pictures, 5.16 s.
        const double seconds =
            probed.value("format").toObject().value("duration").toString().toDouble();
        QVERIFY2(qAbs(seconds - 5.16) < 0.2, qPrintable(output + ": " + QString::number(seconds)));
        const QString errors = decodingErrors(output);
        QVERIFY2(errors.isEmpty(), qPrintable(output + ": " + errors));
    }
}

// Several videos are converted one after the other; one that fails is
// reported, and the videos after it are converted all the same.
void TestConvertCommand::failedVideoLeavesTheOthersConverted()
{
    const QString clip = TestMedia::h264Clip(QSize(320, 240), 2);
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    QStringList videos;
    for (const char* name : {"one.mp4", "two.mp4", "three.mp4"}) {
        videos << folder.filePath(QLatin1String(name));
        QVERIFY(QFile::copy(clip, videos.last()));
    }
    QVERIFY(!folder.writeFile(QStringLiteral("two.mp4"), "not a video").isEmpty());
    const QString out = folder.filePath(QStringLiteral("out"));

    const CliRun run =
        convert(videos + QStringList {"--out", out, "--formats", "webm", "--height", "120"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             QStringList({out + "/one.webm", out + "/three.webm"}));
    QCOMPARE(QDir(out).entryList(QDir::Files), QStringList({"one.webm", "three.webm"}));
    const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const int second = lines.indexOf(videos.at(1) + QStringLiteral(" (2 of 3)"));
    QVERIFY2(second >= 0, qPrintable(run.err));
    // The video's own failure comes under its name, before the next video.
    QVERIFY2(second + 1 < lines.size() && !lines.at(second + 1).startsWith(videos.at(2)),
             qPrintable(run.err));
    QVERIFY2(lines.contains(videos.at(2) + QStringLiteral(" (3 of 3)")), qPrintable(run.err));
    QCOMPARE(lines.last(), QStringLiteral("Not converted: %1").arg(videos.at(1)));
}

void TestConvertCommand::sourcesThatCannotBeConverted_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("message");

    // The cover picture of a song is no video: nothing is made, not even the
    // formats that would accept it.
    QTest::newRow("music with a cover picture")
        << TestMedia::musicWithCover() << "The file does not contain video stream.";
    // AV1 would have to grow it past any size it takes: told, by the
    // source's own size, before anything runs.
    QTest::newRow("a strip")
        << TestMedia::videoClip({"-c:v", "ffv1", "-pix_fmt", "yuv444p"}, "mkv", QSize(2, 600), 1)
        << "av1: The video's size 2x600 cannot be scaled to a size the format accepts (at least "
           "64x64, at most 8192x8192).";
}

void TestConvertCommand::tinySourcesAreScaledUp_data()
{
    QTest::addColumn<QSize>("source");
    // By format, in the order of EXTENSIONS.
    QTest::addColumn<QStringList>("sizes");

    // Kept where the format takes it; grown at its ratio where it does not
    // (Theora's decoders want 18 pixels across, SVT-AV1 64 each way).
    QTest::newRow("16x16") << QSize(16, 16)
                           << QStringList {"16x16", "16x16", "16x16", "18x18", "64x64", "16x16"};
    QTest::newRow("2x2") << QSize(2, 2)
                         << QStringList {"2x2", "2x2", "2x2", "18x18", "64x64", "2x2"};
    // Made even first, then grown at that ratio.
    QTest::newRow("7x5, odd") << QSize(7, 5)
                              << QStringList {"6x4", "6x4", "6x4", "18x12", "96x64", "6x4"};
}

void TestConvertCommand::tinySourcesAreScaledUp()
{
    QFETCH(QSize, source);
    QFETCH(QStringList, sizes);
    const QString clip =
        TestMedia::videoClip({"-c:v", "ffv1", "-pix_fmt", "yuv444p"}, "mkv", source, 1);
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    const QString out = folder.filePath(QStringLiteral("out"));

    const CliRun run = convert({clip, QStringLiteral("--out"), out});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QString base = QFileInfo(clip).completeBaseName();
    for (int i = 0; i < EXTENSIONS.size(); ++i) {
        const QString output = QStringLiteral("%1/%2.%3").arg(out, base, EXTENSIONS.at(i));
        const QJsonObject video = TestMedia::stream(TestMedia::probe(output), "video");
        const QString size = QStringLiteral("%1x%2")
                                 .arg(video.value("width").toInt())
                                 .arg(video.value("height").toInt());
        QVERIFY2(size == sizes.at(i), qPrintable(output + ": " + size));
        const QString errors = decodingErrors(output);
        QVERIFY2(errors.isEmpty(), qPrintable(output + ": " + errors));
    }
}

void TestConvertCommand::sourcesThatCannotBeConverted()
{
    QFETCH(QString, clip);
    QFETCH(QString, message);
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    const QString out = folder.filePath(QStringLiteral("out"));

    const CliRun run = convert({clip, QStringLiteral("--out"), out});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err.trimmed(), message);
    QVERIFY(QDir(out).entryList(QDir::Files).isEmpty());
}

void TestConvertCommand::filesItCannotUseSayWhy_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("message");

    // %1 the folder of the run; "clip.mp4" and "notes.txt" are there.
    QTest::newRow("missing video")
        << "%1/missing.mp4"
        << "%1/out"
        << "Failed to open a file '%1/missing.mp4': No such file or directory.";
    QTest::newRow("--out is a file") << "%1/clip.mp4"
                                     << "%1/notes.txt"
                                     << "Failed to create the folder '%1/notes.txt': Not a "
                                        "directory.";
    QTest::newRow("--out inside a file") << "%1/clip.mp4"
                                         << "%1/notes.txt/out"
                                         << "Failed to create the folder '%1/notes.txt/out': "
                                            "Not a directory.";
    // Root may write anywhere: the folder's permissions stop only others.
    if (geteuid() != 0)
        QTest::newRow("--out not writable")
            << "%1/clip.mp4"
            << "%1/locked"
            << "The folder '%1/locked' cannot be written: Permission denied.";
}

void TestConvertCommand::filesItCannotUseSayWhy()
{
    QFETCH(QString, video);
    QFETCH(QString, out);
    QFETCH(QString, message);
    const QString clip = TestMedia::h264Clip(QSize(320, 240), 1);
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    QVERIFY(QFile::copy(clip, folder.filePath(QStringLiteral("clip.mp4"))));
    QVERIFY(!folder.writeFile(QStringLiteral("notes.txt"), "notes").isEmpty());
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("locked"))));
    QVERIFY(QFile::setPermissions(folder.filePath(QStringLiteral("locked")),
                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    const CliRun run =
        convert({video.arg(folder.path()), QStringLiteral("--out"), out.arg(folder.path()),
                 QStringLiteral("--formats"), QStringLiteral("webm")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err.trimmed(), message.arg(folder.path()));
}

void TestConvertCommand::h264LevelFollowsThePicture_data()
{
    QTest::addColumn<QSize>("size");
    // The lowest level whose limits on frame size and macroblock rate take the
    // picture at 30 frames per second; players refuse streams that claim less.
    QTest::addColumn<int>("leastLevel");

    QTest::newRow("640x360") << QSize(640, 360) << 30;
    QTest::newRow("3840x2160") << QSize(3840, 2160) << 51;
}

void TestConvertCommand::h264LevelFollowsThePicture()
{
    QFETCH(QSize, size);
    QFETCH(int, leastLevel);
    const QString clip = TestMedia::generate(
        {"-f", "lavfi", "-i",
         QStringLiteral("testsrc2=s=%1x%2:r=30:d=0.2").arg(size.width()).arg(size.height()), "-c:v",
         "libx264", "-preset", "ultrafast"},
        "mp4");
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    const QString out = folder.filePath(QStringLiteral("out"));

    const CliRun run = convert(
        {clip, QStringLiteral("--out"), out, QStringLiteral("--formats"), QStringLiteral("mp4")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QJsonObject video = TestMedia::stream(
        TestMedia::probe(QStringLiteral("%1/%2.m4v").arg(out, QFileInfo(clip).completeBaseName())),
        "video");
    const int level = video.value("level").toInt();
    QVERIFY2(level >= leastLevel, qPrintable(QString::number(level)));
}

void TestConvertCommand::interruptedConversionsLeaveNothing_data()
{
    QTest::addColumn<int>("signalNumber");
    // -1: no exit code, the program was killed.
    QTest::addColumn<int>("exitCode");

    // A supervisor's or a terminal's stop: the program cleans up.
    QTest::newRow("SIGINT") << int(SIGINT) << 130;
    QTest::newRow("SIGTERM") << int(SIGTERM) << 143;
    QTest::newRow("SIGHUP") << int(SIGHUP) << 129;
    // Nothing can clean up, but the encoders must not go on.
    QTest::newRow("SIGKILL") << int(SIGKILL) << -1;
}

void TestConvertCommand::interruptedConversionsLeaveNothing()
{
    QFETCH(int, signalNumber);
    QFETCH(int, exitCode);
    // Long enough that every encoder is still at work when the signal comes.
    const QString clip = TestMedia::generate(
        TestMedia::testPicture(QSize(1280, 720), 20) + TestMedia::testTone(20) +
            QStringList {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"},
        "mp4");
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    const QString out = folder.filePath(QStringLiteral("out"));

    QProcess cli;
    cli.setProcessEnvironment(m_environment);
    cli.start(cliProgram(), {QStringLiteral("convert"), clip, QStringLiteral("--out"), out});
    QVERIFY(cli.waitForStarted());
    // The program itself and its encoders, one per format, which all read
    // the clip.
    QTRY_COMPARE_WITH_TIMEOUT(processesWithArgument(clip).size(), FORMATS.size() + 1, 120000);
    QTest::qWait(500);
    QCOMPARE(::kill(pid_t(cli.processId()), signalNumber), 0);
    QVERIFY(cli.waitForFinished(30000));
    if (exitCode < 0) {
        QCOMPARE(cli.exitStatus(), QProcess::CrashExit);
    } else {
        QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
        QCOMPARE(cli.exitCode(), exitCode);
    }
    QTRY_VERIFY_WITH_TIMEOUT(processesWithArgument(clip).isEmpty(), 5000);
    const QStringList left = QDir(out).entryList(QDir::Files);
    QVERIFY2(exitCode < 0 || left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
}

void TestConvertCommand::faststartMovesTheIndex()
{
    const QString clip = TestMedia::h264Clip();
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    const QString file = folder.filePath(QStringLiteral("my clip.mp4"));
    QVERIFY(QFile::copy(clip, file));
    QCOMPARE(Mp4Atoms::topLevelTypes(file).last(), QByteArray("moov"));

    const CliRun run = runCli({QStringLiteral("faststart"), file});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(Mp4Atoms::topLevelTypes(file).mid(0, 2), (QList<QByteArray> {"ftyp", "moov"}));
    QCOMPARE(run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts).last(), QStringLiteral("100%"));

    // A second run finds nothing to do and changes nothing.
    const QByteArray rewritten = folder.readFile(QStringLiteral("my clip.mp4"));
    QCOMPARE(runCli({QStringLiteral("faststart"), file}).exitCode, 0);
    QCOMPARE(folder.readFile(QStringLiteral("my clip.mp4")), rewritten);
}

void TestConvertCommand::faststartRefusesADamagedFile()
{
    TemporaryFolder folder;
    const QByteArray damaged =
        Mp4Atoms::atom("mdat", "media") + Mp4Atoms::moovWithTable(Mp4Atoms::stco({8})) + "tail";
    const QString file = folder.writeFile(QStringLiteral("damaged.mp4"), damaged);

    const CliRun run = runCli({QStringLiteral("faststart"), file});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("The file '%1' ends inside an atom at offset %2.")
                                  .arg(file)
                                  .arg(damaged.size() - 4)),
             qPrintable(run.err));
    QCOMPARE(folder.readFile(QStringLiteral("damaged.mp4")), damaged);
}

void TestConvertCommand::captions_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<Streams>("streams");
    // Captions files beside the video; "other.srt" and "notes.srt" lie
    // elsewhere.
    QTest::addColumn<QStringList>("sideFiles");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // Each captions file made, with the text of its first cue.
    QTest::addColumn<QStringList>("made");
    QTest::addColumn<QString>("message");
    // Whether a warning tells of an encoding that is not certain.
    QTest::addColumn<bool>("warned");

    const Streams english {{CaptionMedia::subRip(), "srt", "mov_text", "eng", ""}};
    QTest::newRow("streams, files beside and files asked for")
        << "mp4" << english << QStringList {"clip.de.srt"}
        << QStringList {"--captions", "other.srt:fr"} << 0
        << QStringList {"clip.en.vtt|First line", "clip.de.vtt|Zu Hause: Ça va",
                        "clip.fr.vtt|Autre"}
        << "" << true;
    QTest::newRow("--no-captions leaves out what was found")
        << "mp4" << english << QStringList {"clip.de.srt"}
        << QStringList {"--no-captions", "--captions", "other.srt"} << 0
        << QStringList {"clip.vtt|Autre"} << "" << false;
    QTest::newRow("pictures are told about and left out")
        << "mkv" << Streams {{CaptionMedia::pgsPictures(), "sup", "copy", "ger", ""}}
        << QStringList() << QStringList() << 0 << QStringList()
        << "Captions 'Deutsch' (stream 1) left out: These subtitles are pictures; they cannot "
           "become text."
        << false;
    QTest::newRow("missing file") << "mp4" << Streams() << QStringList()
                                  << QStringList {"--captions", "gone.srt:de"} << 1 << QStringList()
                                  << "The captions file 'gone.srt' does not exist." << false;
    QTest::newRow("not a language")
        << "mp4" << Streams() << QStringList() << QStringList {"--captions", "other.srt:klingon"}
        << 1 << QStringList() << "'klingon' is not a language tag such as de or en-GB." << false;
    QTest::newRow("a label where none is taken")
        << "mp4" << Streams() << QStringList() << QStringList {"--captions", "other.srt:fr:Autre"}
        << 1 << QStringList() << "'Autre' is not an encoding such as windows-1251 or ISO-8859-2."
        << false;
    QTest::newRow("more than an encoding")
        << "mp4" << Streams() << QStringList()
        << QStringList {"--captions", "other.srt:fr:windows-1252:Autre"} << 1 << QStringList()
        << "--captions takes FILE, FILE:LANG or FILE:LANG:ENCODING" << false;
    // Legacy encodings: detected with the language's help, and told when that
    // leaves them uncertain.
    QTest::newRow("Windows-1251 in Russian")
        << "mp4" << Streams() << QStringList() << QStringList {"--captions", "russian.srt:ru"} << 0
        << QStringList {"clip.ru.vtt|Привет, мир!"} << "" << false;
    QTest::newRow("ISO-8859-2 in Polish, assumed")
        << "mp4" << Streams() << QStringList() << QStringList {"--captions", "polish.srt:pl"} << 0
        << QStringList {"clip.pl.vtt|Zażółć"}
        << "elsewhere/polish.srt' is not known for certain: it is read as windows-1250." << true;
    QTest::newRow("ISO-8859-2 named")
        << "mp4" << Streams() << QStringList()
        << QStringList {"--captions", "polish-long.srt:pl:ISO-8859-2"} << 0
        << QStringList {"clip.pl.vtt|Zażółć gęślą jaźń"} << "" << false;
    // The other outputs are made all the same.
    QTest::newRow("a file that holds no captions")
        << "mp4" << english << QStringList() << QStringList {"--captions", "notes.srt:it"} << 1
        << QStringList {"clip.en.vtt|First line"}
        << "Captions 'Italiano': Failed to read captions from" << false;
}

void TestConvertCommand::captions()
{
    QFETCH(QString, container);
    QFETCH(Streams, streams);
    QFETCH(QStringList, sideFiles);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, made);
    QFETCH(QString, message);
    QFETCH(bool, warned);
    const QString clip = CaptionMedia::clip(streams, container, 2);
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    const QString video = folder.filePath(QStringLiteral("clip.") + container);
    QVERIFY(QFile::copy(clip, video));
    // Windows-1252, as many SubRip files are.
    for (const QString& name : sideFiles)
        folder.writeFile(name,
                         "1\n00:00:00,500 --> 00:00:01,500\nZu Hause: \xC7"
                         "a va\n");
    folder.writeFile(QStringLiteral("elsewhere/other.srt"),
                     "1\n00:00:01,000 --> 00:00:01,800\nAutre\n");
    folder.writeFile(QStringLiteral("elsewhere/notes.srt"), "Dear diary,\n");
    folder.writeFile(QStringLiteral("elsewhere/russian.srt"),
                     "1\n00:00:01,000 --> 00:00:01,800\n"
                     "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!\n");
    folder.writeFile(QStringLiteral("elsewhere/polish.srt"),
                     "1\n00:00:01,000 --> 00:00:01,800\nZa\xBF\xF3\xB3\xE6\n");
    folder.writeFile(QStringLiteral("elsewhere/polish-long.srt"),
                     "1\n00:00:01,000 --> 00:00:01,800\n"
                     "Za\xBF\xF3\xB3\xE6 g\xEA\xB6l\xB1 ja\xBC\xF1\n");
    const QString out = folder.filePath(QStringLiteral("out"));

    CliRun run;
    {
        // The files asked for are named from the folder they are in.
        const QString here = QDir::currentPath();
        QDir::setCurrent(folder.filePath(QStringLiteral("elsewhere")));
        run = convert(QStringList {video, QStringLiteral("--out"), out, QStringLiteral("--formats"),
                                   QStringLiteral("mp4")} +
                      arguments);
        QDir::setCurrent(here);
    }
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY2(run.err.contains(QLatin1String("Warning: The encoding of the captions file")) ==
                 warned,
             qPrintable(run.err));
    QStringList found;
    for (const QString& printed : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!printed.endsWith(QLatin1String(".vtt")))
            continue;
        const QVector<CaptionCue> cues = webVttCues(printed);
        QVERIFY2(!cues.isEmpty(), qPrintable(printed));
        QCOMPARE(QFileInfo(printed).absolutePath(), QFileInfo(out).absoluteFilePath());
        found << QFileInfo(printed).fileName() + QLatin1Char('|') + cues.first().text;
    }
    QCOMPARE(found, made);
    QStringList written = QDir(out).entryList({QStringLiteral("*.vtt")}, QDir::Files, QDir::Name);
    QStringList expected;
    for (const QString& entry : made)
        expected << entry.section(QLatin1Char('|'), 0, 0);
    expected.sort();
    QCOMPARE(written, expected);
}

void TestConvertCommand::captionsComeFromTheCache()
{
    const QString clip = CaptionMedia::clip({{CaptionMedia::subRip(), "srt", "srt", "ger", ""}},
                                            QStringLiteral("mkv"), 2);
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    const QString video = folder.filePath(QStringLiteral("clip.mkv"));
    QVERIFY(QFile::copy(clip, video));
    folder.writeFile(QStringLiteral("clip.en.srt"), "1\n00:00:01,000 --> 00:00:02,000\nOld\n");
    const QString out = folder.filePath(QStringLiteral("out"));
    const QStringList arguments {video, QStringLiteral("--out"), out, QStringLiteral("--formats"),
                                 QStringLiteral("mp4")};
    const CliRun first = convert(arguments);
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    const QByteArray german = folder.readFile(QStringLiteral("out/clip.de.vtt"));
    QVERIFY(german.contains("First line"));

    // Without ffmpeg, the stream's captions can only come from the cache; a
    // changed captions file is made again, which needs no ffmpeg.
    TemporaryFolder noEncoder;
    m_environment.insert(QStringLiteral("TOVALUMEN_RESOURCES"), noEncoder.path());
    QVERIFY(QDir(out).removeRecursively());
    folder.writeFile(QStringLiteral("clip.en.srt"), "1\n00:00:01,000 --> 00:00:02,000\nNew\n");
    const CliRun second = convert(arguments);
    QVERIFY2(second.exitCode == 0, qPrintable(second.err));
    QCOMPARE(folder.readFile(QStringLiteral("out/clip.de.vtt")), german);
    QCOMPARE(webVttCues(folder.filePath(QStringLiteral("out/clip.en.vtt"))).first().text,
             QStringLiteral("New"));
}

void TestConvertCommand::captionsOfARecordingThatStartsLater()
{
    // A transport stream whose clock starts an hour in, with its captions in
    // a file beside it: the file's times are those of the video as it plays,
    // so they stay; the cue that runs past the video's five seconds ends with
    // it.
    const QString clip = CaptionMedia::clip({}, QStringLiteral("ts"), 5, 3600);
    QVERIFY(!clip.isEmpty());
    QVERIFY(CaptionMedia::startTime(clip) >= 3600000);
    TemporaryFolder folder;
    const QString video = folder.filePath(QStringLiteral("recording.ts"));
    QVERIFY(QFile::copy(clip, video));
    folder.writeFile(QStringLiteral("recording.srt"),
                     CaptionMedia::subRip() +
                         "\n4\n00:00:06,000 --> 00:00:08,000\nAfter the end\n");
    const QString out = folder.filePath(QStringLiteral("out"));

    const CliRun run = convert(
        {video, QStringLiteral("--out"), out, QStringLiteral("--formats"), QStringLiteral("mp4")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QVector<CaptionCue> cues = webVttCues(out + QStringLiteral("/recording.vtt"));
    QCOMPARE(cues.size(), 3);
    QCOMPARE(cues.at(0).start, qint64(1000));
    QCOMPARE(cues.at(1).start, qint64(3000));
    QCOMPARE(cues.at(2).start, qint64(4500));
    // The converted video is as long as the captions take it to be.
    const double length = TestMedia::probe(out + QStringLiteral("/recording.m4v"))
                              .value(QStringLiteral("format"))
                              .toObject()
                              .value(QStringLiteral("duration"))
                              .toString()
                              .toDouble();
    QVERIFY2(qAbs(cues.at(2).end - length * 1000) <= 100, qPrintable(QString::number(length)));
}

// Several videos: each gets the captions found with it, under its own name;
// a captions file from elsewhere cannot say which video it belongs to.
void TestConvertCommand::captionsOfEachVideo()
{
    const QString clip = TestMedia::h264Clip(QSize(320, 240), 2);
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    QStringList videos;
    for (const char* name : {"one.mp4", "two.mp4"}) {
        videos << folder.filePath(QLatin1String(name));
        QVERIFY(QFile::copy(clip, videos.last()));
    }
    folder.writeFile(QStringLiteral("one.de.srt"), "1\n00:00:00,500 --> 00:00:01,500\nEins\n");
    folder.writeFile(QStringLiteral("two.srt"), "1\n00:00:00,500 --> 00:00:01,500\nTwo\n");
    const QString out = folder.filePath(QStringLiteral("out"));

    const CliRun refused = convert(
        videos +
        QStringList {"--out", out, "--formats", "webm", "--captions", folder.filePath("two.srt")});
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.contains(QStringLiteral("--captions goes with one video")),
             qPrintable(refused.err));
    QVERIFY(!QFileInfo::exists(out));

    const CliRun run = convert(videos + QStringList {"--out", out, "--formats", "webm"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(QDir(out).entryList({QStringLiteral("*.vtt")}, QDir::Files, QDir::Name),
             QStringList({"one.de.vtt", "two.vtt"}));
    QCOMPARE(webVttCues(out + QStringLiteral("/one.de.vtt")).first().text, QStringLiteral("Eins"));
    QCOMPARE(webVttCues(out + QStringLiteral("/two.vtt")).first().text, QStringLiteral("Two"));
}

QTEST_GUILESS_MAIN(TestConvertCommand)
#include "tst_convertcommand.moc"
