// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "filetree.h"
#include "ftp/qftp.h"
#include "ftpserverfixture.h"
#include "ftpsignallog.h"
#include "proftpdfixture.h"
#include "randombytes.h"
#include "temporaryfolder.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <memory>

namespace {
// The lines a server logged after the first `skip` ones.
QStringList linesAfter(const FtpServerFixture& server, int skip)
{
    // Fixtures live for the whole run and their logs keep growing; each test counts lines first
    // and keeps only those after.
    return server.commands().mid(skip);
}

// True when a USER or PASS command reached the server, used to prove that no credentials leave the
// client once TLS fails.
bool sentCredentials(const QStringList& lines)
{
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("USER")) || line.startsWith(QLatin1String("PASS")))
            return true;
    }
    return false;
}
} // namespace

// Explicit FTP over TLS against real servers: pyftpdlib speaking only TLS
// with a self-signed certificate and refusing data connections that do not
// resume the control connection's session, a plain pyftpdlib, and proftpd
// with TLS 1.3 required.
class TestFtpTls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void uploads_data();
    void uploads();
    void untrustedCertificate_data();
    void untrustedCertificate();
    void plainServer_data();
    void plainServer();
    void serverRefusesDataWithoutSessionReuse();
    void proftpdTls13_data();
    void proftpdTls13();

private:
    // Servers are members so that initTestCase starts them once and every test shares them.
    FtpServerFixture m_tls;
    FtpServerFixture m_plain;
    // proftpd is started only by proftpdTls13, the first time it runs.
    ProftpdFixture m_proftpd;
};

void TestFtpTls::initTestCase()
{
    // TLS must be switched on before the server starts.
    m_tls.setTls(true);
    QVERIFY2(m_tls.start(), qPrintable(m_tls.errorString()));
    QVERIFY2(m_plain.start(), qPrintable(m_plain.errorString()));
    // The data functions and the untrusted-certificate checks rely on this fingerprint, so it must
    // not be empty.
    QVERIFY(!m_tls.certificateFingerprint().isEmpty());
}

void TestFtpTls::uploads_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("trusted");

    // Data functions run after initTestCase, so the server's fingerprint is already known here.
    const QString fingerprint = m_tls.certificateFingerprint();
    QTest::newRow("empty bytes") << false << 0 << fingerprint;
    QTest::newRow("20000 bytes") << false << 20000 << fingerprint;
    // 3 << 20 = 3145728 bytes, sent from a file rather than from memory.
    QTest::newRow("3 MB file") << true << (3 << 20) << fingerprint;
    // The same fingerprint in another spelling must be trusted as well.
    QTest::newRow("fingerprint without colons, lower case")
        << true << 70000 << fingerprint.toLower().remove(QLatin1Char(':'));
}

void TestFtpTls::uploads()
{
    QFETCH(bool, fromFile);
    QFETCH(int, size);
    QFETCH(QString, trusted);

    // The size doubles as seed, so each row's content can be made again.
    const QByteArray content = randomBytes(size, static_cast<quint32>(size));
    TemporaryFolder local;
    QFile file(local.writeFile(QStringLiteral("source.bin"), content));
    const int before = m_tls.commands().size();
    QFtp ftp;
    ftp.setEncryption(QFtp::RequireTls, trusted);
    FtpSignalLog log(&ftp);
    ftp.connectToHost(m_tls.host(), m_tls.port());
    ftp.login(m_tls.user(), m_tls.password());
    // Two uploads on one connection: each data connection resumes the session.
    const QString first = QStringLiteral("/tls-%1-a.bin").arg(size);
    const QString second = QStringLiteral("/tls-%1-b.bin").arg(size);
    if (fromFile) {
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The first upload reads a QIODevice or a byte array by row; the second always sends
        // bytes.
        ftp.put(&file, first);
    } else {
        ftp.put(content, first);
    }
    ftp.put(content, second);
    ftp.close();
    // The commands run in the order they were issued; the test waits until all have finished, then
    // checks the last one.
    QVERIFY(log.waitForDone());
    QVERIFY2(!log.lastDoneError, qPrintable(ftp.errorString()));

    // Sizes are compared first so a failure shows lengths rather than two large byte dumps.
    QCOMPARE(fileContents(m_tls.localPath(first)).size(), content.size());
    QVERIFY(fileContents(m_tls.localPath(first)) == content);
    QCOMPARE(fileContents(m_tls.localPath(second)).size(), content.size());
    QVERIFY(fileContents(m_tls.localPath(second)) == content);
    const QStringList lines = linesAfter(m_tls, before);
    // No refused data line means every data connection resumed the control connection's TLS
    // session.
    QVERIFY(!lines.contains(FtpServerFixture::refusedDataLine()));
    // Secured before the password goes out.
    QCOMPARE(lines.mid(0, 5),
             QStringList({QStringLiteral("AUTH TLS"), QStringLiteral("PBSZ 0"),
                          QStringLiteral("PROT P"), QStringLiteral("USER ") + m_tls.user(),
                          QStringLiteral("PASS ") + m_tls.password()}));
}

