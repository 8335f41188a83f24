// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/ffmpegfailurereason.h"

#include <QTest>

namespace {
// The line the runner appends after ffmpeg's output. It is passed to ffmpegFailureReason and
// appears in no expected reason.
const QString OwnLine = QStringLiteral("TovaLumen 4.0");
// The quoted ffmpeg command that opens each log, ended by a carriage return and a line feed.
const QString CommandLine =
    QStringLiteral("\"/res/encoder/ffmpeg\" -y -i \"in.mp4\" \"out.webm\"\r\n");
// ffmpeg's banner and input description; its last line is indented.
const QString Header = QStringLiteral("ffmpeg version 5.1\n  built with gcc 12\n"
                                      "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'in.mp4':\n"
                                      "  Duration: 00:00:02.00, start: 0.000000\n");
} // namespace

// The reason for a failure picked from the log of an ffmpeg run, as the
// runner keeps it.
class TestFFmpegFailureReason : public QObject
{
    Q_OBJECT
private slots:
    void reason_data();
    void reason();
    void fileError_data();
    void fileError();
};

void TestFFmpegFailureReason::reason_data()
{
    // The expected lists drop status lines ended by a bare carriage return, the closing "video:"
    // summary, "Conversion failed!" and the runner's own line.
    QTest::addColumn<QString>("log");
    // The picked lines in log order, trimmed of surrounding spaces, as the Duration line in
    // "unknown option" shows.
    QTest::addColumn<QStringList>("reason");

    // Failed while encoding: the cause comes first, its consequences after.
    QTest::newRow("broken watermark")
        << CommandLine + Header +
            "Stream mapping:\n  Stream #0:0 -> #0:0 (h264 (native) -> vp8 (libvpx))\n"
            "Press [q] to stop, [?] for help\n"
            "[png @ 0x5] chunk too big\n"
            "[Parsed_movie_3 @ 0x5] Empty pixel format list\n"
            "Error reinitializing filters!\n"
            "Failed to inject frame into filter network: Invalid argument\n"
            "Error while processing the decoded data for stream #0:0\n"
            "Error closing something\n"
            "Conversion failed!\n" +
            OwnLine + "\n"
        << QStringList {"[png @ 0x5] chunk too big",
                        "[Parsed_movie_3 @ 0x5] Empty pixel format list",
                        "Error reinitializing filters!",
                        "Failed to inject frame into filter network: Invalid argument",
                        "Error while processing the decoded data for stream #0:0",
                        "Error closing something"};
    // Status lines ended by carriage returns come between the messages.
    QTest::newRow("failure amid status lines") << CommandLine + Header +
            "Press [q] to stop, [?] for help\n"
            "frame=   10 fps=0.0 q=0.0 size=       0kB time=00:00:00.40 bitrate=N/A\r"
            "[libvpx @ 0x7] Failed to encode frame: Out of memory\r\n"
            "frame=   11 fps=0.0 q=0.0 size=       0kB time=00:00:00.44 bitrate=N/A\r"
            "video:0kB audio:0kB subtitle:0kB other streams:0kB\n"
            "Conversion failed!\n" +
            OwnLine + "\n" << QStringList {"[libvpx @ 0x7] Failed to encode frame: Out of memory"};
    // Refused before encoding: the last words say why.
    QTest::newRow("unknown option")
        << CommandLine + Header +
            "Unrecognized option 'qualityx'.\n"
            "Error splitting the argument list: Option not found\n" +
            OwnLine + "\n"
        << QStringList {"Duration: 00:00:02.00, start: 0.000000", "Unrecognized option 'qualityx'.",
                        "Error splitting the argument list: Option not found"};
    // Only the command and the runner's own line are present, so nothing of ffmpeg's remains to
    // give a reason.
    QTest::newRow("a program that printed nothing") << CommandLine + OwnLine + "\n"
                                                    << QStringList();
    // An empty log gives an empty list.
    QTest::newRow("no log at all") << QString() << QStringList();
}

void TestFFmpegFailureReason::reason()
{
    QFETCH(QString, log);
    QFETCH(QStringList, reason);
    // The runner's own line is passed with the log, as the runner keeps both.
    QCOMPARE(ffmpegFailureReason(log, OwnLine), reason);
}

void TestFFmpegFailureReason::fileError_data()
{
    QTest::addColumn<QString>("log");
    // The file the failure concerns; empty when no system error is found.
    QTest::addColumn<QString>("file");
    // The system's error text, without the file name.
    QTest::addColumn<QString>("reason");

    // The output path that fileError passes to ffmpegFileError, reported when the message names no
    // file itself.
    const QString output = QStringLiteral("/tmp/x/out.webm");
    // As ffmpeg 5.1 reports a full disk: the muxer's complaint, then the
    // trailer that could not be written.
    QTest::newRow("full disk") << CommandLine + Header +
            "Press [q] to stop, [?] for help\n"
            "frame=   10 fps=0.0 q=0.0 size=       0kB time=00:00:00.40 bitrate=N/A\r"
            "av_interleaved_write_frame(): No space left on device\n"
            "Error writing trailer of /tmp/x/out.webm: No space left on device\n"
            "Conversion failed!\n" +
            OwnLine +
            "\n" << output << "No space left on device";
    // The trailer's own path wins over the output path passed in.
    QTest::newRow("trailer names the file") << CommandLine + Header +
            "Error writing trailer of /tmp/x/other.webm: No space left on "
            "device\n" +
            OwnLine + "\n"
                                            << "/tmp/x/other.webm"
                                            << "No space left on device";
    // A path containing a space before the colon is kept whole.
    QTest::newRow("missing input")
        << CommandLine + "/srv/my videos/in.mp4: No such file or directory\n" + OwnLine + "\n"
        << "/srv/my videos/in.mp4"
        << "No such file or directory";
    // The packet error names no file, so the output passed in is reported.
    QTest::newRow("file size limit") << CommandLine + Header + "Press [q] to stop, [?] for help\n" +
            "[ogg @ 0x5] Error writing packet: File too large\r\n" + OwnLine +
            "\n" << output << "File too large";
    // ffmpeg's own complaints are not the system's.
    QTest::newRow("invalid argument") << CommandLine + Header +
            "Failed to inject frame into filter network: Invalid argument\n" + OwnLine +
            "\n" << QString() << QString();
    // An empty log gives an empty file and reason.
    QTest::newRow("no log at all") << QString() << QString() << QString();
}

void TestFFmpegFailureReason::fileError()
{
    QFETCH(QString, log);
    QFETCH(QString, file);
    QFETCH(QString, reason);
    // The second argument is the output path, used when the log names no file.
    const FFmpegFileError error = ffmpegFileError(log, QStringLiteral("/tmp/x/out.webm"));
    QCOMPARE(error.reason, reason);
    QCOMPARE(error.file, file);
}

QTEST_APPLESS_MAIN(TestFFmpegFailureReason)
#include "tst_ffmpegfailurereason.moc"
