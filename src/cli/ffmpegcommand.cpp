// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ffmpegcommand.h"

#include "clicommand.h"
#include "encoding/ffmpegencoder.h"
#include "progressprinter.h"
#include "util/miscutils.h"

#include <QCommandLineParser>
#include <QEventLoop>

namespace {
// Builds the status line. For example, current 30 and total 60 give "50% (30/60 s)".
QString progressText(qint64 current, qint64 total)
{
    // The percentage is capped at 100, so 65 of 60 shows 100%. A total of 0 or less shows "?"
    // instead of dividing.
    const QString percent = total > 0
        ? QString::number(std::min<qint64>(100, current * 100 / total))
        : QStringLiteral("?");
    return QStringLiteral("%1% (%2/%3 s)").arg(percent).arg(current).arg(total);
}
} // namespace

int runFFmpegCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Runs the program's ffmpeg on the given arguments, writing OUTPUT."));
    const QCommandLineOption noThreads(
        QStringLiteral("no-threads"),
        QStringLiteral("Do not add -threads for VP8 (libvpx) video."));
    parser.addOption(noThreads);
    parser.addPositionalArgument(QStringLiteral("OUTPUT"), QStringLiteral("The file to write."));
    parser.addPositionalArgument(QStringLiteral("ARG"),
                                 QStringLiteral("ffmpeg arguments, after a \"--\"."),
                                 QStringLiteral("-- ARG..."));
    int exitCode = ExitSuccess;
    // Only OUTPUT is required; the ffmpeg arguments may be left out.
    if (parseCommandLine(parser, arguments, 1, exitCode) == ParseOutcome::Exit)
        return exitCode;

    // After "--", QCommandLineParser treats everything as positional, so ffmpeg options such as -i
    // are not read as this command's options. The first positional is OUTPUT and is taken off; the
    // rest are the ffmpeg arguments.
    QStringList ffmpegArguments = parser.positionalArguments();
    const QString output = ffmpegArguments.takeFirst();
    // Each ffmpeg argument goes through quotedString before it reaches the encoder; the output
    // path does not.
    for (QString& argument : ffmpegArguments)
        argument = quotedString(argument);

    FFmpegEncoder encoder(ffmpegArguments, output);
    // As the option text says, --no-threads clears multiThreaded so that -threads is not added for
    // VP8.
    encoder.multiThreaded = !parser.isSet(noThreads);
    ProgressPrinter printer;
    QEventLoop loop;
    QObject::connect(&encoder, &VideoEncoder::progress, [&printer](qint64 current, qint64 total) {
        printer.update(progressText(current, total));
    });
    QObject::connect(&encoder, &VideoEncoder::finished, &loop,
                     [&loop](bool hasError) { loop.exit(hasError ? ExitFailure : ExitSuccess); });
    encoder.start();
    // exec() returns the value given to loop.exit(): ExitFailure when the encoder reported an
    // error, ExitSuccess otherwise.
    exitCode = loop.exec();
    printer.finish();
    if (exitCode != ExitSuccess) {
        printError(encoder.getError());
        // On failure, the path of the encoder's log is printed after the error, so the full ffmpeg
        // output can be read there.
        printError(QStringLiteral("Log: %1").arg(encoder.logFile()));
    }
    return exitCode;
}
