// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "filetree.h"
#include "localpublish.h"
#include "project/projectsettings.h"
#include "publish/localfilemanager.h"
#include "publish/passwordcipher.h"
#include "publish/publishthread.h"
#include "publish/serverpath.h"
#include "publish/sftpfilemanager.h"
#include "randombytes.h"
#include "slowlink.h"
#include "sshdfixture.h"
#include "temporaryfolder.h"
#include "util/appidentity.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <atomic>
#include <thread>

// Publishing over SFTP to a real OpenSSH server: the same files as a folder
// publish, the host key checked before anything is sent, and every failure
// told in words the user can act on.
class TestSftpTarget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void storesLikeALocalFolder_data();
    void storesLikeALocalFolder();
    void publishJob_data();
    void publishJob();
    void hostKey_data();
    void hostKey();
    void keyWithPassphraseThroughAgent();
    void wrongPassword();
    void silentServer();
    void cancelMidFile();

private:
    // QSettings of both formats are redirected here, so the tests never touch the user's settings.
    // silentServer also uses it as an SSH folder that holds no keys.
    TemporaryFolder m_settings;
};

namespace {
// A small site: pages, a nested folder, an empty file and a video large
// enough for many writes in flight.
const QList<QPair<QString, QByteArray>>& site(int version)
{
    // Version 1 has a 3 MiB video (3 << 20 = 3,145,728 bytes), an empty file and a name that is
    // not ASCII, in a nested folder.
    static const QList<QPair<QString, QByteArray>> first = {
        {QStringLiteral("media/clip.m4v"), randomBytes(3 << 20, 1)},
        {QStringLiteral("media/files/empty.txt"), QByteArray()},
        {QStringLiteral("media/files/vidéo.webm"), randomBytes(70000, 2)},
        {QStringLiteral("index.html"), QByteArray("<html>first</html>")},
    };
    // Every file changes size in version 2. The video is 12345 bytes shorter, the empty file gets
    // text and the WebM shrinks from 70000 to 5 bytes, so storing over version 1 must replace
    // whole files, not just write over the start of them.
    static const QList<QPair<QString, QByteArray>> second = {
        {QStringLiteral("media/clip.m4v"), randomBytes((3 << 20) - 12345, 3)},
        {QStringLiteral("media/files/empty.txt"), QByteArray("now some text")},
        {QStringLiteral("media/files/vidéo.webm"), randomBytes(5, 4)},
        {QStringLiteral("index.html"), QByteArray("<html>second</html>")},
    };
    // Any version other than 1 gives the second site.
    return version == 1 ? first : second;
}

// Creates each file's parent folder, then stores the file, and stops at the first failure; the
// reason is left in target.errorString().
bool publish(FileManager& target, const QString& root, int version)
{
    for (const auto& file : site(version)) {
        const QString path = root + QLatin1Char('/') + file.first;
        // The parent is everything before the last '/': root/media/files/empty.txt gives
        // root/media/files.
        if (!target.mkpath(path.left(path.lastIndexOf(QLatin1Char('/')))) ||
            !target.putfile(path, file.second))
            return false;
    }
    return true;
}

// Copies only the address, user and SSH folder; callers set a password or trusted key themselves.
SftpServer serverOf(const SshdFixture& sshd)
{
    SftpServer server;
    server.host = sshd.host();
    server.port = sshd.port();
    server.user = sshd.user();
    server.sshFolder = sshd.sshFolder();
    return server;
}
} // namespace

void TestSftpTarget::initTestCase()
{
    if (!SshdFixture::canRun())
        QSKIP("The SSH server of the tests needs root");
    AppIdentity::apply();
    // Points both QSettings formats at the temporary folder and clears it, so settings such as
    // FtpReplyTimeout start unset.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    QSettings().clear();
    // Keys of a developer's agent are none of the tests' business.
    qunsetenv("SSH_AUTH_SOCK");
}

void TestSftpTarget::storesLikeALocalFolder_data()
{
    QTest::addColumn<bool>("byPassword");
    QTest::newRow("key") << false;
    QTest::newRow("password") << true;
}

