// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clicommand.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {
// Converts the text to the locale's 8-bit encoding and flushes after every line, so lines written
// to standard output and standard error keep their order when both go to the same terminal or
// pipe.
void writeLine(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// Prints the message and then the whole help text to standard error, sets exitCode to ExitUsage
// (2) and tells the caller to stop.
ParseOutcome usageError(const QCommandLineParser& parser, const QString& message, int& exitCode)
{
    printError(message);
    printError(parser.helpText());
    exitCode = ExitUsage;
    return ParseOutcome::Exit;
}
} // namespace

void printError(const QString& text)
{
    writeLine(stderr, text);
}

void printOutput(const QString& text)
{
    writeLine(stdout, text);
}

ParseOutcome parseCommandLine(QCommandLineParser& parser, const QStringList& arguments,
                              int minimumPositionals, int& exitCode, int maximumPositionals)
{
    // The help option is added before parse() so that parse() accepts --help and isSet() can then
    // find it.
    const QCommandLineOption help = parser.addHelpOption();
    if (!parser.parse(arguments))
        return usageError(parser, parser.errorText(), exitCode);
    if (parser.isSet(help)) {
        // Help that was asked for is normal output, so it goes to standard output rather than
        // through printError, and it counts as success.
        std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
        exitCode = ExitSuccess;
        return ParseOutcome::Exit;
    }
    const int positionals = parser.positionalArguments().size();
    if (positionals < minimumPositionals)
        return usageError(parser, QStringLiteral("Missing arguments."), exitCode);
    // A negative maximum, the default -1, means no upper bound. For example, a maximum of 1 with 2
    // positional arguments gives "Too many arguments."
    if (maximumPositionals >= 0 && positionals > maximumPositionals)
        return usageError(parser, QStringLiteral("Too many arguments."), exitCode);
    return ParseOutcome::Proceed;
}
