// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/conversionpass.h"
#include "encoding/encoderschedule.h"
#include "encoding/videoencoder.h"
#include "encoding/videoencoderparameters.h"
#include "encoding/webformat.h"
#include "ffmpegwrapper.h"
#include "fullfolder.h"
#include "processes.h"
#include "project/xmlvideocache.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "util/appidentity.h"
#include "util/miscutils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <algorithm>

namespace P = VideoEncoderParameters;

namespace {
// What /proc tells of a running process: its nice value, the value of its
// "-threads" argument and its last argument (for ffmpeg, the output).
struct RunningProcess
{
    int nice = 0;
    int threads = 0;
    QString output;
};

RunningProcess inspect(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!stat.open(QIODevice::ReadOnly) || !cmdline.open(QIODevice::ReadOnly))
        return {};
    // The fields after the command name, which stands in parentheses and may
    // hold spaces; the nice value is the 19th field of the line.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    QList<QByteArray> arguments = cmdline.readAll().split('\0');
    while (!arguments.isEmpty() && arguments.last().isEmpty())
        arguments.removeLast();
    const int threads = arguments.indexOf("-threads");
    return {fields.value(16).toInt(), threads < 0 ? 0 : arguments.value(threads + 1).toInt(),
            QFile::decodeName(arguments.value(arguments.size() - 1))};
}

// The slot the pass gives each format's encoder when all of them run on
// this machine.
QHash<QString, EncoderSlot> scheduleOf(const QStringList& formats)
{
    QVector<EncoderLoad> loads;
    for (const QString& key : formats) {
        const WebFormat* format = findWebFormat(key);
        loads << EncoderLoad {format->cost, format->threaded};
    }
    const QVector<EncoderSlot> arranged = scheduleEncoders(loads, QThread::idealThreadCount());
    QHash<QString, EncoderSlot> byExtension;
    for (int i = 0; i < formats.size(); ++i)
        byExtension.insert(findWebFormat(formats.at(i))->extension, arranged.at(i));
    return byExtension;
}

// A pass writing into a folder, with a cache of its own and a record of all
// it tells.
struct PassRun
{
    explicit PassRun(const QString& folder) { pass.setOutputFolder(folder); }

    XmlVideoCache cache;
    ConversionPass pass;
    QSignalSpy formatProgress {&pass, &ConversionPass::formatProgress};
    QSignalSpy formatFinished {&pass, &ConversionPass::formatFinished};
    QSignalSpy progress {&pass, &ConversionPass::progress};
    QSignalSpy finished {&pass, &ConversionPass::finished};
};
} // namespace

// The conversion pass with the real ffmpeg, behind a thin wrapper that can
// make one format fail on demand (see ffmpegwrapper.h).
class TestConversionPass : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void fourFormatsThenTheCache();
    void failingFormat();
    void cancelInTheMiddle();
    void fullFolder();
    void cutNearItsEnd_data();
    void cutNearItsEnd();
    void cutCachedFileIsMadeAgain();
    void sourceChangedDuringThePass_data();
    void sourceChangedDuringThePass();
    void unknownDuration();
    void unknownFormat();

private:
    QVariantMap parameters(const QSize& source) const;
    QStringList outputsLeft() const;

    TemporaryFolder m_resources;
    QScopedPointer<TemporaryFolder> m_out;
    const QStringList m_all {"Mpeg4", "WebM", "Theora", "LowMpeg"};
};

void TestConversionPass::initTestCase()
{
    AppIdentity::apply();
    // ffmpeg, failing on demand for one format (see ffmpegwrapper.h).
    QVERIFY(!installFfmpegWrapper(m_resources.path()).isEmpty());
    qputenv("TOVALUMEN_RESOURCES", QFile::encodeName(m_resources.path()));
    QCOMPARE(getResourcesPath(), m_resources.path());
}

void TestConversionPass::init()
{
    m_out.reset(new TemporaryFolder);
    qunsetenv("TOVALUMEN_TEST_FAIL");
}

QVariantMap TestConversionPass::parameters(const QSize& source) const
{
    return {{P::SOURCE_SIZE, source},
            {P::TARGET_SIZE, QSize(160, 120)},
            {P::TARGET_QUALITY, -1},
            {P::RESIZE_METHOD, P::RESIZE_METHOD_PAD}};
}