// Two publishes into the same folder, the second over the first: the
// server ends up with exactly what a folder publish makes, and no
// temporary file.
void TestSftpTarget::storesLikeALocalFolder()
{
    QFETCH(bool, byPassword);
    SshdFixture sshd(byPassword ? SshdFixture::ByPassword : SshdFixture::ByKey);
    QVERIFY2(sshd.start(), qPrintable(sshd.errorString()));
    // Writes the server's host key into the fixture's known_hosts, in hashed form when the
    // argument is true, as the "hashed" row of hostKey uses it.
    QVERIFY(sshd.trustHostKey(true));
    SftpServer server = serverOf(sshd);
    if (byPassword)
        server.password = sshd.password();

    // A new local folder on each pass but the same server folder, so version 2 is stored over
    // version 1.
    for (int version = 1; version <= 2; ++version) {
        TemporaryFolder local;
        LocalFileManager folder;
        QVERIFY2(publish(folder, local.path(), version), qPrintable(folder.errorString()));
        SftpFileManager target(server);
        QVERIFY2(publish(target, sshd.serverPath(QStringLiteral("/www/site")), version),
                 qPrintable(target.errorString()));
        // The key came from known_hosts, not from a trusted fingerprint.
        QCOMPARE(target.hostKey(), SftpClient::Known);

        const QString published = sshd.localPath(QStringLiteral("/www/site"));
        const QStringList files = filesUnder(local.path());
        // The same list of files means no temporary upload file was left behind.
        QCOMPARE(filesUnder(published), files);
        for (const QString& file : files)
            QVERIFY2(fileContents(published + QLatin1Char('/') + file) ==
                         fileContents(local.filePath(file)),
                     qPrintable(file));
    }
}

void TestSftpTarget::publishJob_data()
{
    // The same key and password rows.
    storesLikeALocalFolder_data();
}

// The publish job with a location's sftp:// address (password enciphered,
// as the settings keep it) and the user's SSH folder: the same files as a
// publish into a folder.
void TestSftpTarget::publishJob()
{
    QFETCH(bool, byPassword);
    SshdFixture sshd(byPassword ? SshdFixture::ByPassword : SshdFixture::ByKey);
    QVERIFY2(sshd.start(), qPrintable(sshd.errorString()));
    QVERIFY(sshd.trustHostKey(false));
    const QByteArray home = qgetenv("HOME");
    // HOME becomes the parent of the fixture's SSH folder, so the job finds that folder as the
    // user's. It is restored right after the wait, before any check can return early.
    qputenv("HOME", QFile::encodeName(QFileInfo(sshd.sshFolder()).path()));

    TemporaryFolder media;
    QMap<QString, QVariant> parameters = {
        {PUBLISH_INDEX_FILE, QStringLiteral("index.html")},
        {VIDEO_SOURCE, QStringLiteral("/videos/my clip.mov")},
        {VIDEO_TITLE, QStringLiteral("Clip")},
        {VIDEO_SIZE, QSize(320, 240)},
        {VIDEO_AUTOPLAY, false},
        {VIDEO_LOOP, false},
        {VIDEO_CONTROLS, true},
        {VIDEO_FLASH, true},
        {VIDEO_POSTER_PATH, media.writeFile(QStringLiteral("poster.jpg"), randomBytes(5000, 6))},
        {VIDEO_MPEG4_FORMAT, media.writeFile(QStringLiteral("out.m4v"), randomBytes(400000, 7))},
        {VIDEO_WEBM_FORMAT, media.writeFile(QStringLiteral("out.webm"), randomBytes(100000, 8))},
    };
    TemporaryFolder local;
    // The same parameters published into a folder give the reference files; an empty string means
    // success.
    const QString localError = publishLocally(parameters, local.path());
    QVERIFY2(localError.isEmpty(), qPrintable(localError));

    QUrl address;
    address.setScheme(QStringLiteral("sftp"));
    address.setHost(sshd.host());
    address.setPort(sshd.port());
    address.setUserName(sshd.user());
    if (byPassword)
        address.setPassword(encrypt(sshd.password()), QUrl::DecodedMode);
    parameters.insert(PUBLISH_TYPE, PUBLISH_TYPE_FTP);
    parameters.insert(PUBLISH_PATH, sshd.serverPath(QStringLiteral("/videos")));
    parameters.insert(PUBLISH_FTP_SERVER, address);
    PublishThread job(nullptr, parameters);
    job.makeUri(QString());
    job.start();
    // Up to two minutes for the whole upload.
    QVERIFY(job.wait(120000));
    qputenv("HOME", home);
    QVERIFY2(!job.hasError(), qPrintable(job.getError()));
    QVERIFY(job.isCompleted());

    const QString root = sshd.localPath(QStringLiteral("/videos"));
    const QStringList published = filesUnder(local.path());
    // More than five files, so the comparison covers the media and support files too.
    QVERIFY(published.size() > 5);
    QCOMPARE(filesUnder(root), published);
    for (const QString& file : published)
        QVERIFY2(fileContents(root + QLatin1Char('/') + file) == fileContents(local.filePath(file)),
                 qPrintable(file));
}

