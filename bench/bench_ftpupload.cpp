// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "benchfiles.h"
#include "benchstats.h"
#include "ftp/qftp.h"
#include "ftpserverfixture.h"
#include "proftpdfixture.h"
#include "publish/ftpfilemanager.h"
#include "temporaryfolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include <cstdio>
#include <vector>

// Uploads a 300 MB file to a loopback pyftpdlib with our client and with
// curl -T, one after the other in each round. Each round's ratio compares
// runs made seconds apart, which keeps the load of a busy machine out of it
// better than comparing the fastest runs; the median ratio is the result.
// Both include connecting, logging in and quitting.
//
// Each round also uploads with our client over TLS (AUTH TLS, PROT P, the
// data connection resuming the session) to a second pyftpdlib that speaks
// TLS only: the median of TLS/plain per round is the cost of encryption, and
// curl over TLS to the same server tells how much of it is the server's.
//
// Then many small files over TLS 1.3: 20 files of 1 KB to proftpd (TLS
// required, data connections resuming the session), stored as the upload
// command stores them (temporary name, size check, rename), against lftp's
// mput of the same files in the same round. Each costs a data connection
// with its handshake, so that any wait at the end of one adds up.
namespace {
const qint64 FILE_SIZE = 300LL * 1024 * 1024;
const int ROUNDS = 5;
const int SMALL_FILES = 20;
const int SMALL_FILE_SIZE = 1024;

// Seconds for one upload with our client, or a negative number on failure.
double uploadWithQFtp(const FtpServerFixture& server, const QString& path,
                      QFtp::Encryption encryption = QFtp::PlainFtp)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QElapsedTimer clock;
    clock.start();
    QFtp ftp;
    ftp.setEncryption(encryption, server.certificateFingerprint());
    QEventLoop loop;
    QObject::connect(&ftp, &QFtp::done, &loop, [&loop](bool error) { loop.exit(error ? 1 : 0); });
    ftp.connectToHost(server.host(), server.port());
    ftp.login(server.user(), server.password());
    ftp.put(&file, QStringLiteral("qftp.bin"));
    ftp.close();
    if (loop.exec() != 0) {
        std::fprintf(stderr, "QFtp: %s\n", qPrintable(ftp.errorString()));
        return -1;
    }
    return clock.nsecsElapsed() / 1e9;
}

double uploadWithCurl(const FtpServerFixture& server, const QString& path, bool tls = false)
{
    QProcess curl;
    curl.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    QStringList arguments {
        QStringLiteral("-sS"),
        QStringLiteral("--user"),
        server.user() + QLatin1Char(':') + server.password(),
        QStringLiteral("-T"),
        path,
        QStringLiteral("ftp://%1:%2/curl.bin").arg(server.host()).arg(server.port())};
    // The test server's certificate is self-signed.
    if (tls)
        arguments << QStringLiteral("--ssl-reqd") << QStringLiteral("--insecure");
    curl.start(QStringLiteral("curl"), arguments);
    if (!curl.waitForFinished(600000) || curl.exitStatus() != QProcess::NormalExit ||
        curl.exitCode() != 0) {
        std::fprintf(stderr, "curl failed: %s\n", qPrintable(curl.errorString()));
        return -1;
    }
    return clock.nsecsElapsed() / 1e9;
}

bool arrived(const FtpServerFixture& server, const QString& name)
{
    return QFileInfo(server.localPath(name)).size() == FILE_SIZE;
}

QStringList makeSmallFiles(const TemporaryFolder& folder)
{
    QStringList paths;
    QRandomGenerator generator(7);
    for (int i = 0; i < SMALL_FILES; ++i) {
        QByteArray content(SMALL_FILE_SIZE, Qt::Uninitialized);
        generator.fillRange(reinterpret_cast<quint32*>(content.data()), content.size() / 4);
        paths << folder.writeFile(QStringLiteral("small/%1.bin").arg(i), content);
    }
    return paths;
}

// Seconds for storing the files into the server folder as `upload` does,
// or a negative number on failure.
double storeWithTarget(const ProftpdFixture& server, const QStringList& files,
                       const QString& folder)
{
    QElapsedTimer clock;
    clock.start();
    QUrl address = server.url();
    address.setPassword(server.password());
    FtpFileManager target(address, QFtp::RequireTls, server.certificateFingerprint());
    if (!target.mkpath(folder)) {
        std::fprintf(stderr, "FtpFileManager: %s\n", qPrintable(target.errorString()));
        return -1;
    }
    for (const QString& file : files) {
        if (!target.putfile(folder + QLatin1Char('/') + QFileInfo(file).fileName(), file)) {
            std::fprintf(stderr, "FtpFileManager: %s\n", qPrintable(target.errorString()));
            return -1;
        }
    }
    return clock.nsecsElapsed() / 1e9;
}

double storeWithLftp(const ProftpdFixture& server, const QStringList& files, const QString& folder)
{
    // TLS required, on the data connections too; the certificate is the
    // test server's own.
    const QString script =
        QStringLiteral("set ftp:ssl-force true; set ftp:ssl-protect-data true; "
                       "set ssl:verify-certificate no; open -u '%1','%2' -p %3 %4; mkdir -p '%5'; "
                       "mput -O '%5' %6")
            .arg(server.user(), server.password())
            .arg(server.port())
            .arg(server.host(), folder, files.join(QLatin1Char(' ')));
    QProcess lftp;
    lftp.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    lftp.start(QStringLiteral("lftp"), {QStringLiteral("-c"), script});
    if (!lftp.waitForFinished(600000) || lftp.exitStatus() != QProcess::NormalExit ||
        lftp.exitCode() != 0) {
        std::fprintf(stderr, "lftp failed: %s\n", qPrintable(lftp.errorString()));
        return -1;
    }
    return clock.nsecsElapsed() / 1e9;
}

