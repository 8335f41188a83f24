// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "processes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>

#include <csignal>
#include <unistd.h>

// Linux process helpers for tests that run servers as separate processes, reading state from
// /proc. Process parentage and liveness feed stopDaemon, which signals a daemon's child sessions
// before the daemon, waits for it, then ends its launcher. waitForDaemon expects a launcher whose
// first output line is the server's pid and then polls a greeting callback. launchOnFreePort
// retries with fresh ports when a launch fails.
QList<qint64> processesWithArgument(const QString& text)
{
    QList<qint64> found;
    const QByteArray needle = text.toUtf8();
    // The listing also holds non-numeric entries such as "self"; the number check skips them, and
    // a process that ends before its file opens is skipped too.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        // cmdline holds the arguments separated by NUL bytes; the break adds each pid once even
        // when several arguments match.
        const QList<QByteArray> arguments = cmdline.readAll().split('\0');
        for (const QByteArray& argument : arguments) {
            if (argument.contains(needle)) {
                found.append(pid);
                break;
            }
        }
    }
    return found;
}

QList<qint64> childProcesses(qint64 parent)
{
    QList<qint64> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!isPid || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces and ")".
        const QByteArray line = stat.readAll();
        // Everything after the last ")" is "state ppid ...", so +2 skips ") " and field 1 is the
        // parent; "42 (a) b) S 7 ..." gives "S 7 ..." and parent 7.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toLongLong() == parent)
            found.append(pid);
    }
    return found;
}

QByteArray firstOutputLine(QProcess& process, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // Waits only for the time left, and stops early once the process has exited; readLine then
    // returns whatever is buffered, which may be nothing.
    while (!process.canReadLine() && clock.elapsed() < timeoutMs &&
           process.state() != QProcess::NotRunning)
        process.waitForReadyRead(timeoutMs - static_cast<int>(clock.elapsed()));
    return process.readLine().trimmed();
}

bool isAlive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The state character follows ") "; a zombie ("Z") or a missing stat file counts as not alive.
    return line.mid(line.lastIndexOf(')') + 2, 1) != "Z";
}

quint16 freeLoopbackPort()
{
    QTcpServer probe;
    // The OS picks the port, and the listener closes on return, which frees it; 0 means listening
    // failed.
    return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}

qint64 waitForDaemon(QProcess& launcher, quint16 port, const std::function<bool(quint16)>& greets,
                     int timeoutMs)
{
    if (!launcher.waitForStarted(timeoutMs))
        return 0;
    QElapsedTimer clock;
    clock.start();
    // The loop also ends when a whole second passes without output, since waitForReadyRead then
    // returns false.
    while (!launcher.canReadLine() && clock.elapsed() < timeoutMs &&
           launcher.waitForReadyRead(1000)) { }
    // A missing or non-numeric line gives 0, so the poll below is skipped and 0 is returned.
    const qint64 pid = launcher.readLine().trimmed().toLongLong();
    // Polls every 100 ms until the server greets, the time runs out, or the process dies.
    while (pid > 0 && clock.elapsed() < timeoutMs && isAlive(pid)) {
        if (greets(port))
            return pid;
        usleep(100000);
    }
    return 0;
}

void stopDaemon(qint64 pid, QProcess& launcher)
{
    if (pid > 0) {
        // Children are signalled first: once the parent is gone they are reparented, and
        // childProcesses would no longer find them.
        for (const qint64 session : childProcesses(pid))
            kill(static_cast<pid_t>(session), SIGTERM);
        kill(static_cast<pid_t>(pid), SIGTERM);
        QElapsedTimer clock;
        clock.start();
        // Waits at most 5 s in 20 ms steps, then goes on whether or not the process has ended.
        while (isAlive(pid) && clock.elapsed() < 5000)
            usleep(20000);
    }
    if (launcher.state() != QProcess::NotRunning) {
        // Closing standard input lets the launcher finish on its own; it is killed only if it has
        // not ended within 5 s.
        launcher.closeWriteChannel();
        if (!launcher.waitForFinished(5000)) {
            launcher.kill();
            launcher.waitForFinished(5000);
        }
    }
}

bool launchOnFreePort(const std::function<bool(quint16)>& launch, const std::function<void()>& stop,
                      const QString& error)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const quint16 port = freeLoopbackPort();
        // Port 0 skips the launch, but stop() still runs before the next try.
        if (port != 0 && launch(port))
            return true;
        stop();
        // The caller passes the same string its launch callback fills, so a reason set by launch
        // stops the retries at once.
        if (!error.isEmpty())
            return false;
    }
    return false;
}

bool greetsWith(quint16 port, const QByteArray& prefix)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(1000))
        return false;
    // Waits in steps of up to 3 s until a whole line arrives; if none does, the partial or empty
    // data read fails the prefix test.
    while (!socket.canReadLine() && socket.waitForReadyRead(3000)) { }
    return socket.readLine().startsWith(prefix);
}