QStringList TestConversionPass::outputsLeft() const
{
    // Only whole outputs: ffmpeg's logs are kept in the pass's error logs,
    // not as files, and partial outputs are hidden until they are whole.
    const QStringList files = QDir(m_out->path()).entryList(QDir::Files | QDir::Hidden);
    const QStringList outputs =
        files.filter(QRegularExpression(QStringLiteral("\\.(m4v|mp4|webm|ogv)$")));
    return files.size() == outputs.size() ? outputs : files;
}

void TestConversionPass::fourFormatsThenTheCache()
{
    const QString clip = TestMedia::h264Clip(QSize(320, 240), 2);
    QVERIFY(!clip.isEmpty());
    PassRun run(m_out->path());

    run.pass.start(clip, parameters(QSize(320, 240)), m_all, &run.cache);
    QVERIFY(run.pass.isRunning());
    // All four run at once.
    QCOMPARE(run.pass.findChildren<VideoEncoder*>(QString(), Qt::FindDirectChildrenOnly).size(), 4);
    QVERIFY(run.finished.wait(240000));
    QCOMPARE(run.finished.count(), 1);
    QCOMPARE(run.finished.first().first().toBool(), true);
    QVERIFY(!run.pass.isRunning());

    const QMap<QString, QString> codecs {
        {"Mpeg4", "h264"}, {"WebM", "vp8"}, {"Theora", "theora"}, {"LowMpeg", "h264"}};
    QCOMPARE(run.formatFinished.count(), 4);
    for (const QString& format : m_all) {
        QCOMPARE(run.pass.outcome(format), ConversionPass::Outcome::Converted);
        const QString output = run.pass.outputFile(format);
        QCOMPARE(QFileInfo(output).absolutePath(), m_out->path());
        const QJsonObject video = TestMedia::stream(TestMedia::probe(output), "video");
        QCOMPARE(video.value("codec_name").toString(), codecs.value(format));
        QCOMPARE(run.cache.getVideo(run.pass.parameters(format)), output);
    }
    QCOMPARE(outputsLeft().size(), 4);
    // Every format reported, and the whole came to its end.
    QSet<QString> reporting;
    for (const QList<QVariant>& report : run.formatProgress)
        reporting.insert(report.at(0).toString());
    QCOMPARE(reporting.size(), 4);
    const auto last = run.progress.last().first().value<OverallProgress>();
    QCOMPARE(last.weight, qint64(400));
    QCOMPARE(last.done, qint64(400));
    QCOMPARE(last.secondsLeft, qint64(0));

    // Again with the same settings: everything comes from the cache, at once,
    // and no encoder is made.
    QStringList before;
    for (const QString& format : m_all)
        before << run.pass.outputFile(format);
    PassRun again(m_out->path());
    again.pass.start(clip, parameters(QSize(320, 240)), m_all, &run.cache);
    QCOMPARE(again.finished.count(), 1);
    QCOMPARE(again.finished.first().first().toBool(), true);
    QCOMPARE(again.formatFinished.count(), 4);
    QVERIFY(again.pass.findChildren<VideoEncoder*>().isEmpty());
    QVERIFY(processesWithArgument(m_out->path()).isEmpty());
    for (int i = 0; i < m_all.size(); ++i) {
        QCOMPARE(again.pass.outcome(m_all.at(i)), ConversionPass::Outcome::FromCache);
        QCOMPARE(again.pass.outputFile(m_all.at(i)), before.at(i));
    }
    QCOMPARE(outputsLeft().size(), 4);

    // Other settings are another entry: that format is encoded again.
    QVariantMap larger = parameters(QSize(320, 240));
    larger.insert(P::TARGET_SIZE, QSize(320, 240));
    again.pass.start(clip, larger, {QStringLiteral("WebM")}, &run.cache);
    QCOMPARE(again.pass.outcome(QStringLiteral("WebM")), ConversionPass::Outcome::Pending);
    QVERIFY(again.finished.wait(120000));
    QCOMPARE(again.pass.outcome(QStringLiteral("WebM")), ConversionPass::Outcome::Converted);
    QCOMPARE(outputsLeft().size(), 5);
}

