// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/ffmpegencoder.h"
#include "processes.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "util/appidentity.h"
#include "util/miscutils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {
// A chunk a stand-in ffmpeg writes to standard error, then the pause before the next.
struct Chunk
{
    // The bytes the script copies to standard error unchanged, in one write.
    QByteArray text;
    // Milliseconds the script sleeps after this chunk, so the encoder reads the chunks apart; zero
    // adds no sleep.
    int pauseMs;
};
} // namespace
// Lets the chunk list and the list of progress pairs serve as QTest table columns.
Q_DECLARE_METATYPE(QList<Chunk>)
Q_DECLARE_METATYPE(QList<QList<qint64>>)

// The runner against the real ffmpeg, and against small shell stand-ins where
// ffmpeg cannot be made to produce a case on demand: output cut at a chosen
// byte, "Duration: N/A", times that go backwards, a crash.
class TestFFmpegEncoder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void realRunReportsProgressAndKeepsTheLog();
    void specialCharactersInPaths_data();
    void specialCharactersInPaths();
    void badArgumentFails();
    void missingProgramFails();
    void refusedFileTellsWhy();
    void cancelStopsSilently();
    void destructionCancels();

    // These tests point the encoder link at a shell script from standIn() and check what the
    // encoder makes of the output it reads.
    void standInOutputParsing_data();
    void standInOutputParsing();
    void threadArguments_data();
    void threadArguments();
    void startWhileRunningChangesNothing();
    void unwritableLogDoesNotStopTheRun();
    void crashIsReportedOnce();

private:
    // Points the resource folder's encoder link at program, or leaves no link when program is
    // empty.
    void useProgram(const QString& program);
    // Writes an executable shell script that acts out an ffmpeg run and returns its path.
    QString standIn(const QList<Chunk>& chunks, int exitCode = 0);
    // Turns the spy's progress signals into pairs, in the order they came.
    static QList<QList<qint64>> progressOf(const QSignalSpy& spy);

    // Lives for the whole test case; its path is the resource folder that getResourcesPath()
    // returns.
    TemporaryFolder m_resources;
    // Replaced in init() before each test, so outputs, logs and scripts of one test never meet
    // those of another.
    QScopedPointer<TemporaryFolder> m_work;
    // A three-second 320×240 H.264 clip made once and read by the tests that run the real ffmpeg.
    QString m_clip;
};

void TestFFmpegEncoder::initTestCase()
{
    AppIdentity::apply();
    // The resource folder is read once per process; its encoder link is
    // pointed at the real ffmpeg or at a stand-in by each test.
    qputenv("TOVALUMEN_RESOURCES", QFile::encodeName(m_resources.path()));
    QVERIFY(QDir(m_resources.path()).mkpath(QStringLiteral("encoder")));
    QCOMPARE(getResourcesPath(), m_resources.path());
    m_clip = TestMedia::h264Clip(QSize(320, 240), 3);
    QVERIFY(!m_clip.isEmpty());
}

void TestFFmpegEncoder::init()
{
    m_work.reset(new TemporaryFolder);
    // Each test starts with the link on the real ffmpeg; tests that need a script repoint it after
    // this.
    useProgram(TestMedia::ffmpegProgram());
}

void TestFFmpegEncoder::useProgram(const QString& program)
{
    const QString link = m_resources.filePath(QStringLiteral("encoder/ffmpeg"));
    // QFile::link does not replace an existing file, so the old link goes first; when there is
    // none the removal simply fails.
    QFile::remove(link);
    if (!program.isEmpty())
        QVERIFY(QFile::link(program, link));
}

