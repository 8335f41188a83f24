// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "filetree.h"
#include "ftpserverfixture.h"
#include "localpublish.h"
#include "proftpdfixture.h"
#include "project/projectsettings.h"
#include "publish/ftpfilemanager.h"
#include "publish/localfilemanager.h"
#include "publish/passwordcipher.h"
#include "publish/publishthread.h"
#include "publish/serverpath.h"
#include "randombytes.h"
#include "temporaryfolder.h"
#include "util/appidentity.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

// The two publish targets: a local folder and a real FTP server (pyftpdlib),
// alone and under the publish job.
class TestPublishTargets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void localPutFile();
    void localFailures();
    void ftpMkpath_data();
    void ftpMkpath();
    void ftpPutFile();
    void ftpRefusedLogin();
    void ftpConnectionFailures_data();
    void ftpConnectionFailures();
    void ftpUnreadableLocalFile();
    void ftpSilentServerIsNotRetried();
    void ftpStoresUnderTemporaryName();
    void ftpReplacesWhereRenameIsRefused_data();
    void ftpReplacesWhereRenameIsRefused();
    void ftpStaleTemporaryFile_data();
    void ftpStaleTemporaryFile();
    void ftpUploadedSizeIsChecked_data();
    void ftpUploadedSizeIsChecked();
    void ftpFailureRemovesTemporaryFile_data();
    void ftpFailureRemovesTemporaryFile();
    void presence_data();
    void presence();
    void presenceUntold_data();
    void presenceUntold();
    void publishToFtp();
    void cancelMidFileKeepsPublishedSite();

private:
    QUrl serverAddress(const FtpServerFixture& server, const QString& password) const;

    TemporaryFolder m_settings;
};

Q_DECLARE_METATYPE(FtpServerFixture::RenameRefusal)
Q_DECLARE_METATYPE(FtpServerFixture::Quirks)

namespace {
// A real server with a site on it: pyftpdlib (plain FTP, with the quirks
// asked for) or proftpd (TLS 1.3 required, no overwriting). Server paths
// are given as inside the served folder.
class Site
{
public:
    Site(bool proftpd, FtpServerFixture::Quirks quirks = {})
    {
        if (proftpd)
            m_proftpd = std::make_unique<ProftpdFixture>();
        else
            m_pyftpdlib.setQuirks(quirks);
    }
    // Files on the server before it starts.
    bool put(const QString& path, const QByteArray& content)
    {
        if (m_proftpd)
            return m_proftpd->putFile(path, content);
        const QString file = m_pyftpdlib.localPath(path);
        QFile out(file);
        return QDir().mkpath(QFileInfo(file).path()) && out.open(QIODevice::WriteOnly) &&
            out.write(content) == content.size();
    }
    bool start() { return m_proftpd ? m_proftpd->start() : m_pyftpdlib.start(); }
    QString errorString() const
    {
        return m_proftpd ? m_proftpd->errorString() : m_pyftpdlib.errorString();
    }
    std::unique_ptr<FtpFileManager> target() const
    {
        QUrl address = m_proftpd ? m_proftpd->url() : m_pyftpdlib.url();
        address.setPath(QString());
        address.setPassword(m_proftpd ? m_proftpd->password() : m_pyftpdlib.password(),
                            QUrl::DecodedMode);
        return m_proftpd ? std::make_unique<FtpFileManager>(address, QFtp::RequireTls,
                                                            m_proftpd->certificateFingerprint())
                         : std::make_unique<FtpFileManager>(address, QFtp::PlainFtp);
    }
    QString serverPath(const QString& path) const
    {
        return m_proftpd ? m_proftpd->serverPath(path) : path;
    }
    QString localPath(const QString& path) const
    {
        return m_proftpd ? m_proftpd->localPath(path) : m_pyftpdlib.localPath(path);
    }

private:
    FtpServerFixture m_pyftpdlib;
    std::unique_ptr<ProftpdFixture> m_proftpd;
};

// Server commands without their arguments' passwords: "CWD /a", "MKD a"...
QStringList folderCommands(const QStringList& commands)
{
    QStringList result;
    for (const QString& command : commands) {
        if (command.startsWith(QLatin1String("CWD ")) || command.startsWith(QLatin1String("MKD ")))
            result.append(command);
    }
    return result;
}
} // namespace

