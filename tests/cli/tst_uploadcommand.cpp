// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clirunner.h"
#include "filetree.h"
#include "ftpserverfixture.h"
#include "publish/ftplocationstore.h"
#include "publish/passwordcipher.h"
#include "sshdfixture.h"
#include "temporaryfolder.h"
#include "util/appidentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include <csignal>

// tovalumen-cli upload against a real FTP server.
class TestUploadCommand : public QObject
{
    Q_OBJECT
private slots:
    // Each _data slot fills a table whose rows QTest feeds, one run per row, to the slot of the
    // same name without the suffix.
    void uploadMakesFolders_data();
    void uploadMakesFolders();
    void foldersTakenAsWritten_data();
    void foldersTakenAsWritten();
    void uploadReportsFailure_data();
    void uploadReportsFailure();
    void encryptionChoices_data();
    void encryptionChoices();
    void savedLocation_data();
    void savedLocation();
    void interruptTellsWhatWasStored_data();
    void interruptTellsWhatWasStored();
    void sftp_data();
    void sftp();
    void sftpLocation_data();
    void sftpLocation();

private:
    // Shared by several tests: started on first need and left running, so files and the command
    // log from earlier rows stay on it.
    FtpServerFixture m_ftpServer;
    // Only encryptionChoices uses this one, for rows that want a server offering TLS; setTls is
    // called on it before it is started.
    FtpServerFixture m_tlsServer;
};

void TestUploadCommand::uploadMakesFolders_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("passwordInAddress");

    // Covers a path the server lacks at two levels, a folder already there, and the root with the
    // password carried in the address instead of the environment.
    QTest::newRow("new nested folder") << "/new/deeper folder" << false;
    QTest::newRow("existing folder") << "/existing" << false;
    QTest::newRow("root, password in the address") << "/" << true;
}

// Uploads an empty and a 20000-byte file and checks that both arrive byte for byte, with any
// missing folders made on the way.
void TestUploadCommand::uploadMakesFolders()
{
    QFETCH(QString, folder);
    QFETCH(bool, passwordInAddress);

    // Only the first row starts the shared server; later rows reuse it with whatever the earlier
    // rows stored.
    if (!m_ftpServer.isRunning())
        QVERIFY2(m_ftpServer.start(), qPrintable(m_ftpServer.errorString()));
    // Run in every row; mkpath also returns true when the folder already exists.
    QVERIFY(QDir(m_ftpServer.rootPath()).mkpath(QStringLiteral("existing")));
    TemporaryFolder local;
    // The first word of the row's tag, e.g. "root, password in the address" gives "root,", so each
    // row's files get their own names on the shared server.
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).section(' ', 0, 0);
    // Bytes cycle through 0..252, so a shifted, cut or reordered transfer cannot compare equal.
    QByteArray content(20000, Qt::Uninitialized);
    for (int i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i % 253);
    // The empty file checks that a zero-byte upload still creates the file.
    const QStringList files {local.writeFile(tag + QStringLiteral("-empty.bin"), QByteArray()),
                             local.writeFile(tag + QStringLiteral("-data.bin"), content)};

    QUrl address = m_ftpServer.url();
    address.setPath(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With the password in the URL, TOVALUMEN_FTP_PASSWORD is left out of the environment, so the
    // URL is the only source of the password.
    if (passwordInAddress)
        address.setPassword(m_ftpServer.password());
    else
        environment.insert(QStringLiteral("TOVALUMEN_FTP_PASSWORD"), m_ftpServer.password());
    const CliRun run =
        runCli(QStringList {QStringLiteral("upload")} << files << address.toString(), environment);

    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Maps the folder as seen by FTP clients to the place on disk where the fixture keeps it.
    const QString serverFolder = m_ftpServer.localPath(folder);
    QCOMPARE(QFileInfo(serverFolder + QLatin1Char('/') + tag + QStringLiteral("-empty.bin")).size(),
             qint64(0));
    QFile uploaded(serverFolder + QLatin1Char('/') + tag + QStringLiteral("-data.bin"));
    QVERIFY(uploaded.open(QIODevice::ReadOnly));
    QVERIFY(uploaded.readAll() == content);
    // The per-file progress line on stderr has to reach 100%.
    QVERIFY2(run.err.contains(tag + QStringLiteral("-data.bin: 100%")), qPrintable(run.err));
}