QString TestFFmpegEncoder::standIn(const QList<Chunk>& chunks, int exitCode)
{
    QByteArray script = "#!/bin/sh\n";
    // Records every argument on its own line in args.txt, which threadArguments() reads back.
    script += "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
        m_work->filePath("args.txt").toUtf8() + "'\n";
    // Appends one line per run to runs.txt, so startWhileRunningChangesNothing() can count how
    // often the program started.
    script += "echo run >> '" + m_work->filePath("runs.txt").toUtf8() + "'\n";
    for (int i = 0; i < chunks.size(); ++i) {
        const QString name = QStringLiteral("chunk%1.txt").arg(i);
        // Chunks pass through files and cat rather than echo, so their bytes, carriage returns
        // included, reach standard error without shell quoting.
        m_work->writeFile(name, chunks.at(i).text);
        script += "cat '" + m_work->filePath(name).toUtf8() + "' >&2\n";
        // The pause is turned into seconds for sleep: 300 ms becomes "sleep 0.3".
        if (chunks.at(i).pauseMs > 0)
            script += "sleep " + QByteArray::number(chunks.at(i).pauseMs / 1000.0) + "\n";
    }
    // The loop leaves the last argument, the output path, in $last; writing to it makes a
    // successful run leave a file.
    script += "for last in \"$@\"; do :; done\necho output > \"$last\"\n";
    script += "exit " + QByteArray::number(exitCode) + "\n";
    const QString path = m_work->writeFile(QStringLiteral("fake-ffmpeg"), script);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QList<QList<qint64>> TestFFmpegEncoder::progressOf(const QSignalSpy& spy)
{
    QList<QList<qint64>> reports;
    for (const QList<QVariant>& signal : spy)
        reports.append({signal.at(0).toLongLong(), signal.at(1).toLongLong()});
    return reports;
}

void TestFFmpegEncoder::realRunReportsProgressAndKeepsTheLog()
{
    const QString output = m_work->filePath(QStringLiteral("out.mp4"));
    // -re reads the input at its own pace, so ffmpeg prints several status lines.
    FFmpegEncoder encoder({QStringLiteral("-y"), QStringLiteral("-re"), QStringLiteral("-i"),
                           quotedString(m_clip), QStringLiteral("-c:v"), QStringLiteral("libx264"),
                           QStringLiteral("-preset"), QStringLiteral("ultrafast")},
                          output);
    QSignalSpy progress(&encoder, &VideoEncoder::progress);
    QSignalSpy finished(&encoder, &VideoEncoder::finished);
    // Records the progress seen at the moment finished() arrives.
    int progressAtFinish = -1;
    // Reads the spy's count at the moment finished() arrives; an equal count at the end means no
    // report came after it.
    connect(&encoder, &VideoEncoder::finished, this, [&] { progressAtFinish = progress.count(); });

    encoder.start();
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(QFileInfo(output).size() > 0);
    QCOMPARE(encoder.getError(), QString());

    const QList<QList<qint64>> reports = progressOf(progress);
    QCOMPARE(progressAtFinish, reports.size());
    QVERIFY2(reports.size() >= 2, "ffmpeg gave no progress while running");
    // The last report is the whole clip: 3 of 3 seconds.
    QCOMPARE(reports.last(), (QList<qint64> {3, 3}));
    // Only the reports before the last must strictly grow; the last is not compared with the one
    // before it.
    for (int i = 1; i < reports.size() - 1; ++i)
        QVERIFY(reports.at(i).first() > reports.at(i - 1).first());

    // The log holds ffmpeg's raw output; the error log is the command line,
    // the same output with the program's name and version before the last
    // part read, and the unterminated tail once more.
    QFile logFile(encoder.logFile());
    // The log sits beside the output, same name, extension log.
    QCOMPARE(encoder.logFile(), m_work->filePath(QStringLiteral("out.log")));
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    const QString raw = QString::fromUtf8(logFile.readAll());
    QVERIFY(raw.contains(QStringLiteral("Duration: 00:00:03.0")));
    QVERIFY(raw.contains(QStringLiteral("time=00:00:01")));

    // Paths appear quoted by quotedString() in the recorded command line, and the output path
    // comes last.
    const QString commandLine =
        quotedString(m_resources.filePath(QStringLiteral("encoder/ffmpeg"))) +
        QStringLiteral(" -y -re -i ") + quotedString(m_clip) +
        QStringLiteral(" -c:v libx264 -preset ultrafast ") + quotedString(output);
    QString errorLog = encoder.getErrorLog();
    QVERIFY(errorLog.startsWith(commandLine + QStringLiteral("\r\n")));
    // The name and version line appears exactly once; removing it lets the rest be compared with
    // the raw log.
    QCOMPARE(errorLog.count(QStringLiteral("TovaLumen %1\n").arg(AppIdentity::APPLICATION_VERSION)),
             1);
    errorLog.remove(QStringLiteral("TovaLumen %1\n").arg(AppIdentity::APPLICATION_VERSION));
    QVERIFY(errorLog.startsWith(commandLine + QStringLiteral("\r\n") + raw));
    // The text after the last carriage return is the unterminated tail, which must end the error
    // log after the whole raw output.
    const QString tail = raw.mid(raw.lastIndexOf(QLatin1Char('\r')) + 1);
    QVERIFY(!tail.isEmpty());
    QVERIFY(errorLog.endsWith(raw + tail));
}

// Names with shell metacharacters and non-ASCII letters, used in both input and output paths, must
// reach ffmpeg as single unchanged arguments.
void TestFFmpegEncoder::specialCharactersInPaths_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("spaces") << "my holiday video";
    QTest::newRow("double quote") << "the \"best\" take";
    QTest::newRow("dollar") << "price $HOME $1";
    QTest::newRow("semicolon") << "a;b; rm -rf x";
    QTest::newRow("single quote") << "it's here";
    QTest::newRow("non-ASCII") << QStringLiteral("café Ünïcødé 日本");
}