void TestSftpTarget::hostKey_data()
{
    QTest::addColumn<QString>("knownHosts"); // "", "clear", "hashed", "old key"
    QTest::addColumn<QString>("trust"); // "", "right", "wrong"
    QTest::addColumn<int>("result");

    // No entry and no trusted key gives Unknown. A trusted fingerprint that does not match, or a
    // known_hosts entry for the old key, gives Changed. Trusting the current key gives Trusted,
    // even over an old known_hosts entry.
    QTest::newRow("unknown") << ""
                             << "" << int(SftpClient::Unknown);
    QTest::newRow("known") << "clear"
                           << "" << int(SftpClient::Known);
    QTest::newRow("known, hashed") << "hashed"
                                   << "" << int(SftpClient::Known);
    QTest::newRow("trusted") << ""
                             << "right" << int(SftpClient::Trusted);
    QTest::newRow("another key trusted") << ""
                                         << "wrong" << int(SftpClient::Changed);
    QTest::newRow("changed") << "old key"
                             << "" << int(SftpClient::Changed);
    QTest::newRow("changed, the old key trusted") << "old key"
                                                  << "wrong" << int(SftpClient::Changed);
    QTest::newRow("changed, the new key trusted") << "old key"
                                                  << "right" << int(SftpClient::Trusted);
}

// Nothing reaches a server whose key is neither known nor trusted; the
// error gives the key's fingerprint, in OpenSSH's form, so that the user
// can compare it with the one the administrator gives.
void TestSftpTarget::hostKey()
{
    QFETCH(QString, knownHosts);
    QFETCH(QString, trust);
    QFETCH(int, result);

    SshdFixture sshd;
    QVERIFY2(sshd.start(), qPrintable(sshd.errorString()));
    // Taken before any replacement, so the check further down can prove that the key really
    // changed.
    const QString firstKey = sshd.hostKeyFingerprint();
    if (!knownHosts.isEmpty())
        QVERIFY(sshd.trustHostKey(knownHosts == QLatin1String("hashed")));
    if (knownHosts == QLatin1String("old key")) {
        // known_hosts keeps the first key, and the restarted server presents a new one.
        QVERIFY(sshd.replaceHostKey());
        QVERIFY2(sshd.restart(), qPrintable(sshd.errorString()));
    }
    SftpServer server = serverOf(sshd);
    // Looks like an OpenSSH SHA256 fingerprint, 32 bytes in base64 without padding, but matches no
    // real key.
    const QString wrongKey = QStringLiteral("SHA256:") +
        QString::fromLatin1(QByteArray(32, 'x').toBase64(QByteArray::OmitTrailingEquals));
    if (trust == QLatin1String("right"))
        server.trustedKey = sshd.hostKeyFingerprint();
    else if (trust == QLatin1String("wrong"))
        server.trustedKey = wrongKey;

    SftpFileManager target(server);
    const bool accepted = result == SftpClient::Known || result == SftpClient::Trusted;
    // The store succeeds exactly when the key is known or trusted.
    QCOMPARE(target.putfile(sshd.serverPath(QStringLiteral("/a.html")), QByteArray("a")), accepted);
    QCOMPARE(int(target.hostKey()), result);
    // The fingerprint is reported even when the key is refused.
    QCOMPARE(target.hostKeyFingerprint(), sshd.hostKeyFingerprint());
    QVERIFY(sshd.hostKeyFingerprint() != firstKey || knownHosts != QLatin1String("old key"));
    if (accepted) {
        QCOMPARE(fileContents(sshd.localPath(QStringLiteral("/a.html"))), QByteArray("a"));
        return;
    }
    QVERIFY2(target.errorString().contains(sshd.hostKeyFingerprint()),
             qPrintable(target.errorString()));
    // Only a changed key starts its message with WARNING.
    QCOMPARE(target.errorString().startsWith(QLatin1String("WARNING")),
             result == SftpClient::Changed);
    // A refused server receives nothing at all.
    QCOMPARE(filesUnder(sshd.localPath(QStringLiteral("/"))), QStringList());
}

