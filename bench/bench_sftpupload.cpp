// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "benchfiles.h"
#include "benchstats.h"
#include "publish/sftpfilemanager.h"
#include "sshdfixture.h"
#include "temporaryfolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <vector>

// Uploads a 300 MB file to a loopback OpenSSH server (the test fixture's
// sshd, key login) with our SFTP target, with OpenSSH's sftp and with its
// scp, one after the other in each round. Each round's ratio compares runs
// made seconds apart, which keeps the load of a busy machine out of it; the
// median of the rounds is the result. All three include connecting and
// logging in; ours also writes under a temporary name and renames.
namespace {
// 300 MiB, that is 314,572,800 bytes; arrived() checks each upload against exactly this size, and
// the MB/s lines divide it by 1e6, giving 314.6 MB.
const qint64 FILE_SIZE = 300LL * 1024 * 1024;
const int ROUNDS = 3;

// Returns the wall time in seconds, or -1 when putfile fails; the clock starts before the target
// is constructed, so its setup is timed with the transfer.
double uploadWithTarget(const SshdFixture& sshd, const QString& path, const QString& remote)
{
    SftpServer server;
    server.host = sshd.host();
    server.port = sshd.port();
    server.user = sshd.user();
    server.sshFolder = sshd.sshFolder();
    QElapsedTimer clock;
    clock.start();
    SftpFileManager target(server);
    if (!target.putfile(remote, path)) {
        std::fprintf(stderr, "SftpFileManager: %s\n", qPrintable(target.errorString()));
        return -1;
    }
    return clock.nsecsElapsed() / 1e9;
}

// Options shared by sftp and scp: the fixture's private key and known_hosts file, BatchMode so a
// failed login exits instead of prompting, and -P for the fixture's port.
QStringList sshOptions(const SshdFixture& sshd)
{
    return {QStringLiteral("-q"),
            QStringLiteral("-i"),
            sshd.sshFolder() + QLatin1String("/id_ed25519"),
            QStringLiteral("-o"),
            QStringLiteral("UserKnownHostsFile=") + sshd.sshFolder() +
                QLatin1String("/known_hosts"),
            QStringLiteral("-o"),
            QStringLiteral("BatchMode=yes"),
            QStringLiteral("-P"),
            QString::number(sshd.port())};
}

// Returns seconds, or -1 when the program runs past 600000 ms (ten minutes), crashes or exits
// non-zero; its output goes straight to this process's console.
double run(const QString& program, const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    // sftp gets its batch of commands here, on standard input; closing the channel afterwards ends
    // the batch, so sftp quits once the put is done.
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
        return -1;
    }
    return clock.nsecsElapsed() / 1e9;
}

bool arrived(const SshdFixture& sshd, const QString& name)
{
    // Only the size is compared, so an upload that stopped partway fails the round.
    return QFileInfo(sshd.localPath(name)).size() == FILE_SIZE;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // Without an agent socket, sftp and scp cannot use agent keys and log in only with the key
    // passed by -i, the same key the fixture gives our target.
    qunsetenv("SSH_AUTH_SOCK");
    if (!SshdFixture::canRun()) {
        std::fprintf(stderr, "The SSH server of the benchmark needs root\n");
        return 1;
    }
    SshdFixture sshd;
    TemporaryFolder folder;
    const QString path = randomFile(folder, FILE_SIZE);
    if (!sshd.start() || !sshd.trustHostKey(false) || path.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(sshd.errorString()));
        return 1;
    }
    // "user@host:" alone; scp gets the remote path appended to it, while sftp takes the path from
    // its put command.
    const QString destination = QStringLiteral("%1@%2:").arg(sshd.user(), sshd.host());
    std::vector<double> ours, sftps, scps, sftpRatios, scpRatios;
    for (int round = 0; round < ROUNDS; ++round) {
        const double mine =
            uploadWithTarget(sshd, path, sshd.serverPath(QStringLiteral("/ours.bin")));
        const double sftp =
            run(QStringLiteral("sftp"),
                sshOptions(sshd) << QStringLiteral("-b") << QStringLiteral("-") << destination,
                QStringLiteral("put %1 %2\n")
                    .arg(path, sshd.serverPath(QStringLiteral("/sftp.bin")))
                    .toUtf8());
        const double scp = run(
            QStringLiteral("scp"),
            sshOptions(sshd) << path << destination + sshd.serverPath(QStringLiteral("/scp.bin")));
        // Any failure ends the benchmark with exit code 1 and prints no summary.
        if (mine < 0 || sftp < 0 || scp < 0 || !arrived(sshd, QStringLiteral("/ours.bin")) ||
            !arrived(sshd, QStringLiteral("/sftp.bin")) ||
            !arrived(sshd, QStringLiteral("/scp.bin")))
            return 1;
        std::printf("round %d: ours %.3f s, sftp %.3f s, scp %.3f s\n", round + 1, mine, sftp, scp);
        ours.push_back(mine);
        sftps.push_back(sftp);
        scps.push_back(scp);
        // Time ratios, other over ours, equal our throughput over theirs: sftp in 4.0 s against
        // ours in 5.0 s gives 0.80, exactly the goal.
        sftpRatios.push_back(sftp / mine);
        scpRatios.push_back(scp / mine);
    }
    const double megabytes = FILE_SIZE / 1e6;
    std::printf("SFTP target, fastest round: %.1f MB/s\n", megabytes / best(ours));
    std::printf("OpenSSH sftp, fastest round: %.1f MB/s\n", megabytes / best(sftps));
    std::printf("OpenSSH scp, fastest round: %.1f MB/s\n", megabytes / best(scps));
    std::printf("throughput ratio ours/sftp, median of the rounds: %.2f (goal: at least 0.80)\n",
                median(sftpRatios));
    std::printf("throughput ratio ours/scp, median of the rounds: %.2f (goal: at least 0.80)\n",
                median(scpRatios));
    return 0;
}
