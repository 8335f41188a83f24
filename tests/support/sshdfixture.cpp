// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sshdfixture.h"

#include "processes.h"
#include "publish/passwordcipher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpSocket>

#include <unistd.h>

namespace {
// How long launch() waits for sshd to answer on its port, in milliseconds.
const int START_TIMEOUT_MS = 15000;

// In a mount namespace of its own: a private /run (sshd wants /run/sshd,
// which only its service makes), the fixture's accounts over the system's;
// then sshd, whose process id it prints, until standard input closes: the
// test process is gone.
const char LAUNCHER[] = R"(set -e
mount -t tmpfs tovalumen-run /run
mkdir -m 755 /run/sshd
mount --bind "$3/passwd" /etc/passwd
mount --bind "$3/shadow" /etc/shadow
/usr/sbin/sshd -D -f "$1" -E "$2" &
server=$!
echo "$server"
cat >/dev/null
kill "$server" 2>/dev/null
)";

// A port counts as served by sshd once it answers with the SSH protocol 2 identification that
// begins with this prefix; waitForDaemon() is given this check.
bool greets(quint16 port)
{
    return greetsWith(port, "SSH-2.0-");
}

// Runs a tool to its end; its standard output, or an empty array when it
// fails.
QByteArray run(const QString& program, const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    // Waits up to 30 seconds; a timeout, a crash or a nonzero exit code all give an empty array.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QByteArray();
    const QByteArray output = process.readAllStandardOutput();
    // A tool that succeeds without output still gives "\n", so callers tell success from failure
    // by isEmpty() alone.
    return output.isEmpty() ? QByteArray("\n") : output;
}

bool makeKey(const QString& file)
{
    // Removing the old pair first lets a new pair always replace it; -N with an empty string makes
    // a key without a passphrase.
    QFile::remove(file);
    QFile::remove(file + QLatin1String(".pub"));
    return !run(QStringLiteral("ssh-keygen"),
                {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                 QStringLiteral("-N"), QString(), QStringLiteral("-C"),
                 QStringLiteral("tovalumen-test"), QStringLiteral("-f"), file})
                .isEmpty();
}
} // namespace