void TestFFmpegEncoder::specialCharactersInPaths()
{
    QFETCH(QString, name);
    const QString input = m_work->filePath(name + QStringLiteral(".mp4"));
    QVERIFY(QFile::copy(m_clip, input));
    const QString output = m_work->filePath(name + QStringLiteral(" out.mkv"));

    FFmpegEncoder encoder({QStringLiteral("-y"), QStringLiteral("-i"), quotedString(input),
                           QStringLiteral("-c"), QStringLiteral("copy")},
                          output);
    QSignalSpy finished(&encoder, &VideoEncoder::finished);
    encoder.start();
    QVERIFY(finished.wait(30000));
    // On failure the error log is printed to show what ffmpeg said.
    QVERIFY2(!finished.first().first().toBool(), qPrintable(encoder.getErrorLog()));
    QVERIFY(QFileInfo(output).size() > 0);
    // The log must be found beside the output even when the name holds these characters.
    QVERIFY(QFile::exists(changeFileExt(output, QStringLiteral("log"))));
}

void TestFFmpegEncoder::badArgumentFails()
{
    const QString output = m_work->filePath(QStringLiteral("out.mp4"));
    FFmpegEncoder encoder({QStringLiteral("-y"), QStringLiteral("-i"), quotedString(m_clip),
                           QStringLiteral("-no_such_option"), QStringLiteral("1")},
                          output);
    QSignalSpy finished(&encoder, &VideoEncoder::finished);
    encoder.start();
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.count(), 1);
    // true marks a failed run; a failure reported by ffmpeg itself must also leave no output file.
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(encoder.getError(), QStringLiteral("Failed to convert the video file(5)."));
    QVERIFY(!QFile::exists(output));
    // The error log keeps ffmpeg's complaint, so the unknown option's name appears in it.
    QVERIFY(encoder.getErrorLog().contains(QStringLiteral("no_such_option")));
}

void TestFFmpegEncoder::refusedFileTellsWhy()
{
    // ffmpeg cannot create its output in a folder that does not exist: the
    // user hears the system's reason and the file, not a process error code.
    const QString output = m_work->filePath(QStringLiteral("gone/out.mkv"));
    FFmpegEncoder encoder({QStringLiteral("-y"), QStringLiteral("-i"), quotedString(m_clip),
                           QStringLiteral("-c"), QStringLiteral("copy")},
                          output);
    QSignalSpy finished(&encoder, &VideoEncoder::finished);
    encoder.start();
    QVERIFY(finished.wait(30000));
    // A failed run with the system's reason for the refused file, and the path named in the
    // message.
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(encoder.getError(),
             QStringLiteral("Failed to convert the video file: No such file or directory ('%1').")
                 .arg(output));
}

void TestFFmpegEncoder::missingProgramFails()
{
    useProgram(QString());
    // A file already at the output path must be removed when the program cannot start, so no stale
    // output survives the failed run.
    const QString output = m_work->writeFile(QStringLiteral("out.mp4"), "stale");
    FFmpegEncoder encoder({QStringLiteral("-y"), QStringLiteral("-i"), quotedString(m_clip)},
                          output);
    QSignalSpy finished(&encoder, &VideoEncoder::finished);
    encoder.start();
    // Polls the count for up to 10 seconds, so finished() is counted even if it came before any
    // wait began.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(encoder.getError(), QStringLiteral("A required application component is missing(0)."));
    QVERIFY(!QFile::exists(output));
}