void TestConversionPass::failingFormat()
{
    const QString clip = TestMedia::h264Clip(QSize(320, 240), 2);
    QVERIFY(!clip.isEmpty());
    qputenv("TOVALUMEN_TEST_FAIL", "ogv");
    PassRun run(m_out->path());

    run.pass.start(clip, parameters(QSize(320, 240)),
                   {QStringLiteral("WebM"), QStringLiteral("Theora"), QStringLiteral("LowMpeg")},
                   &run.cache);
    QVERIFY(run.finished.wait(240000));
    QCOMPARE(run.finished.count(), 1);
    QCOMPARE(run.finished.first().first().toBool(), false);

    // The others finish; the failure is told with the encoder's text and log
    // and is not remembered.
    QCOMPARE(run.pass.outcome(QStringLiteral("WebM")), ConversionPass::Outcome::Converted);
    QCOMPARE(run.pass.outcome(QStringLiteral("LowMpeg")), ConversionPass::Outcome::Converted);
    QCOMPARE(run.pass.outcome(QStringLiteral("Theora")), ConversionPass::Outcome::Failed);
    QCOMPARE(run.pass.error(QStringLiteral("Theora")),
             QStringLiteral("Failed to convert the video file(5)."));
    // Told as a whole, it names the video and the format.
    QCOMPARE(run.pass.failure(QStringLiteral("Theora")),
             QStringLiteral("The video '%1' was not converted to Ogg (Theora): Failed to convert "
                            "the video file(5).")
                 .arg(QFileInfo(clip).fileName()));
    QVERIFY(run.pass.errorLog(QStringLiteral("Theora")).contains("Encoder unavailable"));
    QCOMPARE(run.pass.outputFile(QStringLiteral("Theora")), QString());
    QVERIFY(run.cache.getVideo(run.pass.parameters(QStringLiteral("Theora"))).isEmpty());
    QVERIFY(!run.cache.getVideo(run.pass.parameters(QStringLiteral("WebM"))).isEmpty());
    QCOMPARE(outputsLeft().size(), 2);
    int failures = 0;
    for (const QList<QVariant>& end : run.formatFinished)
        failures += end.at(1).value<ConversionPass::Outcome>() == ConversionPass::Outcome::Failed;
    QCOMPARE(failures, 1);
}

void TestConversionPass::cancelInTheMiddle()
{
    const QString clip = TestMedia::h264Clip(QSize(640, 360), 20);
    QVERIFY(!clip.isEmpty());
    PassRun run(m_out->path());
    QVariantMap full = parameters(QSize(640, 360));
    full.insert(P::TARGET_SIZE, QSize(640, 360));
    run.pass.start(clip, full, m_all, &run.cache);
    QTRY_VERIFY_WITH_TIMEOUT(run.formatProgress.count() >= 4, 60000);
    // Each encoder runs with the threads and the priority its slot gives.
    const QList<qint64> running = processesWithArgument(m_out->path());
    QCOMPARE(running.size(), 4);
    const int own = inspect(QCoreApplication::applicationPid()).nice;
    const QHash<QString, EncoderSlot> arranged = scheduleOf(m_all);
    for (const qint64 pid : running) {
        const RunningProcess process = inspect(pid);
        const QString extension = QFileInfo(process.output).suffix();
        QVERIFY2(arranged.contains(extension), qPrintable(process.output));
        QCOMPARE(process.nice, std::min(own + arranged.value(extension).niceness, 19));
        QCOMPARE(process.threads, arranged.value(extension).threads);
    }

    run.pass.cancel();
    // Told before cancel() returns.
    QCOMPARE(run.finished.count(), 1);
    QCOMPARE(run.finished.first().first().toBool(), false);
    QCOMPARE(run.formatFinished.count(), 4);
    for (const QString& format : m_all) {
        QCOMPARE(run.pass.outcome(format), ConversionPass::Outcome::Cancelled);
        QCOMPARE(run.pass.outputFile(format), QString());
    }
    const int reports = run.formatProgress.count();
    QTRY_VERIFY_WITH_TIMEOUT(processesWithArgument(m_out->path()).isEmpty(), 5000);
    QTest::qWait(300);
    QCOMPARE(run.formatProgress.count(), reports);
    QCOMPARE(run.finished.count(), 1);
    QCOMPARE(outputsLeft(), QStringList());
    QVERIFY(run.cache.getVideo(run.pass.parameters(QStringLiteral("WebM"))).isEmpty());
}