SshdFixture::SshdFixture(Login login)
    : m_login(login)
{
    // sshd's and the launcher's error messages reach the test's own error output, while standard
    // output stays free for the process id the launcher prints.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

SshdFixture::~SshdFixture()
{
    stop();
}

bool SshdFixture::canRun()
{
    // The mount namespace and the bind mounts over /etc need an effective user id of 0.
    return geteuid() == 0 && QFileInfo::exists(QStringLiteral("/usr/sbin/sshd"));
}

QString SshdFixture::sshFolder() const
{
    return m_folder.filePath(QStringLiteral("client/.ssh"));
}

FtpLocation SshdFixture::location(const QString& name, const QString& password,
                                  const QString& trustedKey) const
{
    FtpLocation location;
    location.name = name;
    location.url.setScheme(QStringLiteral("sftp"));
    location.url.setHost(host());
    location.url.setPort(m_port);
    location.url.setUserName(user());
    // DecodedMode takes the enciphered text as it is, without percent-decoding it.
    location.url.setPassword(encrypt(password), QUrl::DecodedMode);
    location.trustedCertificate = trustedKey;
    return location;
}

QString SshdFixture::serverPath(const QString& path) const
{
    // A path without a leading slash gets one, so "a/b" and "/a/b" both map to <folder>/root/a/b.
    const QString inside = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    return m_folder.filePath(QStringLiteral("root")) + inside;
}

QString SshdFixture::localPath(const QString& path) const
{
    // Same as serverPath() with "..", "." and doubled slashes resolved.
    return QDir::cleanPath(serverPath(path));
}

bool SshdFixture::putFile(const QString& path, const QByteArray& content) const
{
    const QString file = localPath(path);
    // Missing parent folders are made first; the file is then written over from the start.
    if (!QDir().mkpath(QFileInfo(file).path()))
        return false;
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        out.write(content) == content.size();
}

bool SshdFixture::prepare()
{
    // A fingerprint is set only at the end of a successful key step, so it marks that the keys
    // exist and later calls return at once.
    if (!m_fingerprint.isEmpty())
        return true;
    const QString hostKey = m_folder.filePath(QStringLiteral("host_ed25519"));
    // The client's public key becomes the first line of authorized_keys, which sshd reads through
    // AuthorizedKeysFile.
    if (!QDir().mkpath(sshFolder()) || !QDir().mkpath(m_folder.filePath(QStringLiteral("root"))) ||
        !makeKey(hostKey) || !makeKey(sshFolder() + QLatin1String("/id_ed25519")) ||
        !QFile::copy(sshFolder() + QLatin1String("/id_ed25519.pub"),
                     m_folder.filePath(QStringLiteral("authorized_keys")))) {
        m_errorString = QStringLiteral("Cannot make the keys");
        return false;
    }
    const QByteArray listed = run(QStringLiteral("ssh-keygen"),
                                  {QStringLiteral("-l"), QStringLiteral("-f"), hostKey + ".pub"});
    // ssh-keygen -l prints "bits fingerprint comment (type)", so the second space-separated field
    // is the fingerprint; on failure value(1) is empty and the SHA256 check below fails.
    m_fingerprint = QString::fromLatin1(listed.split(' ').value(1));
    // openssl passwd -6 reads the password from standard input and prints a SHA-512 crypt hash,
    // which begins with "$6$".
    const QByteArray hash =
        run(QStringLiteral("openssl"),
            {QStringLiteral("passwd"), QStringLiteral("-6"), QStringLiteral("-stdin")},
            password().toUtf8() + '\n')
            .trimmed();
    QFile systemAccounts(QStringLiteral("/etc/passwd"));
    if (!m_fingerprint.startsWith(QLatin1String("SHA256:")) || !hash.startsWith("$6$") ||
        !systemAccounts.open(QIODevice::ReadOnly)) {
        m_errorString = QStringLiteral("Cannot describe the account");
        return false;
    }
    const QString home = m_folder.filePath(QStringLiteral("root"));
    // The system's accounts are kept and the fixture's user is added with uid 0 and gid 0 and the
    // root folder as home, which is why PermitRootLogin is set to yes.
    const QByteArray accounts = systemAccounts.readAll() +
        QStringLiteral("%1:x:0:0::%2:/bin/sh\n").arg(user(), home).toUtf8();
    // The shadow file holds only the fixture's user with its hash; it is bound over the system's
    // file, so other accounts cannot log in inside the namespace.
    const QByteArray shadow = user().toUtf8() + ':' + hash + ":19000:0:99999:7:::\n";
    // Both files land in the fixture folder, where the launcher finds them as "$3/passwd" and
    // "$3/shadow".
    return !m_folder.writeFile(QStringLiteral("passwd"), accounts).isEmpty() &&
        !m_folder.writeFile(QStringLiteral("shadow"), shadow).isEmpty();
}

bool SshdFixture::writeConfiguration(quint16 port)
{
    const QString folder = m_folder.path();
    const bool byKey = m_login == ByKey;
    // %1 is the port, %2 the fixture folder, and %3 and %4 switch on exactly one of key and
    // password login; StrictModes no stops sshd checking the modes and owners of the fixture's
    // files, and with UsePAM no sshd checks the password against the shadow file itself.
    const QString configuration = QStringLiteral(R"(Port %1
ListenAddress 127.0.0.1
HostKey %2/host_ed25519
PidFile %2/sshd.pid
AuthorizedKeysFile %2/authorized_keys
StrictModes no
UsePAM no
PermitRootLogin yes
PubkeyAuthentication %3
PasswordAuthentication %4
KbdInteractiveAuthentication no
Subsystem sftp internal-sftp
LogLevel VERBOSE
)")
                                      .arg(port)
                                      .arg(folder, byKey ? "yes" : "no", byKey ? "no" : "yes");
    return !m_folder.writeFile(QStringLiteral("sshd_config"), configuration.toUtf8()).isEmpty();
}

bool SshdFixture::authorizeKey(const QByteArray& publicKey)
{
    QFile keys(m_folder.filePath(QStringLiteral("authorized_keys")));
    // prepare() first, so that the file already holds the client's own key, which the append
    // keeps; trimming and one newline give exactly one line per key.
    return prepare() && keys.open(QIODevice::Append) && keys.write(publicKey.trimmed() + '\n') > 0;
}

bool SshdFixture::trustHostKey(bool hashed)
{
    if (!prepare())
        return false;
    const QString knownHosts = sshFolder() + QLatin1String("/known_hosts");
    // Only the first two fields of the .pub line, key type and key, are kept; the comment is left
    // out.
    const QByteArray key =
        m_folder.readFile(QStringLiteral("host_ed25519.pub")).split(' ').mid(0, 2).join(' ');
    const QByteArray line =
        QStringLiteral("[%1]:%2 ").arg(host()).arg(m_port).toUtf8() + key + '\n';
    if (m_folder.writeFile(QStringLiteral("client/.ssh/known_hosts"), line).isEmpty())
        return false;
    // ssh-keygen -H hashes the host names of known_hosts in place.
    return !hashed ||
        !run(QStringLiteral("ssh-keygen"), {QStringLiteral("-H"), QStringLiteral("-f"), knownHosts})
             .isEmpty();
}

bool SshdFixture::replaceHostKey()
{
    // Cleared first: if making the key fails, the empty fingerprint makes the next prepare() make
    // all keys and accounts again.
    m_fingerprint.clear();
    const QString hostKey = m_folder.filePath(QStringLiteral("host_ed25519"));
    if (!makeKey(hostKey))
        return false;
    const QByteArray listed = run(QStringLiteral("ssh-keygen"),
                                  {QStringLiteral("-l"), QStringLiteral("-f"), hostKey + ".pub"});
    m_fingerprint = QString::fromLatin1(listed.split(' ').value(1));
    return m_fingerprint.startsWith(QLatin1String("SHA256:"));
}

bool SshdFixture::launch(quint16 port)
{
    if (!prepare() || !writeConfiguration(port))
        return false;
    // unshare --mount with private propagation keeps the launcher's mounts away from the system;
    // after the script, "sshd" becomes $0, then $1 is the configuration, $2 the log and $3 the
    // fixture folder.
    m_process.start(QStringLiteral("unshare"),
                    {QStringLiteral("--mount"), QStringLiteral("--propagation"),
                     QStringLiteral("private"), QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                     QString::fromLatin1(LAUNCHER), QStringLiteral("sshd"),
                     m_folder.filePath(QStringLiteral("sshd_config")),
                     m_folder.filePath(QStringLiteral("sshd.log")), m_folder.path()});
    // waitForDaemon() gives 0 when sshd did not answer in time.
    m_serverPid = waitForDaemon(m_process, port, greets, START_TIMEOUT_MS);
    if (m_serverPid == 0)
        return false;
    // The port is kept only after success, so isRunning() stays false after a failed launch.
    m_port = port;
    return true;
}

bool SshdFixture::start()
{
    // stop() first, so a server that is already running is not left behind.
    stop();
    if (!canRun()) {
        m_errorString = QStringLiteral("sshd needs root and /usr/sbin/sshd");
        return false;
    }
    // launchOnFreePort() tries ports, calling stop() after each failed launch, and may leave its
    // own message in m_errorString; only without one is the sshd log quoted.
    if (launchOnFreePort([this](quint16 port) { return launch(port); }, [this] { stop(); },
                         m_errorString))
        return true;
    if (!m_errorString.isEmpty())
        return false;
    m_errorString = QStringLiteral("sshd did not start: %1")
                        .arg(QString::fromUtf8(m_folder.readFile(QStringLiteral("sshd.log"))));
    return false;
}

bool SshdFixture::restart()
{
    // The port is saved because stop() sets it to 0; 0 means the server never ran, so there is
    // nothing to restart.
    const quint16 port = m_port;
    stop();
    if (port != 0 && launch(port))
        return true;
    // Clears what a failed launch left, keeping any message it wrote.
    stop();
    if (m_errorString.isEmpty())
        m_errorString = QStringLiteral("sshd did not start again on port %1").arg(port);
    return false;
}

void SshdFixture::stop()
{
    stopDaemon(m_serverPid, m_process);
    m_serverPid = 0;
    m_port = 0;
}

bool SshdFixture::isRunning() const
{
    // A pid and a port alone are not enough: the server process must still be alive.
    return m_serverPid > 0 && m_port != 0 && isAlive(m_serverPid);
}