void TestFFmpegEncoder::cancelStopsSilently()
{
    const QString output = m_work->filePath(QStringLiteral("cancelled.mp4"));
    FFmpegEncoder encoder({QStringLiteral("-y"), QStringLiteral("-re"), QStringLiteral("-i"),
                           quotedString(m_clip), QStringLiteral("-c:v"), QStringLiteral("libx264")},
                          output);
    QSignalSpy progress(&encoder, &VideoEncoder::progress);
    QSignalSpy finished(&encoder, &VideoEncoder::finished);
    encoder.start();
    // The first report shows ffmpeg running; -re keeps it running long enough to cancel.
    QVERIFY(progress.wait(20000));
    // The running ffmpeg is found by the output path in its command line.
    QVERIFY(!processesWithArgument(output).isEmpty());

    // Cancelling must emit neither finished() nor further progress; the half-second wait gives
    // late signals time to arrive.
    encoder.cancel();
    const int reportsAtCancel = progress.count();
    QTest::qWait(500);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(progress.count(), reportsAtCancel);
    // Cancel also removes the partial output and ends the process.
    QVERIFY(!QFile::exists(output));
    QVERIFY(processesWithArgument(output).isEmpty());
}

void TestFFmpegEncoder::destructionCancels()
{
    const QString output = m_work->filePath(QStringLiteral("dropped.mp4"));
    auto* encoder = new FFmpegEncoder(
        {QStringLiteral("-y"), QStringLiteral("-re"), QStringLiteral("-i"), quotedString(m_clip)},
        output);
    QSignalSpy progress(encoder, &VideoEncoder::progress);
    encoder->start();
    QVERIFY(progress.wait(20000));
    // Deleting a running encoder must do what cancel() does: stop ffmpeg and remove its output.
    delete encoder;
    QVERIFY(!QFile::exists(output));
    QVERIFY(processesWithArgument(output).isEmpty());
}

void TestFFmpegEncoder::standInOutputParsing_data()
{
    QTest::addColumn<QList<Chunk>>("chunks");
    QTest::addColumn<QList<QList<qint64>>>("expected");
    QTest::addColumn<QString>("logTail");

    // The header announces five seconds, so once it is read every report in these rows has a total
    // of 5.
    const QByteArray header = "Input #0, mov,mp4,m4a from 'in.mp4':\n"
                              "  Duration: 00:00:05.00, start: 0.000000, bitrate: 90 kb/s\n";
    // A status line split across chunks waits for its carriage return: "time=00:00:0" and "2.00"
    // join into 2 seconds; 0.00 gives no report, 4.50 truncates to 4, and a successful end reports
    // 5 of 5.
    QTest::newRow("chunk ends mid-segment")
        << QList<Chunk> {{header + "frame=1 time=00:00:00.00 q=1\r", 300},
                         {"frame=2 time=00:00:0", 300},
                         {"2.00 q=1\r", 300},
                         {"frame=3 time=00:00:04.50 q=1\r", 0}}
        << QList<QList<qint64>> {{2, 5}, {4, 5}, {5, 5}} << "";
    // Without a duration the total is 0: 3 seconds gives (3, 0), and the closing report is (0, 0).
    QTest::newRow("duration not available") << QList<Chunk> {{"  Duration: N/A, start: 0.0\r", 200},
                                                             {"frame=2 time=00:00:03.00 q=1\r", 0}}
                                            << QList<QList<qint64>> {{3, 0}, {0, 0}} << "";
    // A time that does not pass the last reported second is dropped: 1 after 2, and 2.90, which
    // truncates to 2, both give nothing.
    QTest::newRow("time does not increase") << QList<Chunk> {{header + "\r", 200},
                                                             {"time=00:00:02.00 \r", 200},
                                                             {"time=00:00:01.00 \r", 200},
                                                             {"time=00:00:02.90 \r", 200},
                                                             {"time=00:00:03.00 \r", 0}}
                                            << QList<QList<qint64>> {{2, 5}, {3, 5}, {5, 5}} << "";
    // A time read before the header is reported with a total of 0; the header then supplies the 5
    // for the closing report.
    QTest::newRow("time before any duration")
        << QList<Chunk> {{"time=00:00:01.00 \r", 200}, {header + "\r", 0}}
        << QList<QList<qint64>> {{1, 0}, {5, 5}} << "";
    // The last chunk ends in newlines with no carriage return, so neither its 4 nor its 9 seconds
    // is reported, and it becomes the log tail.
    QTest::newRow("closing summary after the last carriage return")
        << QList<Chunk> {{header + "time=00:00:00.50 \r", 200},
                         {"time=00:00:02.00 \r", 200},
                         {"time=00:00:04.00 q=1\nvideo:1kB time=00:00:09.00 overhead\n", 0}}
        << QList<QList<qint64>> {{2, 5}, {5, 5}}
        << "time=00:00:04.00 q=1\nvideo:1kB time=00:00:09.00 overhead\n";
}

