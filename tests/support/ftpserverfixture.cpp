// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ftpserverfixture.h"

#include "testcertificate.h"

#include <QElapsedTimer>
#include <QFile>

namespace {
// Prints the port it listens on, then serves until killed or until its
// standard input closes (the test process is gone).
//
// It refuses renames on demand (see RenameRefusal), standing in for servers
// that will not replace a file, such as IIS: pyftpdlib has no such setting.
// The other quirks (see Quirk) stand in for servers we do not run in tests:
// pure-ftpd's automatic renaming of uploads (we install no pure-ftpd),
// servers without SIZE, and one that loses the end of an upload unnoticed,
// which no sound server does on demand.
//
// With a certificate (TLS mode), the server demands TLS on the control and
// the data connections, and refuses a data connection that does not resume
// the control connection's TLS session, as vsftpd does by default: pyftpdlib
// alone would accept it. The refusal is logged as refusedDataLine() and
// answers the STOR.
const char SERVER_SCRIPT[] = R"(
import logging, os, sys, threading
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import FTPServer

host, root, user, password, command_log, certificate, read_limit, refused_renames, refused_data_line, quirks, file_size_limit = sys.argv[1:12]
quirks = quirks.split(",")
config_logging(level=logging.WARNING)
if int(file_size_limit):
    # Python ignores SIGXFSZ: a write past the limit fails, as on a full disk.
    import resource
    resource.setrlimit(resource.RLIMIT_FSIZE, (int(file_size_limit), int(file_size_limit)))
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root,
                    perm="elramfwMT" if "no-delete" in quirks else "elradfmwMT")

def log_line(line):
    with open(command_log, "a") as log:
        log.write(line + "\n")

base = FTPHandler
if certificate:
    from OpenSSL._util import lib as ssl_lib
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

    class SessionReuseDTPHandler(TLS_DTPHandler):
        # pyftpdlib drops a data connection that has something to read before
        # the transfer starts, and a client's TLS handshake is just that.
        def readable(self):
            return not self._ssl_established or super().readable()

        def handle_ssl_established(self):
            if not ssl_lib.SSL_session_reused(self.socket._ssl):
                log_line(refused_data_line)
                self.cmd_channel.refused_data = True
                self.close()
                return
            super().handle_ssl_established()

    class ReuseCheckingHandler(TLS_FTPHandler):
        refused_data = False
        def ftp_STOR(self, file, mode="w"):
            if self.refused_data:
                self.refused_data = False
                self.respond("522 Data connections must reuse the TLS session.")
                return
            return super().ftp_STOR(file, mode)

    ReuseCheckingHandler.certfile = certificate
    ReuseCheckingHandler.tls_control_required = True
    ReuseCheckingHandler.tls_data_required = True
    ReuseCheckingHandler.dtp_handler = SessionReuseDTPHandler
    base = ReuseCheckingHandler

if int(read_limit):
    from pyftpdlib.handlers import ThrottledDTPHandler
    ThrottledDTPHandler.read_limit = int(read_limit)
    base.dtp_handler = ThrottledDTPHandler

class LoggingHandler(base):
    # Written before the command runs, so before its reply reaches the client.
    def pre_process_command(self, line, cmd, arg):
        log_line(line)
        super().pre_process_command(line, cmd, arg)

    def ftp_STOR(self, file, mode="w"):
        # As pure-ftpd -r: an upload onto an existing name goes to name.1,
        # name.2..., and the client is not told.
        if "new-name" in quirks and mode == "w" and os.path.exists(file):
            number = 1
            while os.path.exists("%s.%d" % (file, number)):
                number += 1
            file = "%s.%d" % (file, number)
        return super().ftp_STOR(file, mode)

    def on_file_received(self, file):
        if "cut" in quirks:
            os.truncate(file, os.path.getsize(file) // 2)

    def ftp_RNTO(self, path):
        if (refused_renames == "existing" and os.path.exists(path)) or \
                (refused_renames == "partial" and (self._rnfr or "").endswith(".part")):
            self._rnfr = None
            self.respond("550 Cannot create a file when that file already exists.")
            return
        return super().ftp_RNTO(path)

unknown = {name for quirk, name in (("no-size", "SIZE"), ("no-stat", "STAT")) if quirk in quirks}
LoggingHandler.proto_cmds = {name: value for name, value in LoggingHandler.proto_cmds.items()
                             if name not in unknown}
LoggingHandler.authorizer = authorizer
LoggingHandler.auth_failed_timeout = 0
server = FTPServer((host, 0), LoggingHandler)
print(server.address[1], flush=True)

def end_with_parent():
    sys.stdin.read()
    os._exit(0)

threading.Thread(target=end_with_parent, daemon=True).start()
server.serve_forever(handle_exit=False)
)";

// The longest wait, in milliseconds, for the server to print its port.
const int START_TIMEOUT_MS = 15000;

// The list always starts with "none", which the script matches to no quirk, so the argument is
// never empty; for example, NoSize|NoStat gives "none,no-size,no-stat".
QString quirkNames(FtpServerFixture::Quirks quirks)
{
    QStringList names {QStringLiteral("none")};
    if (quirks & FtpServerFixture::StoresToNewName)
        names << QStringLiteral("new-name");
    if (quirks & FtpServerFixture::NoDelete)
        names << QStringLiteral("no-delete");
    if (quirks & FtpServerFixture::NoSize)
        names << QStringLiteral("no-size");
    if (quirks & FtpServerFixture::CutsUploads)
        names << QStringLiteral("cut");
    if (quirks & FtpServerFixture::NoStat)
        names << QStringLiteral("no-stat");
    return names.join(QLatin1Char(','));
}