void TestUploadCommand::foldersTakenAsWritten_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("folder");

    // Each row pairs the text typed after the address with the folder expected on disk: # and ?
    // stay part of the path, leading spaces are kept, and %25 and %20 decode to % and a space.
    QTest::newRow("#") << "/videos#2"
                       << "videos#2";
    QTest::newRow("?") << "/site?page=2"
                       << "site?page=2";
    QTest::newRow("leading spaces") << "/ lead/  deeper"
                                    << " lead/  deeper";
    QTest::newRow("percent-encoded") << "/100%25/a%20b"
                                     << "100%/a b";
}

// Appends the typed text to the address string as raw text, so QUrl does not parse or encode it
// before the CLI sees it.
void TestUploadCommand::foldersTakenAsWritten()
{
    QFETCH(QString, typed);
    QFETCH(QString, folder);

    // A fresh server per row, so filesUnder sees only this row's upload.
    FtpServerFixture server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    TemporaryFolder local;
    const QString file = local.writeFile(QStringLiteral("f.bin"), "bytes");
    QUrl address = server.url();
    // Clearing the path makes the address string end after the port, so the typed text follows it
    // directly.
    address.setPath(QString());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TOVALUMEN_FTP_PASSWORD"), server.password());

    // As typed in a shell, quoted.
    const CliRun run = runCli(
        {QStringLiteral("upload"), QStringLiteral("--plain"), file, address.toString() + typed},
        environment);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // filesUnder gives paths relative to the root, e.g. "videos#2/f.bin".
    QCOMPARE(filesUnder(server.rootPath()), QStringList {folder + QStringLiteral("/f.bin")});
}

void TestUploadCommand::uploadReportsFailure_data()
{
    // An empty password means the server's right one, a zero size limit means the shared server
    // without a limit, and every text listed must appear on stderr.
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("missingFile");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<qint64>("fileSizeLimit");
    QTest::addColumn<QStringList>("stderrHas");

    QTest::newRow("wrong password")
        << "wrong" << false << "/" << qint64(0) << QStringList {"Login failed:\n"};
    QTest::newRow("missing file") << "" << true << "/" << qint64(0)
                                  << QStringList {"Cannot read '"};
    // Each row creates a plain file named blocker, so making /blocker/inner has to fail.
    QTest::newRow("file in the way of a folder") << "" << false << "/blocker/inner" << qint64(0)
                                                 << QStringList {"Creating directory failed:\n"};
    // The file and the folder besides the server's words.
    QTest::newRow("full disk") << "" << false << "/full" << qint64(100000)
                               << QStringList {"Storing f.bin in the folder /full failed:\n",
                                               "transfer aborted"};
}