void TestFFmpegEncoder::standInOutputParsing()
{
    QFETCH(QList<Chunk>, chunks);
    QFETCH(QList<QList<qint64>>, expected);
    QFETCH(QString, logTail);

    useProgram(standIn(chunks));
    const QString output = m_work->filePath(QStringLiteral("out.mp4"));
    // The script ignores these arguments; only the output path it writes to matters.
    FFmpegEncoder encoder({QStringLiteral("-i"), QStringLiteral("in.mp4")}, output);
    QSignalSpy progress(&encoder, &VideoEncoder::progress);
    QSignalSpy finished(&encoder, &VideoEncoder::finished);
    encoder.start();
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(progressOf(progress), expected);
    QVERIFY(QFile::exists(output));
    if (!logTail.isEmpty()) {
        // The tail was received (and logged) but never ended by a carriage
        // return: it stays pending and closes the error log a second time.
        QString log = encoder.getErrorLog();
        QCOMPARE(log.count(QStringLiteral("TovaLumen %1\n").arg(AppIdentity::APPLICATION_VERSION)),
                 1);
        log.remove(QStringLiteral("TovaLumen %1\n").arg(AppIdentity::APPLICATION_VERSION));
        QVERIFY(log.endsWith(logTail + logTail));
    }
}

void TestFFmpegEncoder::threadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("multiThreaded");
    QTest::addColumn<int>("threads");
    // What comes between the arguments and the output path.
    QTest::addColumn<QStringList>("expected");

    const QStringList vp8 {QStringLiteral("-vcodec"), QStringLiteral("libvpx")};
    const QStringList h264 {QStringLiteral("-vcodec"), QStringLiteral("libx264")};
    const QStringList av1 {QStringLiteral("-vcodec"), QStringLiteral("libsvtav1")};
    const auto count = [](int threads) {
        return QStringList {QStringLiteral("-threads"), QString::number(threads)};
    };
    // Multi-threaded libvpx with no count given gets the machine's ideal thread count, so the
    // expected row is computed where the test runs.
    const int ideal = QThread::idealThreadCount();
    QTest::newRow("libvpx") << vp8 << true << 0 << count(ideal);
    QTest::newRow("libvpx, single-threaded") << vp8 << false << 0 << QStringList();
    QTest::newRow("other codec") << h264 << true << 0 << QStringList();
    // Only the codec name libvpx itself takes a count from the flag; libvpx-vp9 gets none.
    QTest::newRow("only contains libvpx")
        << QStringList {QStringLiteral("-vcodec"), QStringLiteral("libvpx-vp9")} << true << 0
        << QStringList();
    // A count asked for wins over the flag, whatever the codec.
    QTest::newRow("libvpx, count given") << vp8 << true << 3 << count(3);
    QTest::newRow("libvpx, single-threaded, count given") << vp8 << false << 1 << count(1);
    QTest::newRow("other codec, count given") << h264 << true << 2 << count(2);
    // SVT-AV1 does not hear ffmpeg's thread count.
    QTest::newRow("SVT-AV1, count given")
        << av1 << true << 2
        << QStringList {QStringLiteral("-svtav1-params"), QStringLiteral("lp=2")};
    // With no count given, SVT-AV1 receives no thread arguments at all.
    QTest::newRow("SVT-AV1 left to itself") << av1 << true << 0 << QStringList();
}