// Maps the setting to the word that the script compares refused_renames with; "none" matches
// neither of its checks.
QString renameRefusalName(FtpServerFixture::RenameRefusal refusal)
{
    switch (refusal) {
    case FtpServerFixture::RenameRefusal::OntoExisting:
        return QStringLiteral("existing");
    case FtpServerFixture::RenameRefusal::FromPartial:
        return QStringLiteral("partial");
    case FtpServerFixture::RenameRefusal::None:
        break;
    }
    return QStringLiteral("none");
}
} // namespace

FtpServerFixture::FtpServerFixture()
{
    // The server's errors go straight to the test's stderr, which leaves standard output for the
    // port line alone.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

FtpServerFixture::~FtpServerFixture()
{
    stop();
}

void FtpServerFixture::setCredentials(const QString& user, const QString& password)
{
    m_user = user;
    m_password = password;
}

bool FtpServerFixture::start()
{
    // Stopping first lets start() be called again to apply new settings; the root and log folders
    // stay, so files and the command log carry across restarts.
    stop();
    if (!m_root.isValid()) {
        m_errorString = QStringLiteral("No temporary root folder");
        return false;
    }
    if (m_tls && !makeCertificate())
        return false;
    // The settings go to the script as eleven positional arguments after -c, in the order that its
    // sys.argv[1:12] unpacking expects, so both sides must change together; an empty certificate
    // path selects plain mode.
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"), QString::fromUtf8(SERVER_SCRIPT), host(), rootPath(),
                     m_user, m_password, commandLogPath(), m_tls ? certificatePath() : QString(),
                     QString::number(m_readLimit), renameRefusalName(m_renameRefusal),
                     refusedDataLine(), quirkNames(m_quirks), QString::number(m_fileSizeLimit)});
    QElapsedTimer clock;
    clock.start();
    // Waits until a whole line has arrived, the process has exited, or START_TIMEOUT_MS has
    // passed; each wait is given only the time that is left.
    while (!m_process.canReadLine() && clock.elapsed() < START_TIMEOUT_MS &&
           m_process.state() != QProcess::NotRunning)
        m_process.waitForReadyRead(START_TIMEOUT_MS - static_cast<int>(clock.elapsed()));
    bool ok = false;
    // A missing or non-numeric line sets ok to false, and port 0 is rejected as well.
    m_port = static_cast<quint16>(m_process.readLine().trimmed().toUInt(&ok));
    if (ok && m_port != 0)
        return true;
    m_errorString = QStringLiteral("The FTP server (pyftpdlib with /usr/bin/python3) did not "
                                   "start: %1")
                        .arg(m_process.errorString());
    // Ends a process that may still be running but printed nothing usable.
    stop();
    return false;
}

void FtpServerFixture::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        // The server first gets SIGTERM and up to 5 s to end, then SIGKILL.
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // A port of 0 makes isRunning() false even before the process state changes.
    m_port = 0;
}

bool FtpServerFixture::isRunning() const
{
    // Both conditions are needed: a process can be running before its port has been read.
    return m_process.state() == QProcess::Running && m_port != 0;
}

QUrl FtpServerFixture::url() const
{
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(host());
    url.setPort(m_port);
    // No password is set, so the URL can be printed in test output.
    url.setUserName(m_user);
    url.setPath(QStringLiteral("/"));
    return url;
}

bool FtpServerFixture::makeCertificate()
{
    // A stored fingerprint means server.pem was already written, so later TLS starts reuse the
    // same certificate.
    if (!m_fingerprint.isEmpty())
        return true;
    TestCertificate made;
    if (!makeTestCertificate(m_log.path(), made, m_errorString))
        return false;
    // pyftpdlib takes the key and the certificate from one file.
    QFile combined(certificatePath());
    // The key and the certificate are read back from the log folder, which is outside the served
    // root, and then written key first into one file.
    const QByteArray key = m_log.readFile(QStringLiteral("key.pem"));
    const QByteArray certificate = m_log.readFile(QStringLiteral("certificate.pem"));
    if (key.isEmpty() || certificate.isEmpty() || !combined.open(QIODevice::WriteOnly) ||
        combined.write(key + certificate) != key.size() + certificate.size()) {
        m_errorString = QStringLiteral("Cannot write the server's certificate file");
        return false;
    }
    // The fingerprint is set only on success, so a failed attempt is tried again at the next
    // start.
    m_fingerprint = made.fingerprint;
    return true;
}

QString FtpServerFixture::certificatePath() const
{
    return m_log.filePath(QStringLiteral("server.pem"));
}

QString FtpServerFixture::commandLogPath() const
{
    return m_log.filePath(QStringLiteral("commands.log"));
}

QStringList FtpServerFixture::commands() const
{
    // Empty lines are dropped, so a missing or empty log gives an empty list.
    return QString::fromUtf8(m_log.readFile(QStringLiteral("commands.log")))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString FtpServerFixture::localPath(const QString& serverPath) const
{
    // Empty sections are skipped, so "/a//b/" maps to root + "/a/b", and "/" maps to root + "/".
    return rootPath() + QLatin1Char('/') +
        serverPath.section(QLatin1Char('/'), 0, -1, QString::SectionSkipEmpty);
}