void TestUploadCommand::uploadReportsFailure()
{
    QFETCH(QString, password);
    QFETCH(bool, missingFile);
    QFETCH(QString, folder);
    QFETCH(qint64, fileSizeLimit);
    QFETCH(QStringList, stderrHas);

    // Built in every row, but started only when a limit is set; the limit is set before start.
    FtpServerFixture limited;
    limited.setFileSizeLimit(fileSizeLimit);
    // A nonzero limit selects the fresh limited server; otherwise the shared one is used.
    FtpServerFixture& server = fileSizeLimit ? limited : m_ftpServer;
    if (!server.isRunning())
        QVERIFY2(server.start(), qPrintable(server.errorString()));
    // Writes an empty file at /blocker on whichever server this row uses.
    QFile blocker(server.localPath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TemporaryFolder local;
    // The missing file's path lies in the temporary folder but is never written.
    const QString file = missingFile
        ? local.filePath(QStringLiteral("missing.bin"))
        : local.writeFile(QStringLiteral("f.bin"), QByteArray(300000, 'b'));
    QUrl address = server.url();
    address.setPath(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TOVALUMEN_FTP_PASSWORD"),
                       password.isEmpty() ? server.password() : password);

    const CliRun run = runCli({QStringLiteral("upload"), file, address.toString()}, environment);
    // Every failure in this table ends with exit code 1.
    QCOMPARE(run.exitCode, 1);
    for (const QString& text : stderrHas)
        QVERIFY2(run.err.contains(text), qPrintable(run.err));
    // A failed upload leaves nothing behind.
    QCOMPARE(filesUnder(server.localPath(folder)).filter(QStringLiteral("f.bin")), QStringList());
}

void TestUploadCommand::encryptionChoices_data()
{
    QTest::addColumn<bool>("tlsServer");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrHas");

    // Swapped below for the running server's certificate fingerprint, which is only known once the
    // server has started.
    const QString trusted = QStringLiteral("TRUSTED");
    QTest::newRow("ftps, certificate trusted")
        << true << "ftps" << QStringList {"--trust", trusted} << 0 << "";
    // With the ftp scheme and a server offering TLS, the session is expected to upgrade: the AUTH
    // TLS check at the end requires it.
    QTest::newRow("ftp uses offered TLS")
        << true << "ftp" << QStringList {"--trust", trusted} << 0 << "";
    QTest::newRow("ftps, certificate not trusted")
        << true << "ftps" << QStringList() << 1 << "Its SHA-256 fingerprint is ";
    QTest::newRow("ftps, server without TLS")
        << false << "ftps" << QStringList() << 1 << "does not offer TLS";
    QTest::newRow("plain") << false << "ftp" << QStringList {"--plain"} << 0 << "";
    QTest::newRow("ftp, server without TLS")
        << false << "ftp" << QStringList() << 0
        << "Warning: The server 127.0.0.1 does not offer TLS: the password and the files travel "
           "unencrypted.";
    // Exit code 2 marks rejected arguments; these rows never connect, and the last check expects
    // no AUTH TLS.
    QTest::newRow("plain contradicts ftps")
        << false << "ftps" << QStringList {"--plain"} << 2 << "--plain contradicts";
    QTest::newRow("not a fingerprint")
        << true << "ftps" << QStringList {"--trust", "12:34"} << 2 << "Not a SHA-256 fingerprint";
}

void TestUploadCommand::encryptionChoices()
{
    QFETCH(bool, tlsServer);
    QFETCH(QString, scheme);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, stderrHas);

    // Each fixture is given the same TLS flag in every row, so setTls agrees with how it was first
    // started.
    FtpServerFixture& server = tlsServer ? m_tlsServer : m_ftpServer;
    server.setTls(tlsServer);
    if (!server.isRunning())
        QVERIFY2(server.start(), qPrintable(server.errorString()));
    options.replaceInStrings(QStringLiteral("TRUSTED"), server.certificateFingerprint());
    // The shared servers log commands from earlier rows too, so only the lines after this count
    // belong to this run.
    const int before = server.commands().size();
    TemporaryFolder local;
    // The tag with spaces turned into dashes, e.g. "choice-plain.bin", keeps each row's file apart
    // on the shared servers.
    const QString name =
        QStringLiteral("choice-%1.bin").arg(QTest::currentDataTag()).replace(' ', '-');
    const QByteArray content(30000, 'e');
    const QString file = local.writeFile(name, content);
    QUrl address = server.url();
    address.setScheme(scheme);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TOVALUMEN_FTP_PASSWORD"), server.password());

    const CliRun run =
        runCli(QStringList {QStringLiteral("upload")} << options << file << address.toString(),
               environment);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
    QVERIFY2(run.err.contains(stderrHas), qPrintable(run.err));
    // Said once, and only when it is so.
    QCOMPARE(run.err.count(QStringLiteral("Warning:")), stderrHas.startsWith("Warning:") ? 1 : 0);
    const QStringList lines = server.commands().mid(before);
    // A successful row must leave all 30000 bytes; every failing row expects size 0 at that path.
    QCOMPARE(QFile(server.localPath(QLatin1Char('/') + name)).size(),
             exitCode == 0 ? qint64(content.size()) : qint64(0));
    // Without TLS where it was asked for, not even the user name goes out.
    if (exitCode != 0)
        QVERIFY(lines.filter(QStringLiteral("USER")).isEmpty());
    // AUTH TLS is expected whenever the run got past its arguments and --plain was not given,
    // including the ftps row whose server refuses it.
    QCOMPARE(lines.contains(QStringLiteral("AUTH TLS")),
             exitCode != 2 && !options.contains(QStringLiteral("--plain")));
}