void TestFFmpegEncoder::threadArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, multiThreaded);
    QFETCH(int, threads);
    QFETCH(QStringList, expected);

    useProgram(standIn({}));
    // The double quotes in the name check that the path arrives as one argument with no quoting
    // added.
    const QString output = m_work->filePath(QStringLiteral("a \"quoted\" name.webm"));
    FFmpegEncoder encoder(arguments, output);
    encoder.multiThreaded = multiThreaded;
    encoder.threads = threads;
    QSignalSpy finished(&encoder, &VideoEncoder::finished);
    encoder.start();
    QVERIFY(finished.wait(10000));

    // args.txt holds one received argument per line; empty lines are skipped.
    const QStringList received = QString::fromUtf8(m_work->readFile(QStringLiteral("args.txt")))
                                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The given arguments come first, then the thread arguments, then the output path.
    QCOMPARE(received, arguments + expected + QStringList {output});
}

void TestFFmpegEncoder::startWhileRunningChangesNothing()
{
    // The half-second pause keeps the first run going while start() is called a second time.
    useProgram(standIn({{"  Duration: 00:00:02.00, start\r", 500}, {"time=00:00:01.00 \r", 0}}));
    FFmpegEncoder encoder({QStringLiteral("-i"), QStringLiteral("in.mp4")},
                          m_work->filePath(QStringLiteral("out.mp4")));
    QSignalSpy finished(&encoder, &VideoEncoder::finished);
    encoder.start();
    encoder.start();
    QVERIFY(finished.wait(10000));
    // Waits a little longer, so a finished() from a second run would be seen.
    QTest::qWait(200);
    QCOMPARE(finished.count(), 1);
    // One "run" line means the program was started only once.
    QCOMPARE(m_work->readFile(QStringLiteral("runs.txt")), QByteArray("run\n"));
}

void TestFFmpegEncoder::unwritableLogDoesNotStopTheRun()
{
    useProgram(standIn({{"  Duration: 00:00:02.00, start\r", 0}}));
    // A folder where the log file should be: it cannot be opened for writing.
    QVERIFY(QDir(m_work->path()).mkdir(QStringLiteral("out.log")));
    const QString output = m_work->filePath(QStringLiteral("out.mp4"));
    FFmpegEncoder encoder({QStringLiteral("-i"), QStringLiteral("in.mp4")}, output);
    QSignalSpy finished(&encoder, &VideoEncoder::finished);
    // The test fails unless the encoder logs exactly this debug message, and the message is kept
    // out of the test output.
    QTest::ignoreMessage(QtDebugMsg,
                         qPrintable(QStringLiteral("Failed to open the log file: '%1'")
                                        .arg(m_work->filePath(QStringLiteral("out.log")))));
    encoder.start();
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(QFile::exists(output));
    // The error log still gathers ffmpeg's output though the log file could not be written.
    QVERIFY(encoder.getErrorLog().contains(QStringLiteral("Duration: 00:00:02.00")));
}

void TestFFmpegEncoder::crashIsReportedOnce()
{
    // A real ffmpeg cannot be made to crash on demand; this one kills itself.
    const QString program = m_work->writeFile(QStringLiteral("crashing-ffmpeg"),
                                              "#!/bin/sh\nfor last in \"$@\"; do :; done\n"
                                              "echo partial > \"$last\"\nkill -SEGV $$\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    useProgram(program);
    const QString output = m_work->filePath(QStringLiteral("out.mp4"));
    FFmpegEncoder encoder({QStringLiteral("-i"), QStringLiteral("in.mp4")}, output);
    QSignalSpy progress(&encoder, &VideoEncoder::progress);
    QSignalSpy finished(&encoder, &VideoEncoder::finished);
    encoder.start();
    QVERIFY(finished.wait(10000));
    // Waits a little longer, so a second finished() for the same crash would be counted.
    QTest::qWait(200);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(progress.count(), 0);
    // A crash gives this message, not the one for an ffmpeg that exits with an error of its own.
    QCOMPARE(encoder.getError(),
             QStringLiteral("An error occurred when converting the video file(1,1)."));
    // The partial file the script wrote before crashing must be removed.
    QVERIFY(!QFile::exists(output));
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, whose event loop delivers the process signals
// these tests wait for.
QTEST_GUILESS_MAIN(TestFFmpegEncoder)
#include "tst_ffmpegencoder.moc"