void TestPublishTargets::initTestCase()
{
    AppIdentity::apply();
    // The time limits come from the settings: the test's own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    QSettings().clear();
}

QUrl TestPublishTargets::serverAddress(const FtpServerFixture& server,
                                       const QString& password) const
{
    QUrl url = server.url();
    url.setPath(QString());
    url.setPassword(password, QUrl::DecodedMode);
    return url;
}

void TestPublishTargets::localPutFile()
{
    TemporaryFolder folder;
    LocalFileManager target;
    const QString made = folder.filePath(QStringLiteral("a/b c/d"));
    QVERIFY(target.mkpath(made));
    QVERIFY(QFileInfo(made).isDir());
    QVERIFY(target.mkpath(made)); // already there

    const QString destination = made + QStringLiteral("/file.bin");
    QVERIFY(target.putfile(destination, QByteArray("first version, longer")));
    QCOMPARE(fileContents(destination), QByteArray("first version, longer"));
    // Over an existing file: replaced, not appended or left longer.
    const QString source = folder.writeFile(QStringLiteral("source.bin"), "second");
    QVERIFY(target.putfile(destination, source));
    QCOMPARE(fileContents(destination), QByteArray("second"));
    QVERIFY(target.putfile(destination, QByteArray("third")));
    QCOMPARE(fileContents(destination), QByteArray("third"));
    QCOMPARE(target.errorString(), QString());
}

void TestPublishTargets::localFailures()
{
    TemporaryFolder folder;
    LocalFileManager target;
    const QString blocker = folder.writeFile(QStringLiteral("plain file"), "x");

    QVERIFY(!target.mkpath(blocker + QStringLiteral("/sub")));
    QCOMPARE(target.errorString(),
             QStringLiteral("Failed to create the directory '%1/sub'").arg(blocker));

    QVERIFY(!target.putfile(blocker + QStringLiteral("/f"), QByteArray("data")));
    // With the system's reason.
    QVERIFY2(target.errorString().startsWith(
                 QStringLiteral("Failed to create the file '%1/f': ").arg(blocker)) &&
                 target.errorString().size() >
                     QStringLiteral("Failed to create the file '%1/f': ").arg(blocker).size(),
             qPrintable(target.errorString()));

    // A missing source is reported and costs nothing already published.
    const QString published = folder.writeFile(QStringLiteral("page.html"), "published");
    const QString missing = folder.filePath(QStringLiteral("gone.m4v"));
    QVERIFY(!target.putfile(published, missing));
    QCOMPARE(target.errorString(), QStringLiteral("The file '%1' does not exist.").arg(missing));
    QCOMPARE(fileContents(published), QByteArray("published"));

    const QString source = folder.writeFile(QStringLiteral("source"), "data");
    QVERIFY(!target.putfile(blocker + QStringLiteral("/g"), source));
    QCOMPARE(target.errorString(), QStringLiteral("Error writing to the file '%1/g'").arg(blocker));
}

void TestPublishTargets::ftpMkpath_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("commands");

    QTest::newRow("folder exists: one change")
        << QStringList {"videos"} << "/videos" << QStringList {"CWD /videos"};
    QTest::newRow("empty server: walk up to the root, then create")
        << QStringList() << "/a/b"
        << QStringList {"CWD /a/b", "CWD /a", "CWD /", "MKD a", "CWD a", "MKD b", "CWD b"};
    QTest::newRow("parent exists")
        << QStringList {"www/video"} << "/www/video/index.files/vudi5dozur"
        << QStringList {"CWD /www/video/index.files/vudi5dozur",
                        "CWD /www/video/index.files",
                        "CWD /www/video",
                        "MKD index.files",
                        "CWD index.files",
                        "MKD vudi5dozur",
                        "CWD vudi5dozur"};
    QTest::newRow("root") << QStringList() << "/" << QStringList {"CWD /"};
}

void TestPublishTargets::ftpMkpath()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, path);
    QFETCH(QStringList, commands);

    FtpServerFixture server;
    for (const QString& folder : existing)
        QVERIFY(QDir().mkpath(server.localPath(folder)));
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    FtpFileManager target(serverAddress(server, server.password()), QFtp::PlainFtp);
    QVERIFY2(target.mkpath(path), qPrintable(target.errorString()));
    QVERIFY(QFileInfo(server.localPath(path)).isDir());
    QCOMPARE(folderCommands(server.commands()), commands);
}