void TestUploadCommand::savedLocation_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrHas");

    // A folder given without a leading slash still lands at /saved/folder on the server.
    QTest::newRow("by its name") << QStringList {"saved/folder", "--location", "Test server"} << 0
                                 << "";
    QTest::newRow("unknown name")
        << QStringList {"/", "--location", "Nope"} << 2
        << "No FTP location is named 'Nope'; the saved ones are: Test server.";
    // With --location, a full address in place of a folder is rejected with exit code 2.
    QTest::newRow("an address besides")
        << QStringList {"ftp://elsewhere.example/x", "--location", "Test server"} << 2
        << "With --location, give the folder on the server instead of an address";
}

// A location saved in the desktop program reached by its name: its server,
// user, password and encryption come from the settings.
void TestUploadCommand::savedLocation()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, stderrHas);

    if (!m_ftpServer.isRunning())
        QVERIFY2(m_ftpServer.start(), qPrintable(m_ftpServer.errorString()));
    TemporaryFolder config;
    AppIdentity::apply();
    // Points user-scope native settings at the temporary folder; XDG_CONFIG_HOME below sends the
    // CLI process to the same place.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    FtpLocation location;
    location.name = QStringLiteral("Test server");
    location.url.setScheme(QStringLiteral("ftp"));
    location.url.setHost(m_ftpServer.host());
    location.url.setPort(m_ftpServer.port());
    location.url.setUserName(m_ftpServer.user());
    // The password is stored enciphered; DecodedMode stops QUrl from reading % signs in the cipher
    // text as escapes.
    location.url.setPassword(encrypt(m_ftpServer.password()), QUrl::DecodedMode);
    // Plain FTP matches the shared server, which does not offer TLS, and keeps a warning off
    // stderr.
    location.encryption = QFtp::PlainFtp;
    FtpLocationStore({location}).save();
    // Flushes the settings to disk before the separate CLI process reads them.
    QSettings().sync();

    TemporaryFolder local;
    const QString file = local.writeFile(QStringLiteral("saved.bin"), "by name");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed so that the password can only come from the saved location.
    environment.remove(QStringLiteral("TOVALUMEN_FTP_PASSWORD"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    const CliRun run =
        runCli(QStringList {QStringLiteral("upload"), file} << arguments, environment);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
    QVERIFY2(run.err.contains(stderrHas), qPrintable(run.err));
    if (exitCode == 0) {
        QFile uploaded(m_ftpServer.localPath(QStringLiteral("/saved/folder/saved.bin")));
        QVERIFY(uploaded.open(QIODevice::ReadOnly));
        QCOMPARE(uploaded.readAll(), QByteArray("by name"));
    }
}

void TestUploadCommand::interruptTellsWhatWasStored_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("smallFileFirst");
    QTest::addColumn<QString>("stderrHas");

    // SIGINT during the only file leaves nothing stored; SIGTERM during the second file leaves the
    // first one stored.
    QTest::newRow("Ctrl-C in the first file")
        << int(SIGINT) << false << "Cancelled; the site is unchanged.";
    QTest::newRow("TERM in the second file")
        << int(SIGTERM) << true
        << "Cancelled; stored before the cancel: /site/small.bin. Nothing else was changed.";
}