void TestFtpTls::untrustedCertificate_data()
{
    QTest::addColumn<QFtp::Encryption>("encryption");
    QTest::addColumn<QString>("trusted");

    QTest::newRow("required, none trusted") << QFtp::RequireTls << QString();
    // 64 hex digits in the right form but not the server's, so only the value is wrong.
    QTest::newRow("required, another trusted") << QFtp::RequireTls << QString(64, QLatin1Char('A'));
    // Offered TLS with a bad certificate must not fall back to clear text.
    QTest::newRow("when offered, none trusted") << QFtp::TlsWhenOffered << QString();
}

void TestFtpTls::untrustedCertificate()
{
    QFETCH(QFtp::Encryption, encryption);
    QFETCH(QString, trusted);

    const int before = m_tls.commands().size();
    QFtp ftp;
    ftp.setEncryption(encryption, trusted);
    FtpSignalLog log(&ftp);
    // The id of the connect command is kept to check that the failure is reported on it.
    const int connect = ftp.connectToHost(m_tls.host(), m_tls.port());
    ftp.login(m_tls.user(), m_tls.password());
    QVERIFY(log.waitForDone());

    QVERIFY(log.lastDoneError);
    // The failure belongs to the connect command, before login could run.
    QVERIFY(log.events.contains(QStringLiteral("commandFinished(%1, true)").arg(connect)));
    QCOMPARE(ftp.error(), QFtp::SecurityError);
    QCOMPARE(ftp.state(), QFtp::Unconnected);
    // The rejected fingerprint is kept so that it can be shown and trusted later; the error text
    // carries it too.
    QCOMPARE(ftp.untrustedCertificate(), m_tls.certificateFingerprint());
    QVERIFY2(ftp.errorString().startsWith(QStringLiteral("Connecting to host failed:\n")),
             qPrintable(ftp.errorString()));
    QVERIFY2(ftp.errorString().contains(m_tls.certificateFingerprint()),
             qPrintable(ftp.errorString()));
    // The server never saw USER or PASS.
    QVERIFY(!sentCredentials(linesAfter(m_tls, before)));
}

void TestFtpTls::plainServer_data()
{
    QTest::addColumn<QFtp::Encryption>("encryption");
    QTest::addColumn<bool>("uploaded");

    QTest::newRow("TLS required: refused before anything is sent") << QFtp::RequireTls << false;
    QTest::newRow("TLS when offered: plain upload") << QFtp::TlsWhenOffered << true;
    QTest::newRow("plain FTP: no AUTH at all") << QFtp::PlainFtp << true;
}

void TestFtpTls::plainServer()
{
    QFETCH(QFtp::Encryption, encryption);
    QFETCH(bool, uploaded);

    const int before = m_plain.commands().size();
    // The name carries the encryption mode, so the rows write different files.
    const QString name = QStringLiteral("/plain-%1.txt").arg(int(encryption));
    QFtp ftp;
    ftp.setEncryption(encryption);
    FtpSignalLog log(&ftp);
    ftp.connectToHost(m_plain.host(), m_plain.port());
    ftp.login(m_plain.user(), m_plain.password());
    ftp.put(QByteArray("in clear"), name);
    QVERIFY(log.waitForDone());

    const QStringList lines = linesAfter(m_plain, before);
    // AUTH TLS is tried in every mode but plain FTP.
    QCOMPARE(lines.contains(QStringLiteral("AUTH TLS")), encryption != QFtp::PlainFtp);
    QCOMPARE(sentCredentials(lines), uploaded);
    QCOMPARE(QFile::exists(m_plain.localPath(name)), uploaded);
    // The run ends in error exactly when nothing was uploaded.
    QCOMPARE(log.lastDoneError, !uploaded);
    if (!uploaded) {
        QCOMPARE(ftp.error(), QFtp::SecurityError);
        QVERIFY2(ftp.errorString().contains(QStringLiteral("does not offer TLS")),
                 qPrintable(ftp.errorString()));
        // No certificate was ever seen, since the plain server never offered TLS.
        QVERIFY(ftp.untrustedCertificate().isEmpty());
    }
}

