// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

// One run of tovalumen-cli as a user makes it.
struct CliRun
{
    int exitCode = -1; // -1 when it crashed or did not end within a minute
    QString out;
    QString err;
};

// The tovalumen-cli program of the build, for tests that drive it themselves.
QString cliProgram();

// Runs in `workingDirectory`, or in the test's own when that is empty.
CliRun runCli(const QStringList& arguments,
              const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
              const QString& workingDirectory = QString());

// Runs as runCli does and sends the signal (SIGINT, SIGTERM) as soon as
// `ready` says so, as a user pressing Ctrl-C would; `ready` is asked every
// few milliseconds for up to half a minute. The program's exit code is -1
// when the signal was never sent.
CliRun runCliInterrupted(const QStringList& arguments, const QProcessEnvironment& environment,
                         int signalNumber, const std::function<bool()>& ready);