void TestUploadCommand::interruptTellsWhatWasStored()
{
    QFETCH(int, signalNumber);
    QFETCH(bool, smallFileFirst);
    QFETCH(QString, stderrHas);

    FtpServerFixture server;
    // Slow enough that the signal comes in the middle of the big file.
    server.setReadLimit(1 << 20);
    // Puts an older big.bin in place before the start; a cancelled upload must leave it as it was.
    QVERIFY(QDir().mkpath(server.localPath(QStringLiteral("/site"))));
    QFile earlier(server.localPath(QStringLiteral("/site/big.bin")));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    TemporaryFolder local;
    QStringList files {local.writeFile(QStringLiteral("big.bin"), QByteArray(8 << 20, 'b'))};
    if (smallFileFirst)
        files.prepend(local.writeFile(QStringLiteral("small.bin"), "small"));
    QUrl address = server.url();
    address.setPath(QStringLiteral("/site"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TOVALUMEN_FTP_PASSWORD"), server.password());
    // Where the upload of big.bin writes before the file is complete; the lambda below turns true
    // once it holds bytes, and runCliInterrupted is given both the lambda and the signal number.
    const QString part = server.localPath(QStringLiteral("/site/.big.bin.part"));

    const CliRun run = runCliInterrupted(
        QStringList {QStringLiteral("upload"), QStringLiteral("--plain")} << files
                                                                          << address.toString(),
        environment, signalNumber, [&part] { return QFileInfo(part).size() > 0; });
    // The usual signal exit status: SIGINT (2) gives 130 and SIGTERM (15) gives 143.
    QCOMPARE(run.exitCode, 128 + signalNumber);
    QVERIFY2(run.err.contains(stderrHas), qPrintable(run.err));
    QCOMPARE(fileContents(server.localPath(QStringLiteral("/site/big.bin"))),
             QByteArray("earlier"));
    QStringList left {QStringLiteral("big.bin")};
    if (smallFileFirst)
        left << QStringLiteral("small.bin");
    // No .big.bin.part is left in /site: only the old big.bin and, in the second row, small.bin.
    QCOMPARE(filesUnder(server.localPath(QStringLiteral("/site"))), left);
}

void TestUploadCommand::sftp_data()
{
    QTest::addColumn<bool>("byPassword");
    QTest::addColumn<bool>("knownHost");
    // "right" and "wrong" are expanded in sftp; any other non-empty text is passed to --trust as
    // it is.
    QTest::addColumn<QString>("trust"); // "", "right", "wrong" or a text
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("exitCode");
    // Any other value is looked for in stderr as written.
    QTest::addColumn<QString>("told"); // in the error output; "fingerprint": the host key's

    QTest::newRow("key, known host") << false << true << ""
                                     << "" << 0 << "";
    QTest::newRow("unknown host") << false << false << ""
                                  << "" << 1 << "fingerprint";
    QTest::newRow("--trust the key") << false << false << "right"
                                     << "" << 0 << "";
    QTest::newRow("--trust another key") << false << false << "wrong"
                                         << "" << 1 << "WARNING";
    // 64 characters, the length of a SHA-256 digest in hex, which is rejected for SFTP with exit
    // code 2.
    QTest::newRow("--trust a certificate's fingerprint")
        << false << false << QString(64, QLatin1Char('A')) << "" << 2
        << "Not an SSH host key fingerprint";
    QTest::newRow("password") << true << true << ""
                              << "s3cret pass" << 0 << "";
    QTest::newRow("wrong password")
        << true << true << ""
        << "guessed" << 1 << "Login failed: 127.0.0.1 refused the password of tovalumen.";
}

// tovalumen-cli upload over SFTP, with the user's SSH folder (HOME) and the
// password from TOVALUMEN_SFTP_PASSWORD: the files arrive whole, or, with a
// host key neither known nor trusted, nothing goes out and the key's
// fingerprint is told.
void TestUploadCommand::sftp()
{
    QFETCH(bool, byPassword);
    QFETCH(bool, knownHost);
    QFETCH(QString, trust);
    QFETCH(QString, password);
    QFETCH(int, exitCode);
    QFETCH(QString, told);
    // Without root the SSH fixture cannot run, so the rows are skipped instead of failing.
    if (!SshdFixture::canRun())
        QSKIP("The SSH server of the tests needs root");

    SshdFixture sshd(byPassword ? SshdFixture::ByPassword : SshdFixture::ByKey);
    QVERIFY2(sshd.start(), qPrintable(sshd.errorString()));
    if (knownHost)
        QVERIFY(sshd.trustHostKey(true));
    TemporaryFolder local;
    // 300003 bytes that end in "end", so a cut-off file shows in the comparison.
    const QByteArray content = QByteArray(300000, 'v') + QByteArray("end");
    const QString file = local.writeFile(QStringLiteral("clip.m4v"), content);
    // The folder part is the server's own path for /www/videos, appended after the port.
    QStringList arguments {QStringLiteral("upload"), file,
                           QStringLiteral("sftp://%1@%2:%3%4")
                               .arg(sshd.user(), sshd.host())
                               .arg(sshd.port())
                               .arg(sshd.serverPath(QStringLiteral("/www/videos")))};
    if (trust == QLatin1String("right"))
        arguments << QStringLiteral("--trust") << sshd.hostKeyFingerprint();
    else if (trust == QLatin1String("wrong"))
        arguments << QStringLiteral("--trust")
                  << QStringLiteral("SHA256:") + QString(42, QLatin1Char('Q')) + QLatin1Char('A');
    else if (!trust.isEmpty())
        arguments << QStringLiteral("--trust") << trust;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // HOME becomes the parent of the fixture's SSH folder, so the CLI finds the keys and known
    // hosts there.
    environment.insert(QStringLiteral("HOME"), QFileInfo(sshd.sshFolder()).path());
    // Without the agent socket, no keys of the user running the tests can take part.
    environment.remove(QStringLiteral("SSH_AUTH_SOCK"));
    environment.remove(QStringLiteral("TOVALUMEN_FTP_PASSWORD"));
    if (!password.isEmpty())
        environment.insert(QStringLiteral("TOVALUMEN_SFTP_PASSWORD"), password);
    const CliRun run = runCli(arguments, environment);

    QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
    const QString stored = sshd.localPath(QStringLiteral("/www/videos/clip.m4v"));
    if (exitCode == 0) {
        // The whole 300003 bytes must arrive, and clip.m4v must be the only file there.
        QVERIFY(fileContents(stored) == content);
        QCOMPARE(filesUnder(sshd.localPath(QStringLiteral("/www/videos"))),
                 QStringList {QStringLiteral("clip.m4v")});
        return;
    }
    // No failure may create even the top folder on the server.
    QVERIFY(!QFileInfo::exists(sshd.localPath(QStringLiteral("/www"))));
    const QString expected =
        told == QLatin1String("fingerprint") ? sshd.hostKeyFingerprint() : told;
    QVERIFY2(run.err.contains(expected), qPrintable(run.err));
    // After a key mismatch, the server's real fingerprint must be shown as well.
    if (told == QLatin1String("WARNING"))
        QVERIFY2(run.err.contains(sshd.hostKeyFingerprint()), qPrintable(run.err));
    // Only a key nobody vouched for is worth trusting from the command line.
    QCOMPARE(run.err.contains(QStringLiteral("add --trust ") + sshd.hostKeyFingerprint()),
             told == QLatin1String("fingerprint"));
}

void TestUploadCommand::sftpLocation_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("byPassword");
    QTest::addColumn<bool>("knownHost");
    // The trust stored in the saved location: the server's real fingerprint, a wrong one, or none.
    QTest::addColumn<QString>("storedTrust"); // "", "right" or "wrong"
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("told");

    QTest::newRow("upload, key, known host") << "upload" << false << true << "" << 0 << "";
    QTest::newRow("upload, stored password and trusted key")
        << "upload" << true << false << "right" << 0 << "";
    QTest::newRow("upload, another key trusted")
        << "upload" << false << false << "wrong" << 1 << "WARNING: the host key of 127.0.0.1 is";
    QTest::newRow("upload, unknown host")
        << "upload" << false << false << "" << 1 << "The host key of 127.0.0.1 is not known";
    QTest::newRow("publish --sftp") << "publish" << false << true << "" << 0 << "";
    QTest::newRow("publish --sftp, stored password and trusted key")
        << "publish" << true << false << "right" << 0 << "";
}

// An SFTP location saved in the desktop program, reached by its name: its
// server, user, enciphered password and trusted host key come from the
// settings, for upload and publish alike.
void TestUploadCommand::sftpLocation()
{
    QFETCH(QString, command);
    QFETCH(bool, byPassword);
    QFETCH(bool, knownHost);
    QFETCH(QString, storedTrust);
    QFETCH(int, exitCode);
    QFETCH(QString, told);
    if (!SshdFixture::canRun())
        QSKIP("The SSH server of the tests needs root");

    SshdFixture sshd(byPassword ? SshdFixture::ByPassword : SshdFixture::ByKey);
    QVERIFY2(sshd.start(), qPrintable(sshd.errorString()));
    // Passes false here, where sftp passes true.
    if (knownHost)
        QVERIFY(sshd.trustHostKey(false));
    TemporaryFolder config;
    AppIdentity::apply();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    // Left empty when the row stores no trust.
    QString trustedKey;
    if (storedTrust == QLatin1String("right"))
        trustedKey = sshd.hostKeyFingerprint();
    else if (storedTrust == QLatin1String("wrong"))
        trustedKey = QStringLiteral("SHA256:") + QString(42, QLatin1Char('Q')) + QLatin1Char('A');
    // The location carries no password when the server takes keys.
    const FtpLocation location = sshd.location(
        QStringLiteral("Shell account"), byPassword ? sshd.password() : QString(), trustedKey);
    FtpLocationStore({location}).save();
    QSettings().sync();

    TemporaryFolder local;
    const QByteArray content = QByteArray(200000, 'w') + QByteArray("end");
    const QString file = local.writeFile(QStringLiteral("clip.webm"), content);
    // A server path instead of an address, as --location requires.
    const QString folder = sshd.serverPath(QStringLiteral("/www/site"));
    QStringList arguments {command};
    // upload takes the file and the folder; publish takes the folder after --sftp and the video
    // after --webm, along with the page options.
    if (command == QLatin1String("upload"))
        arguments << file << folder;
    else
        arguments << QStringLiteral("--sftp") << folder << QStringLiteral("--page")
                  << QStringLiteral("index.html") << QStringLiteral("--title")
                  << QStringLiteral("T") << QStringLiteral("--size") << QStringLiteral("320x240")
                  << QStringLiteral("--webm") << file;
    arguments << QStringLiteral("--location") << location.name;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QFileInfo(sshd.sshFolder()).path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.remove(QStringLiteral("SSH_AUTH_SOCK"));
    // Removed so that the password can only come from the saved location.
    environment.remove(QStringLiteral("TOVALUMEN_SFTP_PASSWORD"));
    const CliRun run = runCli(arguments, environment);

    QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
    QVERIFY2(run.err.contains(told), qPrintable(run.err));
    const QString site = sshd.localPath(QStringLiteral("/www/site"));
    // No failure may create even the top folder on the server.
    if (exitCode != 0) {
        QVERIFY(!QFileInfo::exists(sshd.localPath(QStringLiteral("/www"))));
        return;
    }
    const QStringList stored = filesUnder(site);
    // Finds clip.webm at the top of the folder or in any subfolder below it, since publish may put
    // it there.
    const QStringList media = stored.filter(QRegularExpression(QStringLiteral("(^|/)clip.webm$")));
    QCOMPARE(media.size(), 1);
    QVERIFY(fileContents(site + QLatin1Char('/') + media.first()) == content);
    // Only publish writes index.html.
    QCOMPARE(stored.contains(QStringLiteral("index.html")), command == QLatin1String("publish"));
}

// Runs the tests on a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestUploadCommand)
#include "tst_uploadcommand.moc"
