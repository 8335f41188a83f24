// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class QProcess;

// Ids of the running processes whose command line has an argument containing
// the given text (read from /proc).
QList<qint64> processesWithArgument(const QString& text);

// Ids of the running processes whose parent is the given process.
QList<qint64> childProcesses(qint64 parent);

// Whether the process runs (and is not a zombie waiting for its parent).
bool isAlive(qint64 pid);

// A loopback TCP port that was free a moment ago.
quint16 freeLoopbackPort();

// Launches a server on a free loopback port. Another program may take the
// port between the probe and the start, so three ports are tried; `launch`
// gives up at once by failing with a reason in `error`, and `stop` tidies
// after each failed try.
bool launchOnFreePort(const std::function<bool(quint16)>& launch, const std::function<void()>& stop,
                      const QString& error);

// Whether a server on the loopback port sends a first line that starts
// with `prefix` (its greeting) within a few seconds.
bool greetsWith(quint16 port, const QByteArray& prefix);

// A server started in the foreground by a launcher script that printed its
// process id and ends it when its standard input closes: waits until the
// process id (if any) greets on the port, as `greets` tells, or the time
// runs out. Returns the server's process id, 0 when it did not come up.
qint64 waitForDaemon(QProcess& launcher, quint16 port, const std::function<bool(quint16)>& greets,
                     int timeoutMs);

// Ends such a server, its sessions (processes of their own) first, and its
// launcher.
void stopDaemon(qint64 pid, QProcess& launcher);

// The first line a starting process writes on its standard output, trimmed:
// what daemons print once they are ready. Empty when the process ends, or
// the time runs out, first.
QByteArray firstOutputLine(QProcess& process, int timeoutMs);
