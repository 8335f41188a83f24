// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "proftpdfixture.h"

#include "processes.h"
#include "testcertificate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>

#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#include <utility>

namespace {
// Time allowed for the launcher to print the pid and for the server to greet.
const int START_TIMEOUT_MS = 15000;
// The account proftpd serves as when it is started by root.
const uint NOBODY = 65534;

// Starts proftpd, prints its process id, and ends it when standard input
// closes: the test process is gone.
const char LAUNCHER[] = R"(proftpd -n -c "$1" 2>>"$2" &
server=$!
echo "$server"
cat >/dev/null
kill "$server" 2>/dev/null
)";

// An FTP server that is ready sends reply code 220 first.
bool greets(quint16 port)
{
    return greetsWith(port, "220");
}

// The password goes to openssl on standard input, so it never appears in a command line. The
// result is empty if openssl fails, which the "$6$" check in writeConfiguration catches.
QString passwordHash(const QString& password)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("passwd"), QStringLiteral("-6"), QStringLiteral("-stdin")});
    openssl.write(password.toUtf8() + '\n');
    openssl.closeWriteChannel();
    openssl.waitForFinished(30000);
    return QString::fromLatin1(openssl.readAllStandardOutput()).trimmed();
}

} // namespace

// Root or not decides the layout: root serves as nobody and shuts the user into the folder, anyone
// else serves as themselves.
ProftpdFixture::ProftpdFixture()
    : m_asRoot(geteuid() == 0)
{
    // Forwarding stderr keeps the read channel for the pid line that waitForDaemon parses.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

ProftpdFixture::~ProftpdFixture()
{
    // Stopping here keeps the server and its launcher from outliving the fixture.
    stop();
}

QUrl ProftpdFixture::url() const
{
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(host());
    url.setPort(m_port);
    url.setUserName(user());
    return url;
}

QString ProftpdFixture::serverPath(const QString& path) const
{
    // As root the server sees paths from the served folder; otherwise it sees the full filesystem.
    // "site/a.m4v" becomes "/site/a.m4v" in the first case and "<folder>/root/site/a.m4v" in the
    // second.
    const QString inside = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    return m_asRoot ? inside : m_folder.filePath(QStringLiteral("root")) + inside;
}

QString ProftpdFixture::localPath(const QString& path) const
{
    // cleanPath folds ".." and doubled slashes, so "/" gives "<folder>/root".
    return QDir::cleanPath(m_folder.filePath(QStringLiteral("root")) + QLatin1Char('/') + path);
}

bool ProftpdFixture::putFile(const QString& path, const QByteArray& content) const
{
    const QString file = localPath(path);
    const QString root = localPath(QStringLiteral("/"));
    QStringList made;
    // Walks up from the file's folder to the first one that exists, prepending, so parents are
    // created before their children: "a/b/c" with only the root present gives [root/a, root/a/b].
    for (QString folder = QFileInfo(file).path(); !QFileInfo::exists(folder);
         folder = QFileInfo(folder).path())
        made.prepend(folder);
    for (const QString& folder : std::as_const(made)) {
        if (!QDir().mkdir(folder))
            return false;
    }
    QFile out(file);
    // A short write counts as a failure.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(content) != content.size())
        return false;
    out.close();
    // Without root the files already belong to the server's user.
    if (!m_asRoot)
        return true;
    made << file;
    for (const QString& owned : std::as_const(made)) {
        // Every new folder and the file go to nobody; a path that leaves the served folder fails
        // instead of being chowned.
        if (!owned.startsWith(root) || chown(QFile::encodeName(owned).constData(), NOBODY, NOBODY))
            return false;
    }
    return true;
}

QStringList ProftpdFixture::commands() const
{
    // Each line of the ExtendedLog is "%m %J %s": the command, its argument and the reply code.
    return QString::fromUtf8(m_folder.readFile(QStringLiteral("commands.log")))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool ProftpdFixture::writeConfiguration(quint16 port)
{
    const QString root = m_folder.filePath(QStringLiteral("root"));
    const uint uid = m_asRoot ? NOBODY : getuid();
    const uint gid = m_asRoot ? NOBODY : getgid();
    const QString folder = m_folder.path();
    // The certificate is made once per fixture and reused on restarts, so the fingerprint a test
    // read stays valid.
    if (m_fingerprint.isEmpty()) {
        TestCertificate certificate;
        if (!makeTestCertificate(folder, certificate, m_errorString))
            return false;
        m_fingerprint = certificate.fingerprint;
    }
    const QString hash = passwordHash(password());
    if (!hash.startsWith(QLatin1String("$6$"))) {
        m_errorString = QStringLiteral("openssl passwd could not hash the password");
        return false;
    }
    // QString::arg fills only the numbered markers (%1 the port, %2 the folder), so the log
    // format's %m %J %s pass through unchanged.
    QString configuration = QStringLiteral(R"(ServerName "TovaLumen test"
ServerType standalone
Port %1
DefaultAddress 127.0.0.1
SocketBindTight on
UseIPv6 off
UseReverseDNS off
PidFile %2/proftpd.pid
ScoreboardFile %2/proftpd.scoreboard
DelayTable none
WtmpLog off
SystemLog %2/system.log
TransferLog none
AuthOrder mod_auth_file.c
AuthUserFile %2/passwd
AuthGroupFile %2/group
RequireValidShell off
AllowOverwrite off
Umask 022
LogFormat commands "%m %J %s"
ExtendedLog %2/commands.log ALL commands
ControlsEngine off
ModulePath /usr/lib/proftpd
LoadModule mod_tls.c
TLSEngine on
TLSRequired on
TLSProtocol TLSv1.3
TLSRSACertificateFile %2/certificate.pem
TLSRSACertificateKeyFile %2/key.pem
TLSLog %2/tls.log
)")
                                .arg(port)
                                .arg(folder);
    // proftpd wants to be told whom it runs as, even when it cannot switch.
    const passwd* runAs = getpwuid(uid);
    const group* runAsGroup = getgrgid(gid);
    // An id with no passwd or group entry cannot be named in User and Group, so the configuration
    // fails.
    if (!runAs || !runAsGroup) {
        m_errorString = QStringLiteral("The account %1 has no name").arg(uid);
        return false;
    }
    configuration += QStringLiteral("User %1\nGroup %2\n")
                         .arg(QString::fromLocal8Bit(runAs->pw_name),
                              QString::fromLocal8Bit(runAsGroup->gr_name));
    // DefaultRoot ~ shuts each user into the home directory, which the account entry sets to the
    // served root.
    if (m_asRoot)
        configuration += QStringLiteral("DefaultRoot ~\n");
    // An account line in passwd form: name:hash:uid:gid::home:shell, with the served root as home.
    const QString entry =
        QStringLiteral("%1:%2:%3:%4::%5:/bin/sh\n").arg(user(), hash).arg(uid).arg(gid).arg(root);
    // The chain stops at the first failing step; the root folder is created before it is chowned.
    const bool written =
        !m_folder.writeFile(QStringLiteral("proftpd.conf"), configuration.toUtf8()).isEmpty() &&
        !m_folder.writeFile(QStringLiteral("passwd"), entry.toUtf8()).isEmpty() &&
        !m_folder
             .writeFile(QStringLiteral("group"),
                        QStringLiteral("tovalumen:x:%1:\n").arg(gid).toUtf8())
             .isEmpty() &&
        QDir().mkpath(root) &&
        (!m_asRoot || chown(QFile::encodeName(root).constData(), NOBODY, NOBODY) == 0) &&
        // The server looks for the served folder as its user.
        QFile::setPermissions(folder,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                  QFile::ExeGroup | QFile::ExeOther);
    // proftpd refuses account files that others may read.
    QFile::setPermissions(m_folder.filePath(QStringLiteral("passwd")),
                          QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(m_folder.filePath(QStringLiteral("group")),
                          QFile::ReadOwner | QFile::WriteOwner);
    // One message covers every step of the chain.
    if (!written)
        m_errorString = QStringLiteral("Cannot write proftpd's configuration");
    return written;
}

bool ProftpdFixture::launch(quint16 port)
{
    if (!writeConfiguration(port))
        return false;
    // The script gets $0 "proftpd", $1 the configuration and $2 the log; -n keeps proftpd in the
    // foreground.
    m_process.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), QString::fromLatin1(LAUNCHER), QStringLiteral("proftpd"),
                     m_folder.filePath(QStringLiteral("proftpd.conf")),
                     m_folder.filePath(QStringLiteral("output.log"))});
    // 0 leaves m_port unset, so isRunning stays false, and launchOnFreePort then calls stop().
    m_serverPid = waitForDaemon(m_process, port, greets, START_TIMEOUT_MS);
    if (m_serverPid == 0)
        return false;
    m_port = port;
    return true;
}

bool ProftpdFixture::start()
{
    // Ends any earlier server and clears its port first.
    stop();
    // A configuration failure sets m_errorString, which ends the retries; a server that never
    // greets leaves it empty, so another port is tried.
    if (launchOnFreePort([this](quint16 port) { return launch(port); }, [this] { stop(); },
                         m_errorString))
        return true;
    if (!m_errorString.isEmpty())
        return false;
    // With no other reason, proftpd's own output explains the failure.
    m_errorString = QStringLiteral("proftpd did not start: %1")
                        .arg(QString::fromUtf8(m_folder.readFile(QStringLiteral("output.log"))));
    return false;
}

void ProftpdFixture::stop()
{
    // stopDaemon skips pid 0 but still ends the launcher.
    stopDaemon(m_serverPid, m_process);
    m_serverPid = 0;
    m_port = 0;
}

bool ProftpdFixture::isRunning() const
{
    // The port is set only after a greeting, so all three must hold.
    return m_serverPid > 0 && m_port != 0 && isAlive(m_serverPid);
}