void TestConversionPass::fullFolder()
{
    // Every output is far larger than the folder's room, even once the
    // formats that failed first have given theirs back.
    const QString clip = TestMedia::h264Clip(QSize(640, 360), 3);
    QVERIFY(!clip.isEmpty());
    QVariantMap full = parameters(QSize(640, 360));
    full.insert(P::TARGET_SIZE, QSize(640, 360));
    PassRun run(m_out->path());
    {
        FullFolder folder;
        QVERIFY(folder.isValid());
        run.pass.setOutputFolder(folder.path());
        run.pass.start(clip, full, m_all, &run.cache);
        QVERIFY(run.finished.wait(240000));
        folder.release();
        QCOMPARE(run.finished.first().first().toBool(), false);
        // Every format fails with the system's reason and the file, leaves
        // nothing behind and is not remembered.
        for (const QString& format : m_all) {
            QVERIFY2(run.pass.outcome(format) == ConversionPass::Outcome::Failed,
                     qPrintable(format + ": " + run.pass.outputFile(format)));
            QVERIFY2(run.pass.error(format).contains(folder.reason()),
                     qPrintable(format + ": " + run.pass.error(format)));
            QVERIFY2(run.pass.error(format).contains(folder.path()),
                     qPrintable(run.pass.error(format)));
            QCOMPARE(run.pass.outputFile(format), QString());
            QCOMPARE(run.cache.getVideo(run.pass.parameters(format)), QString());
        }
        const QStringList left =
            QDir(folder.path())
                .entryList(QDir::Files | QDir::Hidden)
                .filter(QRegularExpression(QStringLiteral("\\.(m4v|mp4|webm|ogv)$")));
        QCOMPARE(left, QStringList());
    }

    // With room again, the next pass encodes every format.
    run.pass.setOutputFolder(m_out->path());
    run.finished.clear();
    run.pass.start(clip, full, m_all, &run.cache);
    QVERIFY(run.finished.wait(240000));
    QCOMPARE(run.finished.first().first().toBool(), true);
    for (const QString& format : m_all)
        QCOMPARE(run.pass.outcome(format), ConversionPass::Outcome::Converted);
}

void TestConversionPass::cutNearItsEnd_data()
{
    QTest::addColumn<QString>("format");
    for (const WebFormat& format : webFormats())
        QTest::newRow(qPrintable(format.name)) << format.key;
}

