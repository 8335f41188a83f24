// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clirunner.h"
#include "temporaryfolder.h"
#include "testmedia.h"
#include "util/appidentity.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

// The command-line tool as a user runs it: exit codes, usage errors of every
// command, and the ffmpeg command.
class TestCli : public QObject
{
    Q_OBJECT
private slots:
    // QtTest pairs usage_data with usage: usage runs once for each row the data slot adds, under
    // that row's name, so a new case needs only one more newRow line.
    void usage_data();
    void usage();
    void ffmpegConverts();
    void ffmpegReportsFailure();
};

void TestCli::usage_data()
{
    // The exit codes split the rows into three kinds: 2 where the arguments themselves are wrong,
    // 1 where they are well formed but a file cannot be used, and 0 for help and version.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // Each expected text need only appear somewhere in its stream, and rows give an empty one
    // where that stream is not checked.
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");

    // The expected text is built from AppIdentity::APPLICATION_VERSION, so this row follows a
    // version change with no edit.
    QTest::newRow("version")
        << QStringList {"--version"} << 0
        << QStringLiteral("tovalumen-cli %1").arg(AppIdentity::APPLICATION_VERSION) << "";
    QTest::newRow("help lists commands") << QStringList {"--help"} << 0 << "ffmpeg"
                                         << "";
    QTest::newRow("command help") << QStringList {"ffmpeg", "--help"} << 0 << "--no-threads"
                                  << "";
    QTest::newRow("no command") << QStringList {} << 2 << ""
                                << "No command given.";
    QTest::newRow("unknown command") << QStringList {"transmogrify"} << 2 << ""
                                     << "Unknown command 'transmogrify'.";
    // Only the option's name is looked for, not the wording around it.
    QTest::newRow("unknown option") << QStringList {"--frobnicate"} << 2 << ""
                                    << "frobnicate";
    QTest::newRow("ffmpeg without output") << QStringList {"ffmpeg"} << 2 << ""
                                           << "Missing arguments.";
    QTest::newRow("help lists upload") << QStringList {"--help"} << 0 << "upload"
                                       << "";
    QTest::newRow("upload without address") << QStringList {"upload", "file.txt"} << 2 << ""
                                            << "Missing arguments.";
    QTest::newRow("upload to another scheme")
        << QStringList {"upload", "file.txt", "http://example.invalid/folder"} << 2 << ""
        << "Not an address of the form ftp://";
    // Each convert row from here breaks one rule while its other arguments are valid, so the
    // message looked for is the one for that rule alone.
    QTest::newRow("convert without video") << QStringList {"convert", "--out", "x"} << 2 << ""
                                           << "Missing arguments.";
    QTest::newRow("convert without folder") << QStringList {"convert", "in.mp4"} << 2 << ""
                                            << "--out is required.";
    QTest::newRow("convert, unknown format")
        << QStringList {"convert", "in.mp4", "--out", "x", "--formats", "webm,avi"} << 2 << ""
        << "Unknown format 'avi'";
    // 640x has nothing after the x, so it is not of the form WxH.
    QTest::newRow("convert, malformed size")
        << QStringList {"convert", "in.mp4", "--out", "x", "--size", "640x"} << 2 << ""
        << "--size takes WxH";
    QTest::newRow("convert, zero height")
        << QStringList {"convert", "in.mp4", "--out", "x", "--height", "0"} << 2 << ""
        << "--height takes a positive number.";
    QTest::newRow("convert, size and height")
        << QStringList {"convert", "in.mp4", "--out", "x", "--size", "640x360", "--height", "360"}
        << 2 << ""
        << "not both";
    QTest::newRow("convert, unknown resize method")
        << QStringList {"convert", "in.mp4", "--out", "x", "--resize", "stretch"} << 2 << ""
        << "--resize takes pad, crop or keep.";
    QTest::newRow("convert, unknown quality")
        << QStringList {"convert", "in.mp4", "--out", "x", "--quality", "best"} << 2 << ""
        << "--quality takes low, normal or high.";
    // The exit code is 1, not 2, because the arguments are well formed and the run fails on the
    // file, whose path the message names.
    QTest::newRow("convert, missing video")
        << QStringList {"convert", "/no/such/video.mp4", "--out", "/tmp"} << 1 << ""
        << "/no/such/video.mp4";
    // Both base names are clip, so the two videos would give outputs of one name, and the tool
    // refuses the run.
    QTest::newRow("convert, two videos of one name")
        << QStringList {"convert", "a/clip.mp4", "b/clip.mov", "--out", "x"} << 1 << ""
        << "The videos 'a/clip.mp4' and 'b/clip.mov' would give outputs of the same name";
    QTest::newRow("convert, missing watermark")
        << QStringList {"convert", "in.mp4", "--out", "x", "--watermark-image", "/no/mark.png"} << 1
        << ""
        << "The watermark image '/no/mark.png' does not exist.";
    QTest::newRow("faststart without file") << QStringList {"faststart"} << 2 << ""
                                            << "Missing arguments.";
    QTest::newRow("faststart with two files")
        << QStringList {"faststart", "a.mp4", "b.mp4"} << 2 << ""
        << "One file at a time.";
    QTest::newRow("faststart on a missing file")
        << QStringList {"faststart", "/no/such/file.mp4"} << 1 << ""
        << "Failed to open the file '/no/such/file.mp4'.";
    // Options meant for ffmpeg go after --. Without it, -i is left to the tool's own parser, which
    // does not know it.
    QTest::newRow("ffmpeg option before --")
        << QStringList {"ffmpeg", "out.mp4", "-i", "x"} << 2 << ""
        << "Unknown option";
    QTest::newRow("help lists probe") << QStringList {"--help"} << 0 << "probe"
                                      << "";
    QTest::newRow("help lists frames") << QStringList {"--help"} << 0 << "frames"
                                       << "";
    QTest::newRow("probe help") << QStringList {"probe", "--help"} << 0 << "--json"
                                << "";
    QTest::newRow("probe without video") << QStringList {"probe"} << 2 << ""
                                         << "Missing arguments.";
    QTest::newRow("probe with two videos") << QStringList {"probe", "a.mp4", "b.mp4"} << 2 << ""
                                           << "Too many arguments.";
    QTest::newRow("frames help") << QStringList {"frames", "--help"} << 0 << "--count"
                                 << "";
    QTest::newRow("frames without --out") << QStringList {"frames", "a.mp4"} << 2 << ""
                                          << "Missing --out DIR.";
    // 0 and a word both fall outside the whole numbers 1 to 1000, and both get one message.
    QTest::newRow("frames with a count of 0")
        << QStringList {"frames", "a.mp4", "--out", "x", "--count", "0"} << 2 << ""
        << "The count must be a whole number from 1 to 1000.";
    QTest::newRow("frames with a count that is no number")
        << QStringList {"frames", "a.mp4", "--out", "x", "--count", "many"} << 2 << ""
        << "The count must be a whole number from 1 to 1000.";
}