// A key with a passphrase is used through the user's agent (here a real
// ssh-agent holding it); the SSH folder has no key of its own.
void TestSftpTarget::keyWithPassphraseThroughAgent()
{
    SshdFixture sshd;
    QVERIFY2(sshd.start(), qPrintable(sshd.errorString()));
    QVERIFY(sshd.trustHostKey(false));
    TemporaryFolder keys;
    const QString key = keys.filePath(QStringLiteral("locked"));
    // An ed25519 key locked with a passphrase; exit code 0 means it was written.
    QCOMPARE(QProcess::execute(QStringLiteral("ssh-keygen"),
                               {QStringLiteral("-q"), QStringLiteral("-t"),
                                QStringLiteral("ed25519"), QStringLiteral("-N"),
                                QStringLiteral("passphrase"), QStringLiteral("-f"), key}),
             0);
    QVERIFY(sshd.authorizeKey(keys.readFile(QStringLiteral("locked.pub"))));
    const QString socket = keys.filePath(QStringLiteral("agent.sock"));
    QProcess agent;
    // -D keeps the agent in the foreground, so the QProcess owns it and kill() ends it; -a sets
    // the socket path.
    agent.start(QStringLiteral("ssh-agent"), {QStringLiteral("-D"), QStringLiteral("-a"), socket});
    QVERIFY(agent.waitForStarted());
    QTRY_VERIFY(QFileInfo::exists(socket));
    // ssh-add asks for the passphrase through a program of our own.
    const QString askpass =
        keys.writeFile(QStringLiteral("askpass"), "#!/bin/sh\necho passphrase\n");
    // Executable only by its owner.
    QVERIFY(QFile::setPermissions(askpass, QFile::ReadOwner | QFile::ExeOwner));
    QProcess add;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SSH_AUTH_SOCK"), socket);
    environment.insert(QStringLiteral("SSH_ASKPASS"), askpass);
    // "force" makes ssh-add use the askpass program even without a terminal.
    environment.insert(QStringLiteral("SSH_ASKPASS_REQUIRE"), QStringLiteral("force"));
    add.setProcessEnvironment(environment);
    add.start(QStringLiteral("ssh-add"), {key});
    QVERIFY(add.waitForFinished(30000));
    QCOMPARE(add.exitCode(), 0);

    // Only known_hosts in the SSH folder.
    TemporaryFolder sshFolder;
    QVERIFY(QFile::copy(sshd.sshFolder() + QLatin1String("/known_hosts"),
                        sshFolder.filePath(QStringLiteral("known_hosts"))));
    SftpServer server = serverOf(sshd);
    server.sshFolder = sshFolder.path();
    // The agent socket is set only around this one store, so the attempt below runs without an
    // agent.
    qputenv("SSH_AUTH_SOCK", QFile::encodeName(socket));
    SftpFileManager target(server);
    const bool stored = target.putfile(sshd.serverPath(QStringLiteral("/a.html")), QByteArray("a"));
    qunsetenv("SSH_AUTH_SOCK");
    agent.kill();
    agent.waitForFinished();
    QVERIFY2(stored, qPrintable(target.errorString()));
    QCOMPARE(fileContents(sshd.localPath(QStringLiteral("/a.html"))), QByteArray("a"));

    // Without the agent, the same SSH folder gets nowhere.
    SftpFileManager withoutAgent(server);
    // Fails at login, before any folder is made.
    QVERIFY(!withoutAgent.mkpath(sshd.serverPath(QStringLiteral("/b"))));
    QVERIFY2(withoutAgent.errorString().startsWith(QLatin1String("Login failed")),
             qPrintable(withoutAgent.errorString()));
}