// A disk that fills as an output is being finished: ffmpeg may well end with
// success, its log telling of the failed write and the file's header of the
// whole length. The output is called failed all the same, named with the
// reason, and nothing of it stays.
void TestConversionPass::cutNearItsEnd()
{
    QFETCH(QString, format);
    const QString clip = TestMedia::h264Clip(QSize(320, 240), 3);
    QVERIFY(!clip.isEmpty());
    // How much room the whole output takes.
    PassRun whole(m_out->path());
    whole.pass.start(clip, parameters(QSize(320, 240)), {format}, nullptr);
    QVERIFY(whole.finished.wait(120000));
    QCOMPARE(whole.pass.outcome(format), ConversionPass::Outcome::Converted);
    const qint64 size = QFileInfo(whole.pass.outputFile(format)).size();

    // The room of the file, less what ffmpeg's log beside it takes.
    FullFolder folder(size);
    QVERIFY(folder.isValid());
    if (!folder.isMounted())
        QSKIP("Mounting a small tmpfs needs root: a limit on file sizes would fail the "
              "writes, not fill the disk.");
    PassRun run(folder.path());
    run.pass.start(clip, parameters(QSize(320, 240)), {format}, &run.cache);
    QVERIFY(run.finished.wait(120000));
    const QString error = run.pass.error(format);
    QVERIFY2(run.pass.outcome(format) == ConversionPass::Outcome::Failed, qPrintable(format));
    QVERIFY2(error.contains(folder.path()), qPrintable(error));
    QVERIFY2(error.contains(folder.reason()), qPrintable(error));
    QCOMPARE(run.pass.outputFile(format), QString());
    QCOMPARE(run.cache.getVideo(run.pass.parameters(format)), QString());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestConversionPass::cutCachedFileIsMadeAgain()
{
    // A cache written before outputs were checked may hold a file cut short
    // (a full disk, a killed encoder): it is not handed out but made again.
    const QString clip = TestMedia::h264Clip(QSize(320, 240), 3);
    const QString cut = TestMedia::videoClip({QStringLiteral("-c:v"), QStringLiteral("libvpx")},
                                             QStringLiteral("webm"), QSize(160, 120), 1);
    QVERIFY(!clip.isEmpty() && !cut.isEmpty());
    const QString cached = m_out->filePath(QStringLiteral("cached.webm"));
    QVERIFY(QFile::copy(cut, cached));
    PassRun run(m_out->path());
    QVariantMap webm = parameters(QSize(320, 240));
    webm.insert(P::TARGET_FORMAT, QStringLiteral("webm"));
    run.cache.addVideo(webm, cached);
    QCOMPARE(run.cache.getVideo(webm), cached);

    run.pass.start(clip, parameters(QSize(320, 240)), {QStringLiteral("WebM")}, &run.cache);
    QCOMPARE(run.pass.outcome(QStringLiteral("WebM")), ConversionPass::Outcome::Pending);
    QVERIFY(run.finished.wait(120000));
    QCOMPARE(run.pass.outcome(QStringLiteral("WebM")), ConversionPass::Outcome::Converted);
    const QString made = run.pass.outputFile(QStringLiteral("WebM"));
    QVERIFY(made != cached);
    QCOMPARE(run.cache.getVideo(webm), made);
}

void TestConversionPass::sourceChangedDuringThePass_data()
{
    QTest::addColumn<bool>("replaced"); // or cut to half its length

    QTest::newRow("cut") << false;
    QTest::newRow("replaced") << true;
}

// ffmpeg ends without an error on a source cut short under it; the short
// output must not pass for the video.
void TestConversionPass::sourceChangedDuringThePass()
{
    QFETCH(bool, replaced);
    const QString clip = TestMedia::h264Clip(QSize(640, 360), 20);
    QVERIFY(!clip.isEmpty());
    TemporaryFolder sources;
    const QString video = sources.filePath(QStringLiteral("source.mp4"));
    QVERIFY(QFile::copy(clip, video));
    PassRun run(m_out->path());
    QVariantMap full = parameters(QSize(640, 360));
    full.insert(P::TARGET_SIZE, QSize(640, 360));

    run.pass.start(video, full, {QStringLiteral("WebM")}, &run.cache);
    QVERIFY(run.formatProgress.wait(60000));
    QVERIFY(run.finished.isEmpty());
    if (replaced) {
        const QString other = sources.writeFile(QStringLiteral("other.mp4"), "not the video");
        QVERIFY(QFile::remove(video) && QFile::rename(other, video));
    } else {
        QFile file(video);
        QVERIFY(file.resize(file.size() / 2));
    }
    QVERIFY(run.finished.wait(240000));
    QCOMPARE(run.finished.first().first().toBool(), false);
    QCOMPARE(run.pass.outcome(QStringLiteral("WebM")), ConversionPass::Outcome::Failed);
    QCOMPARE(run.pass.error(QStringLiteral("WebM")),
             QStringLiteral("The video changed while it was being converted."));
    QCOMPARE(outputsLeft(), QStringList());
    QVERIFY(run.cache.getVideo(run.pass.parameters(QStringLiteral("WebM"))).isEmpty());
}

void TestConversionPass::unknownDuration()
{
    // A raw H.264 stream has no container to tell its duration.
    const QString clip = TestMedia::videoClip({QStringLiteral("-c:v"), QStringLiteral("libx264")},
                                              QStringLiteral("h264"), QSize(320, 240), 3);
    QVERIFY(!clip.isEmpty());
    PassRun run(m_out->path());

    run.pass.start(clip, parameters(QSize(320, 240)), {QStringLiteral("WebM")}, nullptr);
    QVERIFY(run.finished.wait(120000));
    QCOMPARE(run.finished.first().first().toBool(), true);
    QVERIFY(!run.formatProgress.isEmpty());
    for (const QList<QVariant>& report : run.formatProgress)
        QCOMPARE(report.at(2).toLongLong(), qint64(0));
    for (const QList<QVariant>& report : run.progress) {
        const auto whole = report.first().value<OverallProgress>();
        QCOMPARE(whole.done, qint64(0));
        QCOMPARE(whole.secondsLeft, qint64(-1));
    }
}

void TestConversionPass::unknownFormat()
{
    PassRun run(m_out->path());
    run.pass.start(QStringLiteral("/no/such/video.mp4"), parameters(QSize(320, 240)),
                   {QStringLiteral("Flash")}, nullptr);
    QCOMPARE(run.finished.count(), 1);
    QCOMPARE(run.finished.first().first().toBool(), false);
    QCOMPARE(run.pass.outcome(QStringLiteral("Flash")), ConversionPass::Outcome::Failed);
    QCOMPARE(run.pass.error(QStringLiteral("Flash")),
             QStringLiteral("Unknown video format 'Flash'."));
}

QTEST_GUILESS_MAIN(TestConversionPass)
#include "tst_conversionpass.moc"