void TestPublishTargets::ftpPutFile()
{
    FtpServerFixture server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    FtpFileManager target(serverAddress(server, server.password()), QFtp::PlainFtp);
    TemporaryFolder local;
    QByteArray big(300000, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char((qint64(i) * 7919) % 251); // binary: CR LF must survive
    big.replace(1000, 4, "\r\n\n\r");
    const QString source = local.writeFile(QStringLiteral("clip.m4v"), big);

    QVERIFY(target.mkpath(QStringLiteral("/in/here")));
    // Absolute names: the current server folder does not matter.
    QVERIFY(target.mkpath(QStringLiteral("/elsewhere")));
    QVERIFY2(target.putfile(QStringLiteral("/in/here/clip.m4v"), source),
             qPrintable(target.errorString()));
    QVERIFY(target.putfile(QStringLiteral("/in/here/bytes.txt"), QByteArray("a\r\nb\n")));
    QCOMPARE(fileContents(server.localPath(QStringLiteral("/in/here/clip.m4v"))), big);
    QCOMPARE(fileContents(server.localPath(QStringLiteral("/in/here/bytes.txt"))),
             QByteArray("a\r\nb\n"));
    // One connection and one login for all operations.
    QCOMPARE(server.commands().filter(QRegularExpression(QStringLiteral("^USER "))).size(), 1);
}

void TestPublishTargets::ftpRefusedLogin()
{
    FtpServerFixture server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    FtpFileManager target(serverAddress(server, QStringLiteral("wrong")), QFtp::PlainFtp);
    QVERIFY(!target.mkpath(QStringLiteral("/videos")));
    QVERIFY2(target.errorString().startsWith(QStringLiteral("Login failed:\n")),
             qPrintable(target.errorString()));
    // Not tried again: a refused login would be refused again.
    QCOMPARE(server.commands().filter(QRegularExpression(QStringLiteral("^PASS"))).size(), 1);
    QVERIFY(!QFileInfo::exists(server.localPath(QStringLiteral("/videos"))));
}

void TestPublishTargets::ftpConnectionFailures_data()
{
    QTest::addColumn<bool>("hangUp");
    QTest::newRow("closed port") << false;
    QTest::newRow("server hangs up at once") << true;
}

void TestPublishTargets::ftpConnectionFailures()
{
    QFETCH(bool, hangUp);

    // A real server cannot be told to drop each connection on demand: this
    // listener accepts and closes at once, and counts the attempts.
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    int attempts = 0;
    connect(&listener, &QTcpServer::newConnection, this, [&listener, &attempts] {
        while (QTcpSocket* socket = listener.nextPendingConnection()) {
            ++attempts;
            socket->close();
            socket->deleteLater();
        }
    });
    QUrl address;
    address.setScheme(QStringLiteral("ftp"));
    address.setHost(QStringLiteral("127.0.0.1"));
    address.setPort(listener.serverPort());
    if (!hangUp)
        listener.close(); // the port is closed now

    FtpFileManager target(address, QFtp::PlainFtp);
    QVERIFY(!target.mkpath(QStringLiteral("/videos")));
    QVERIFY(!target.errorString().isEmpty());
    if (hangUp)
        QCOMPARE(attempts, 3);
    else
        QVERIFY2(target.errorString().contains(QStringLiteral("refused"), Qt::CaseInsensitive),
                 qPrintable(target.errorString()));
}

void TestPublishTargets::ftpUnreadableLocalFile()
{
    FtpServerFixture server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    FtpFileManager target(serverAddress(server, server.password()), QFtp::PlainFtp);
    TemporaryFolder local;
    QVERIFY(target.mkpath(QStringLiteral("/")));
    const QString missing = local.filePath(QStringLiteral("none.m4v"));
    QVERIFY(!target.putfile(QStringLiteral("/x.m4v"), missing));
    // Nothing reached the client, whose text would tell of something else.
    QCOMPARE(target.errorString(), QStringLiteral("Failed to read the file '%1'").arg(missing));
    QVERIFY(!QFileInfo::exists(server.localPath(QStringLiteral("/x.m4v"))));
    // The next operation starts afresh.
    QVERIFY2(target.putfile(QStringLiteral("/y.m4v"), QByteArray("y")),
             qPrintable(target.errorString()));
}

void TestPublishTargets::ftpSilentServerIsNotRetried()
{
    // A real server cannot be made to hang: this listener accepts and never
    // says a word.
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    QList<QTcpSocket*> connections;
    connect(&listener, &QTcpServer::newConnection, this, [&listener, &connections] {
        while (QTcpSocket* socket = listener.nextPendingConnection())
            connections << socket;
    });
    QSettings().setValue(QStringLiteral("FtpReplyTimeout"), 1);
    QUrl address;
    address.setScheme(QStringLiteral("ftp"));
    address.setHost(QStringLiteral("127.0.0.1"));
    address.setPort(listener.serverPort());
    FtpFileManager target(address, QFtp::RequireTls);
    QSettings().remove(QStringLiteral("FtpReplyTimeout"));

    QVERIFY(!target.mkpath(QStringLiteral("/videos")));
    QCOMPARE(target.errorString(),
             QStringLiteral("Connecting to host failed:\nThe FTP server 127.0.0.1 did not answer "
                            "for 1 second(s) (waiting for its greeting)."));
    // Silent once, silent again: no second attempt.
    QCOMPARE(connections.size(), 1);
}

void TestPublishTargets::ftpStoresUnderTemporaryName()
{
    FtpServerFixture server;
    // The leftover of an earlier upload that failed.
    QVERIFY(QDir().mkpath(server.localPath(QStringLiteral("/site"))));
    QFile leftover(server.localPath(QStringLiteral("/site/.clip.m4v.part")));
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.write(QByteArray(500000, 'x'));
    leftover.close();
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    FtpFileManager target(serverAddress(server, server.password()), QFtp::PlainFtp);
    const QByteArray content(70000, 'c');
    QVERIFY2(target.putfile(QStringLiteral("/site/clip.m4v"), content),
             qPrintable(target.errorString()));

    QCOMPARE(fileContents(server.localPath(QStringLiteral("/site/clip.m4v"))), content);
    QCOMPARE(filesUnder(server.localPath(QStringLiteral("/site"))),
             QStringList {QStringLiteral("clip.m4v")});
    const QStringList stores =
        server.commands().filter(QRegularExpression(QStringLiteral("^(STOR|RNFR|RNTO) ")));
    QCOMPARE(stores,
             QStringList({QStringLiteral("STOR /site/.clip.m4v.part"),
                          QStringLiteral("RNFR /site/.clip.m4v.part"),
                          QStringLiteral("RNTO /site/clip.m4v")}));
}

void TestPublishTargets::ftpReplacesWhereRenameIsRefused_data()
{
    using Refusal = FtpServerFixture::RenameRefusal;
    QTest::addColumn<Refusal>("refusal");
    // What the server holds before: the earlier version (none when empty),
    // and whether a set-aside copy of an earlier attempt is left over.
    QTest::addColumn<QByteArray>("earlier");
    QTest::addColumn<bool>("leftAside");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QStringList>("filesAfter");

    const QStringList justTheFile {QStringLiteral("clip.m4v")};
    QTest::newRow("no earlier version")
        << Refusal::OntoExisting << QByteArray() << false << true << justTheFile;
    QTest::newRow("earlier version set aside and dropped")
        << Refusal::OntoExisting << QByteArray("earlier") << false << true << justTheFile;
    QTest::newRow("a set-aside copy left over")
        << Refusal::OntoExisting << QByteArray("earlier") << true << true << justTheFile;
    // The earlier version is put back, and the new one does not stay.
    QTest::newRow("the new version cannot take its place")
        << Refusal::FromPartial << QByteArray("earlier") << false << false << justTheFile;
}

void TestPublishTargets::ftpReplacesWhereRenameIsRefused()
{
    QFETCH(FtpServerFixture::RenameRefusal, refusal);
    QFETCH(QByteArray, earlier);
    QFETCH(bool, leftAside);
    QFETCH(bool, stored);
    QFETCH(QStringList, filesAfter);

    FtpServerFixture server;
    server.setRenameRefusal(refusal);
    QVERIFY(QDir().mkpath(server.localPath(QStringLiteral("/site"))));
    const auto place = [&](const QString& path, const QByteArray& content) {
        QFile file(server.localPath(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    if (!earlier.isEmpty())
        place(QStringLiteral("/site/clip.m4v"), earlier);
    if (leftAside)
        place(QStringLiteral("/site/.clip.m4v.old"), "older still");
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    FtpFileManager target(serverAddress(server, server.password()), QFtp::PlainFtp);

    const QByteArray content(70000, 'n');
    QCOMPARE(target.putfile(QStringLiteral("/site/clip.m4v"), content), stored);
    QCOMPARE(fileContents(server.localPath(QStringLiteral("/site/clip.m4v"))),
             stored ? content : earlier);
    QCOMPARE(filesUnder(server.localPath(QStringLiteral("/site"))), filesAfter);
    if (!stored) {
        // The refusal of the new version is told, not that of a later step.
        QVERIFY2(target.errorString().contains(QStringLiteral("already exists")),
                 qPrintable(target.errorString()));
        // The connection is still good for what follows.
        QVERIFY2(target.mkpath(QStringLiteral("/site/more")), qPrintable(target.errorString()));
    }
}

void TestPublishTargets::ftpStaleTemporaryFile_data()
{
    QTest::addColumn<bool>("proftpd");
    QTest::addColumn<FtpServerFixture::Quirks>("quirks");
    // Whether the leftover of the cut upload is still there afterwards.
    QTest::addColumn<bool>("leftoverStays");

    QTest::newRow("auto-renaming server removes the leftover")
        << false << FtpServerFixture::Quirks(FtpServerFixture::StoresToNewName) << false;
    QTest::newRow("auto-renaming server keeps the leftover")
        << false
        << FtpServerFixture::Quirks(FtpServerFixture::StoresToNewName | FtpServerFixture::NoDelete)
        << true;
    QTest::newRow("proftpd without overwriting, TLS 1.3")
        << true << FtpServerFixture::Quirks() << false;
}

void TestPublishTargets::ftpStaleTemporaryFile()
{
    QFETCH(bool, proftpd);
    QFETCH(FtpServerFixture::Quirks, quirks);
    QFETCH(bool, leftoverStays);

    // Republishing after a cut upload: the earlier version is live and the
    // cut new one waits under the temporary name.
    Site site(proftpd, quirks);
    const QByteArray earlier = randomBytes(50000, 1);
    const QByteArray cut(60000, 'x');
    QVERIFY(site.put(QStringLiteral("/site/clip.m4v"), earlier));
    QVERIFY(site.put(QStringLiteral("/site/.clip.m4v.part"), cut));
    QVERIFY2(site.start(), qPrintable(site.errorString()));
    const auto target = site.target();

    TemporaryFolder local;
    const QByteArray content = randomBytes(300000, 2);
    const QString source = local.writeFile(QStringLiteral("clip.m4v"), content);
    QVERIFY2(target->putfile(site.serverPath(QStringLiteral("/site/clip.m4v")), source),
             qPrintable(target->errorString()));
    QVERIFY(fileContents(site.localPath(QStringLiteral("/site/clip.m4v"))) == content);
    QStringList files {QStringLiteral("clip.m4v")};
    if (leftoverStays) {
        files.prepend(QStringLiteral(".clip.m4v.part"));
        QCOMPARE(fileContents(site.localPath(QStringLiteral("/site/.clip.m4v.part"))), cut);
    }
    QCOMPARE(filesUnder(site.localPath(QStringLiteral("/site"))), files);

    // And once more: the next run finds the name free again.
    const QByteArray again = randomBytes(120000, 3);
    QVERIFY2(target->putfile(site.serverPath(QStringLiteral("/site/clip.m4v")), again),
             qPrintable(target->errorString()));
    QVERIFY(fileContents(site.localPath(QStringLiteral("/site/clip.m4v"))) == again);
    QCOMPARE(filesUnder(site.localPath(QStringLiteral("/site"))), files);
}

void TestPublishTargets::ftpUploadedSizeIsChecked_data()
{
    QTest::addColumn<FtpServerFixture::Quirks>("quirks");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("errorHas");

    QTest::newRow("server that loses half of each file")
        << FtpServerFixture::Quirks(FtpServerFixture::CutsUploads) << false
        << "Storing clip.m4v in the folder /site failed:\nThe server holds 35000 bytes of the "
           "70000 bytes of the file.";
    // The bytes sent must do.
    QTest::newRow("server without SIZE")
        << FtpServerFixture::Quirks(FtpServerFixture::NoSize) << true << "";
}

void TestPublishTargets::ftpUploadedSizeIsChecked()
{
    QFETCH(FtpServerFixture::Quirks, quirks);
    QFETCH(bool, stored);
    QFETCH(QString, errorHas);

    Site site(false, quirks);
    QVERIFY(site.put(QStringLiteral("/site/clip.m4v"), "earlier"));
    QVERIFY2(site.start(), qPrintable(site.errorString()));
    const auto target = site.target();
    const QByteArray content = randomBytes(70000, 4);
    QCOMPARE(target->putfile(QStringLiteral("/site/clip.m4v"), content), stored);
    QVERIFY2(target->errorString().contains(errorHas), qPrintable(target->errorString()));
    QCOMPARE(fileContents(site.localPath(QStringLiteral("/site/clip.m4v"))),
             stored ? content : QByteArray("earlier"));
    QCOMPARE(filesUnder(site.localPath(QStringLiteral("/site"))),
             QStringList {QStringLiteral("clip.m4v")});
}

void TestPublishTargets::ftpFailureRemovesTemporaryFile_data()
{
    QTest::addColumn<qint64>("fileSizeLimit");
    QTest::addColumn<int>("readLimit");
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("errorHas");

    // pyftpdlib's own words for it.
    QTest::newRow("full disk")
        << qint64(100000) << 0 << 300000
        << QStringList {"Storing clip.m4v in the folder /site failed:\nUploading file failed:\n",
                        "transfer aborted"};
    // The server reads so slowly that the upload stalls once the system's
    // buffers are full.
    QTest::newRow("time limit") << qint64(0) << 1000 << (24 << 20)
                                << QStringList {"Storing clip.m4v in the folder /site failed:\n",
                                                "made no progress for 1 second(s)"};
}

void TestPublishTargets::ftpFailureRemovesTemporaryFile()
{
    QFETCH(qint64, fileSizeLimit);
    QFETCH(int, readLimit);
    QFETCH(int, size);
    QFETCH(QStringList, errorHas);

    FtpServerFixture server;
    server.setFileSizeLimit(fileSizeLimit);
    server.setReadLimit(readLimit);
    QVERIFY(QDir().mkpath(server.localPath(QStringLiteral("/site"))));
    QFile earlier(server.localPath(QStringLiteral("/site/clip.m4v")));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    QSettings().setValue(QStringLiteral("FtpTransferTimeout"), 1);
    FtpFileManager target(serverAddress(server, server.password()), QFtp::PlainFtp);
    QSettings().remove(QStringLiteral("FtpTransferTimeout"));

    QVERIFY(!target.putfile(QStringLiteral("/site/clip.m4v"), QByteArray(size, 'n')));
    for (const QString& text : errorHas)
        QVERIFY2(target.errorString().contains(text), qPrintable(target.errorString()));
    QCOMPARE(fileContents(server.localPath(QStringLiteral("/site/clip.m4v"))),
             QByteArray("earlier"));
    QCOMPARE(filesUnder(server.localPath(QStringLiteral("/site"))),
             QStringList {QStringLiteral("clip.m4v")});
}

void TestPublishTargets::presence_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("there");
    QTest::addColumn<int>("expected");

    const int present = int(FileManager::Presence::Present);
    const int absent = int(FileManager::Presence::Absent);
    // A server without SIZE is asked for the folder's listing.
    for (const QString& target :
         {QStringLiteral("folder"), QStringLiteral("pyftpdlib"),
          QStringLiteral("pyftpdlib without SIZE"), QStringLiteral("proftpd")}) {
        const QByteArray name = target.toUtf8();
        QTest::addRow("%s, a file", name.constData()) << target << "file" << present;
        QTest::addRow("%s, nothing", name.constData()) << target << "" << absent;
        // No page to replace: storing one there fails on its own.
        QTest::addRow("%s, a folder", name.constData()) << target << "folder" << absent;
    }
}

// Whether a page is there before a publish replaces it.
void TestPublishTargets::presence()
{
    QFETCH(QString, target);
    QFETCH(QString, there);
    QFETCH(int, expected);

    const QString page = QStringLiteral("/videos/index.html");
    const QString beside = QStringLiteral("/videos/other.html");
    const QString put = there == QLatin1String("file") ? page
        : there == QLatin1String("folder")             ? page + QStringLiteral("/inside.html")
                                                       : beside;
    if (target == QLatin1String("folder")) {
        TemporaryFolder folder;
        QVERIFY(!folder.writeFile(put.mid(1), "page").isEmpty());
        LocalFileManager local;
        QCOMPARE(int(local.presence(folder.path() + page)), expected);
        return;
    }
    Site site(target == QLatin1String("proftpd"),
              target.endsWith(QLatin1String("without SIZE")) ? FtpServerFixture::NoSize
                                                             : FtpServerFixture::Quirks());
    QVERIFY(site.put(put, "page"));
    QVERIFY2(site.start(), qPrintable(site.errorString()));
    const std::unique_ptr<FtpFileManager> ftp = site.target();
    QCOMPARE(int(ftp->presence(site.serverPath(page))), expected);
    QCOMPARE(ftp->presence(site.serverPath(beside)),
             there.isEmpty() ? FileManager::Presence::Present : FileManager::Presence::Absent);
    // The session goes on to the publish.
    if (there != QLatin1String("folder")) {
        QVERIFY2(ftp->putfile(site.serverPath(page), QByteArray("new page")),
                 qPrintable(ftp->errorString()));
        QCOMPARE(fileContents(site.localPath(page)), QByteArray("new page"));
        QCOMPARE(ftp->presence(site.serverPath(page)), FileManager::Presence::Present);
    }
}

void TestPublishTargets::presenceUntold_data()
{
    QTest::addColumn<bool>("refusedLogin");
    QTest::addColumn<FtpServerFixture::Quirks>("quirks");

    QTest::newRow("server without SIZE or STAT")
        << false << (FtpServerFixture::NoSize | FtpServerFixture::NoStat);
    QTest::newRow("refused login") << true << FtpServerFixture::Quirks();
}

// A server that cannot say leaves it open, with a reason.
void TestPublishTargets::presenceUntold()
{
    QFETCH(bool, refusedLogin);
    QFETCH(FtpServerFixture::Quirks, quirks);

    FtpServerFixture server;
    server.setQuirks(quirks);
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    FtpFileManager target(
        serverAddress(server, refusedLogin ? QStringLiteral("wrong") : server.password()),
        QFtp::PlainFtp);
    QCOMPARE(target.presence(QStringLiteral("/index.html")), FileManager::Presence::Unknown);
    QVERIFY(!target.errorString().isEmpty());
}

void TestPublishTargets::publishToFtp()
{
    TemporaryFolder media;
    const QString poster = media.writeFile(QStringLiteral("poster.jpg"), QByteArray(5000, 'j'));
    const QString mp4 = media.writeFile(QStringLiteral("out.m4v"), QByteArray(200000, 'm'));
    const QString webm = media.writeFile(QStringLiteral("out.webm"), QByteArray(100000, 'w'));
    QMap<QString, QVariant> parameters = {
        {PUBLISH_INDEX_FILE, QStringLiteral("index.html")},
        {VIDEO_SOURCE, QStringLiteral("/videos/my clip.mov")},
        {VIDEO_TITLE, QStringLiteral("Clip")},
        {VIDEO_SIZE, QSize(320, 240)},
        {VIDEO_AUTOPLAY, false},
        {VIDEO_LOOP, false},
        {VIDEO_CONTROLS, true},
        {VIDEO_FLASH, true},
        {VIDEO_POSTER_PATH, poster},
        {VIDEO_MPEG4_FORMAT, mp4},
        {VIDEO_WEBM_FORMAT, webm},
    };

    // The same publish into a local folder gives the expected tree.
    TemporaryFolder local;
    const QString localError = publishLocally(parameters, local.path());
    QVERIFY2(localError.isEmpty(), qPrintable(localError));

    FtpServerFixture server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    parameters.insert(PUBLISH_TYPE, PUBLISH_TYPE_FTP);
    parameters.insert(PUBLISH_PATH, QStringLiteral("videos"));
    // As the settings keep it: enciphered.
    parameters.insert(PUBLISH_FTP_SERVER, serverAddress(server, encrypt(server.password())));
    PublishThread ftpJob(nullptr, parameters);
    ftpJob.makeUri(QString());
    QStringList items;
    // Read only once the job has ended.
    connect(
        &ftpJob, &PublishThread::item, this, [&items](const QString& item) { items << item; },
        Qt::DirectConnection);
    ftpJob.start();
    QVERIFY(ftpJob.wait(120000));
    QVERIFY2(!ftpJob.hasError(), qPrintable(ftpJob.getError()));
    QVERIFY(ftpJob.isCompleted());

    const QString root = server.localPath(QStringLiteral("/videos"));
    const QStringList published = filesUnder(local.path());
    QCOMPARE(published.size(), 9);
    QCOMPARE(filesUnder(root), published);
    for (const QString& file : published)
        QVERIFY2(fileContents(root + QLatin1Char('/') + file) == fileContents(local.filePath(file)),
                 qPrintable(file));
    for (const QString& item : std::as_const(items))
        QVERIFY2(item.startsWith(QStringLiteral("/videos/")), qPrintable(item));
    // The pages last, once everything they point at is there.
    const QStringList renamed =
        server.commands().filter(QRegularExpression(QStringLiteral("^RNTO ")));
    QCOMPARE(renamed.size(), 9);
    QCOMPARE(QSet<QString>(renamed.end() - 2, renamed.end()),
             QSet<QString>({QStringLiteral("RNTO /videos/index.html"),
                            QStringLiteral("RNTO /videos/index-howto.html")}));
}

void TestPublishTargets::cancelMidFileKeepsPublishedSite()
{
    FtpServerFixture server;
    // Slow enough that the cancel comes in the middle of the video.
    server.setReadLimit(1 << 20);
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    TemporaryFolder media;
    const auto publish = [&](const QString& title, const QByteArray& video,
                             std::function<void(PublishThread&)> whileRunning) {
        const QMap<QString, QVariant> parameters = {
            {PUBLISH_TYPE, PUBLISH_TYPE_FTP},
            {PUBLISH_PATH, QStringLiteral("site")},
            {PUBLISH_FTP_SERVER, serverAddress(server, encrypt(server.password()))},
            {PUBLISH_FTP_ENCRYPTION, QStringLiteral("Plain")},
            {PUBLISH_INDEX_FILE, QStringLiteral("index.html")},
            {VIDEO_SOURCE, QStringLiteral("/videos/clip.mov")},
            {VIDEO_TITLE, title},
            {VIDEO_SIZE, QSize(320, 240)},
            {VIDEO_CONTROLS, false},
            {VIDEO_FLASH, false},
            {VIDEO_MPEG4_FORMAT, media.writeFile(QStringLiteral("clip.m4v"), video)},
        };
        auto job = std::make_unique<PublishThread>(nullptr, parameters);
        job->makeUri(QString());
        job->start();
        whileRunning(*job);
        return job;
    };
    const QByteArray first(100000, '1');
    const auto done = publish(QStringLiteral("First version"), first,
                              [](PublishThread& job) { QVERIFY(job.wait(60000)); });
    QVERIFY2(!done->hasError(), qPrintable(done->getError()));
    const QString page = server.localPath(QStringLiteral("/site/index.html"));
    const QByteArray firstPage = fileContents(page);
    QVERIFY(firstPage.contains("First version"));
    const QStringList firstSite = filesUnder(server.localPath(QStringLiteral("/site")));
    const QString video = firstSite.filter(QStringLiteral(".m4v")).value(0);
    QVERIFY(!video.isEmpty());

    // 8 MB take 8 s at this rate; the cancel comes from this thread once a
    // part has arrived.
    const QByteArray second(8 << 20, '2');
    const auto canceled =
        publish(QStringLiteral("Second version"), second, [&](PublishThread& job) {
            const QString part =
                server.localPath(ServerPath::temporary(QStringLiteral("/site/") + video));
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(part).size() > 0, 30000);
            QElapsedTimer clock;
            clock.start();
            job.cancel();
            QVERIFY(job.wait(30000));
            QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
            // The cut upload is gone with the cancel.
            QVERIFY(!QFileInfo::exists(part));
        });
    QVERIFY2(!canceled->hasError(), qPrintable(canceled->getError()));
    QVERIFY(canceled->isCompleted());
    QVERIFY(canceled->wasCanceled());
    // Visitors still get the first version, whole.
    QCOMPARE(fileContents(page), firstPage);
    QCOMPARE(fileContents(server.localPath(QStringLiteral("/site/") + video)), first);
}

QTEST_GUILESS_MAIN(TestPublishTargets)
#include "tst_publishtargets.moc"
