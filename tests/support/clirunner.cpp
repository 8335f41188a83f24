// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clirunner.h"

#include <QElapsedTimer>
#include <QProcess>

#include <csignal>

QString cliProgram()
{
    // The path comes from a macro set at build time.
    return QStringLiteral(TOVALUMEN_CLI);
}

CliRun runCli(const QStringList& arguments, const QProcessEnvironment& environment,
              const QString& workingDirectory)
{
    QProcess cli;
    cli.setProcessEnvironment(environment);
    cli.setWorkingDirectory(workingDirectory);
    cli.start(cliProgram(), arguments);
    CliRun run;
    // A timeout or a crash returns the default run: exit code -1 with empty out and err.
    if (!cli.waitForFinished(60000) || cli.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = cli.exitCode();
    run.out = QString::fromUtf8(cli.readAllStandardOutput());
    run.err = QString::fromUtf8(cli.readAllStandardError());
    return run;
}

CliRun runCliInterrupted(const QStringList& arguments, const QProcessEnvironment& environment,
                         int signalNumber, const std::function<bool()>& ready)
{
    QProcess cli;
    cli.setProcessEnvironment(environment);
    cli.start(cliProgram(), arguments);
    CliRun run;
    if (!cli.waitForStarted(60000))
        return run;
    QElapsedTimer clock;
    clock.start();
    bool sent = false;
    // Polls ready, waiting up to 10 ms for the program to end between polls, until the signal is
    // sent, the program ends or 30 s pass.
    while (!sent && cli.state() == QProcess::Running && clock.elapsed() < 30000) {
        // sent becomes true only when kill succeeds, and that also ends the loop.
        if (ready())
            sent = ::kill(static_cast<pid_t>(cli.processId()), signalNumber) == 0;
        else
            cli.waitForFinished(10);
    }
    if (!cli.waitForFinished(60000) || cli.exitStatus() != QProcess::NormalExit)
        return run;
    // A program that ends normally without the signal having been sent reports -1, so a test can
    // tell it was never interrupted; a program killed by the signal exits abnormally and gets the
    // default run instead.
    run.exitCode = sent ? cli.exitCode() : -1;
    run.out = QString::fromUtf8(cli.readAllStandardOutput());
    run.err = QString::fromUtf8(cli.readAllStandardError());
    return run;
}