void TestCli::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);

    const CliRun run = runCli(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // On failure the whole stream is printed, so a changed wording shows in the test's own output.
    QVERIFY2(run.out.contains(stdoutHas), qPrintable(run.out));
    QVERIFY2(run.err.contains(stderrHas), qPrintable(run.err));
}

// A space in the output name checks that the path reaches ffmpeg as one argument and that the
// log's name keeps it.
void TestCli::ffmpegConverts()
{
    const QString clip = TestMedia::h264Clip();
    QVERIFY(!clip.isEmpty());
    TemporaryFolder folder;
    const QString output = folder.filePath(QStringLiteral("out put.webm"));

    // Everything after -- goes to ffmpeg: -y lets it overwrite, -t 2 keeps two seconds of the
    // clip, and libvpx at 200k makes a small WebM.
    const CliRun run =
        runCli({QStringLiteral("ffmpeg"), output, QStringLiteral("--"), QStringLiteral("-y"),
                QStringLiteral("-i"), clip, QStringLiteral("-t"), QStringLiteral("2"),
                QStringLiteral("-c:v"), QStringLiteral("libvpx"), QStringLiteral("-b:v"),
                QStringLiteral("200k")});
    // QVERIFY2 is used here rather than QCOMPARE, so a failure prints the tool's error output.
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(QFileInfo(output).size() > 0);
    // Not a terminal: one line per change, ending at 100 percent.
    const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.last(), QStringLiteral("100% (3/3 s)"));
    // The log sits beside the output under the output's base name, so out put.webm gives out
    // put.log, and it is kept after a success too.
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("out put.log"))));
}

void TestCli::ffmpegReportsFailure()
{
    // A missing input in a fresh folder makes the conversion fail without any test clip.
    TemporaryFolder folder;
    const QString output = folder.filePath(QStringLiteral("out.mp4"));
    const CliRun run =
        runCli({QStringLiteral("ffmpeg"), output, QStringLiteral("--"), QStringLiteral("-i"),
                folder.filePath(QStringLiteral("missing.mp4"))});
    // The code is 1, as for a run that fails, not the 2 of a usage error.
    QCOMPARE(run.exitCode, 1);
    // The missing input is named with the system's reason.
    QVERIFY2(run.err.contains(
                 QStringLiteral("Failed to convert the video file: No such file or directory "
                                "('%1').")
                     .arg(folder.filePath(QStringLiteral("missing.mp4")))),
             qPrintable(run.err));
    // The log is named from out.mp4 as out.log and is named on stderr, so the user can find
    // ffmpeg's own account.
    QVERIFY(run.err.contains(QStringLiteral("Log: ") + folder.filePath(QStringLiteral("out.log"))));
    // A failed conversion leaves no output file behind.
    QVERIFY(!QFileInfo::exists(output));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