bool storedWhole(const ProftpdFixture& server, const QStringList& files, const QString& folder)
{
    for (const QString& file : files) {
        QFile local(file);
        QFile stored(server.localPath(folder + QLatin1Char('/') + QFileInfo(file).fileName()));
        if (!local.open(QIODevice::ReadOnly) || !stored.open(QIODevice::ReadOnly) ||
            local.readAll() != stored.readAll())
            return false;
    }
    return true;
}

// The small files in every round; false when something failed.
bool benchSmallFiles(const TemporaryFolder& folder)
{
    ProftpdFixture server;
    if (!server.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.errorString()));
        return false;
    }
    const QStringList files = makeSmallFiles(folder);
    std::vector<double> ours;
    std::vector<double> lftps;
    std::vector<double> ratios;
    for (int round = 0; round < ROUNDS; ++round) {
        // New folders each round: the server does not overwrite.
        const QString mine = QStringLiteral("/round%1/tovalumen").arg(round);
        const QString theirs = QStringLiteral("/round%1/lftp").arg(round);
        const double target = storeWithTarget(server, files, server.serverPath(mine));
        const double lftp = storeWithLftp(server, files, server.serverPath(theirs));
        if (target < 0 || lftp < 0 || !storedWhole(server, files, mine) ||
            !storedWhole(server, files, theirs))
            return false;
        std::printf("round %d: %d files of %d bytes over TLS 1.3 to proftpd: ours %.3f s, "
                    "lftp %.3f s\n",
                    round + 1, SMALL_FILES, SMALL_FILE_SIZE, target, lftp);
        ours.push_back(target);
        lftps.push_back(lftp);
        ratios.push_back(target / lftp);
    }
    std::printf("small files over TLS 1.3, fastest round: ours %.3f s, lftp %.3f s\n", best(ours),
                best(lftps));
    std::printf("time ratio ours/lftp, median of the rounds: %.2f (goal: at most 2)\n",
                median(ratios));
    return true;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    FtpServerFixture server;
    FtpServerFixture tlsServer;
    tlsServer.setTls(true);
    for (FtpServerFixture* started : {&server, &tlsServer}) {
        if (!started->start()) {
            std::fprintf(stderr, "%s\n", qPrintable(started->errorString()));
            return 1;
        }
    }
    TemporaryFolder folder;
    if (!benchSmallFiles(folder))
        return 1;
    const QString path = randomFile(folder, FILE_SIZE);
    if (path.isEmpty()) {
        std::fprintf(stderr, "Cannot write the test file\n");
        return 1;
    }
    std::vector<double> qftpTimes;
    std::vector<double> curlTimes;
    std::vector<double> tlsTimes;
    std::vector<double> ratios;
    std::vector<double> tlsRatios;
    std::vector<double> tlsCurlRatios;
    for (int round = 0; round < ROUNDS; ++round) {
        const double qftp = uploadWithQFtp(server, path);
        const double curl = uploadWithCurl(server, path);
        const double tls = uploadWithQFtp(tlsServer, path, QFtp::RequireTls);
        const double curlTls = uploadWithCurl(tlsServer, path, true);
        if (qftp < 0 || curl < 0 || tls < 0 || curlTls < 0 ||
            !arrived(server, QStringLiteral("/qftp.bin")) ||
            !arrived(server, QStringLiteral("/curl.bin")) ||
            !arrived(tlsServer, QStringLiteral("/qftp.bin")) ||
            !arrived(tlsServer, QStringLiteral("/curl.bin")))
            return 1;
        std::printf("round %d: QFtp %.3f s, curl %.3f s; over TLS: QFtp %.3f s, curl %.3f s\n",
                    round + 1, qftp, curl, tls, curlTls);
        ratios.push_back(curl / qftp);
        tlsRatios.push_back(qftp / tls);
        tlsCurlRatios.push_back(curlTls / tls);
        qftpTimes.push_back(qftp);
        curlTimes.push_back(curl);
        tlsTimes.push_back(tls);
    }
    const double megabytes = FILE_SIZE / (1024.0 * 1024.0);
    std::printf("QFtp upload, fastest round: %.1f MB/s\n", megabytes / best(qftpTimes));
    std::printf("curl -T upload, fastest round: %.1f MB/s\n", megabytes / best(curlTimes));
    std::printf("throughput ratio QFtp/curl, median of the rounds: %.2f (goal: at least 0.90)\n",
                median(ratios));
    std::printf("QFtp upload over TLS, fastest round: %.1f MB/s\n", megabytes / best(tlsTimes));
    std::printf("throughput ratio TLS/plain (QFtp), median of the rounds: %.2f\n",
                median(tlsRatios));
    std::printf("throughput ratio QFtp/curl over TLS, median of the rounds: %.2f\n",
                median(tlsCurlRatios));
    return 0;
}