void TestSftpTarget::wrongPassword()
{
    SshdFixture sshd(SshdFixture::ByPassword);
    QVERIFY2(sshd.start(), qPrintable(sshd.errorString()));
    QVERIFY(sshd.trustHostKey(false));
    SftpServer server = serverOf(sshd);
    server.password = QStringLiteral("not the password");

    SftpFileManager target(server);
    QVERIFY(!target.mkpath(sshd.serverPath(QStringLiteral("/www"))));
    // The message names the host and the user.
    QCOMPARE(target.errorString(),
             QStringLiteral("Login failed: 127.0.0.1 refused the password of tovalumen."));
    QVERIFY(!QFileInfo::exists(sshd.localPath(QStringLiteral("/www"))));
}

// A listener that accepts and never says a word stands in for a server that
// hangs: a real one cannot be made to.
void TestSftpTarget::silentServer()
{
    // The listener accepts connections but never answers, so the client waits for a reply that
    // never comes.
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    // Set before the manager is built and removed right after. The error still reports 1 second,
    // so the manager has taken the timeout by the time it is built.
    QSettings().setValue(QStringLiteral("FtpReplyTimeout"), 1);
    SftpServer server;
    server.host = QStringLiteral("127.0.0.1");
    server.port = listener.serverPort();
    server.user = QStringLiteral("nobody");
    server.sshFolder = m_settings.path();
    SftpFileManager target(server);
    QSettings().remove(QStringLiteral("FtpReplyTimeout"));

    QElapsedTimer clock;
    clock.start();
    QVERIFY(!target.mkpath(QStringLiteral("/www")));
    // Well under 10 s, not a default wait.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(target.errorString().contains(QLatin1String("did not answer for 1 second(s)")),
             qPrintable(target.errorString()));
}

// A cancel from another thread in the middle of a file: the call ends
// within moments, the earlier version stays, and the temporary file goes
// although the line is still full of the cut upload's data.
void TestSftpTarget::cancelMidFile()
{
    SshdFixture sshd;
    QVERIFY2(sshd.start(), qPrintable(sshd.errorString()));
    QVERIFY(sshd.putFile(QStringLiteral("/site/clip.m4v"), "earlier version"));
    // The upload goes through a throttled relay to the server. The video is 16 MiB, so at 2 MiB
    // per second it takes about 8 s.
    SlowLink link(sshd.port(), 2 << 20);
    QVERIFY(link.listen());
    SftpServer server = serverOf(sshd);
    server.port = link.port();
    // A trusted fingerprint replaces known_hosts, which is not set up here.
    server.trustedKey = sshd.hostKeyFingerprint();
    SftpFileManager target(server);
    // 8 s at this rate.
    const QByteArray video = randomBytes(16 << 20, 5);
    // finished is polled across threads, so it is atomic; stored is read only after join().
    std::atomic<bool> finished {false};
    bool stored = true;
    std::thread upload([&] {
        stored = target.putfile(sshd.serverPath(QStringLiteral("/site/clip.m4v")), video);
        finished = true;
    });
    // The server-side name that the upload is written to before it replaces the file.
    const QString part = sshd.localPath(ServerPath::temporary(QStringLiteral("/site/clip.m4v")));
    // Waits until the temporary file has data, so the cancel lands mid-file; the wait also ends if
    // the upload has already finished.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(part).size() > 0 || finished, 30000);

    QElapsedTimer clock;
    clock.start();
    target.cancel();
    QTRY_VERIFY_WITH_TIMEOUT(finished, 15000);
    upload.join();
    QVERIFY(!stored);
    QCOMPARE(target.errorString(), QStringLiteral("Cancelled"));
    // Under 6 s from the cancel, although about 8 s of data were under way.
    QVERIFY2(clock.elapsed() < 6000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(fileContents(sshd.localPath(QStringLiteral("/site/clip.m4v"))),
             QByteArray("earlier version"));
    // The temporary file may take a moment to go, hence the retrying check.
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(part), 5000);
}

QTEST_GUILESS_MAIN(TestSftpTarget)
#include "tst_sftptarget.moc"