void TestFtpTls::serverRefusesDataWithoutSessionReuse()
{
    // Proves that the server's check is real, so that the uploads above
    // prove the reuse: curl, told to keep no TLS sessions, is refused.
    TemporaryFolder local;
    // A file of 5000 bytes to upload.
    const QString source = local.writeFile(QStringLiteral("curl.bin"), QByteArray(5000, 'c'));
    QProcess curl;
    curl.setProcessChannelMode(QProcess::MergedChannels);
    // --ssl-reqd demands TLS, --insecure accepts the self-signed certificate, and --no-sessionid
    // keeps curl from resuming the TLS session on the data connection.
    curl.start(QStringLiteral("curl"),
               {QStringLiteral("--silent"), QStringLiteral("--show-error"),
                // Refused, curl may wait for a transfer that never comes.
                QStringLiteral("--max-time"), QStringLiteral("10"), QStringLiteral("--ssl-reqd"),
                QStringLiteral("--no-sessionid"), QStringLiteral("--insecure"),
                QStringLiteral("--user"), m_tls.user() + QLatin1Char(':') + m_tls.password(),
                QStringLiteral("-T"), source,
                QStringLiteral("ftp://127.0.0.1:%1/curl.bin").arg(m_tls.port())});
    QVERIFY(curl.waitForFinished(60000));
    // curl must fail; its merged output is the failure message.
    QVERIFY2(curl.exitCode() != 0, curl.readAll().constData());
    // The failure must be the server refusing the data connection, not some other error.
    QVERIFY(m_tls.commands().contains(FtpServerFixture::refusedDataLine()));
    // The refused upload stored no file.
    QVERIFY(!QFile::exists(m_tls.localPath(QStringLiteral("/curl.bin"))));
}

void TestFtpTls::proftpdTls13_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("fromFile");

    // An empty file, twenty files on one connection, and one 3145728-byte file read from disk.
    QTest::newRow("empty") << 1 << 0 << false;
    QTest::newRow("20 files of 1 KB") << 20 << 1024 << false;
    QTest::newRow("3 MB file") << 1 << (3 << 20) << true;
}

void TestFtpTls::proftpdTls13()
{
    QFETCH(int, files);
    QFETCH(int, size);
    QFETCH(bool, fromFile);

    // The data connections close as soon as the data are out: proftpd
    // sends no session ticket on them, and must still get every byte.
    if (!m_proftpd.isRunning())
        QVERIFY2(m_proftpd.start(), qPrintable(m_proftpd.errorString()));
    // The data tag, spaces replaced by dashes, keeps each row's file names apart.
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    TemporaryFolder local;
    QList<QByteArray> contents;
    // shared_ptr keeps each QFile at one address while the list grows, until the queued uploads
    // have read it.
    QList<std::shared_ptr<QFile>> sources;
    QFtp ftp;
    ftp.setEncryption(QFtp::RequireTls, m_proftpd.certificateFingerprint());
    FtpSignalLog log(&ftp);
    ftp.connectToHost(m_proftpd.host(), m_proftpd.port());
    ftp.login(m_proftpd.user(), m_proftpd.password());
    for (int i = 0; i < files; ++i) {
        // Each file is one byte longer than the one before, with its index as seed, so no two
        // files are alike.
        contents << randomBytes(size + i, static_cast<quint32>(i));
        // The upload uses the server's path, while the check below reads the same file through
        // localPath.
        const QString name = m_proftpd.serverPath(QStringLiteral("/%1-%2.bin").arg(tag).arg(i));
        if (fromFile) {
            sources << std::make_shared<QFile>(
                local.writeFile(QStringLiteral("%1.bin").arg(i), contents.last()));
            QVERIFY(sources.last()->open(QIODevice::ReadOnly));
            ftp.put(sources.last().get(), name);
        } else {
            ftp.put(contents.last(), name);
        }
    }
    ftp.close();
    QVERIFY(log.waitForDone());
    QVERIFY2(!log.lastDoneError, qPrintable(ftp.errorString()));
    // Every file must arrive whole, byte for byte.
    for (int i = 0; i < files; ++i) {
        const QByteArray stored =
            fileContents(m_proftpd.localPath(QStringLiteral("/%1-%2.bin").arg(tag).arg(i)));
        QCOMPARE(stored.size(), contents.at(i).size());
        QVERIFY(stored == contents.at(i));
    }
}

// No GUI is needed: QTEST_GUILESS_MAIN gives the sockets and processes a QCoreApplication event
// loop.
QTEST_GUILESS_MAIN(TestFtpTls)
#include "tst_ftptls.moc"
