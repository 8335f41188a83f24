// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qftppi.h"

#include "ftppassivereply.h"
#include "qftp.h"

#include <QCoreApplication>

namespace {
const QString CRLF = QStringLiteral("\r\n");

bool hasInnerLineBreak(const QString& line)
{
    const QString content = line.endsWith(CRLF) ? line.chopped(2) : line;
    return content.contains(QLatin1Char('\r')) || content.contains(QLatin1Char('\n'));
}
} // namespace

QFtpPI::QFtpPI(QObject* parent)
    : QObject(parent)
    , m_commandSocket(this)
    , m_dtp(this)
{
    m_commandSocket.setObjectName(QStringLiteral("QFtpPI_socket"));
    connect(&m_commandSocket, &QTcpSocket::hostFound, this, &QFtpPI::hostFound);
    connect(&m_commandSocket, &QTcpSocket::connected, this, &QFtpPI::connected);
    connect(&m_commandSocket, &QTcpSocket::disconnected, this, &QFtpPI::connectionClosed);
    connect(&m_commandSocket, &QTcpSocket::errorOccurred, this, &QFtpPI::socketError);
    connect(&m_commandSocket, &QTcpSocket::readyRead, this, &QFtpPI::readyRead);
    connect(&m_commandSocket, &QSslSocket::encrypted, this, &QFtpPI::encrypted);
    connect(&m_commandSocket, QOverload<const QList<QSslError>&>::of(&QSslSocket::sslErrors), this,
            &QFtpPI::sslErrors);
    connect(&m_dtp, &QFtpDTP::connectState, this, &QFtpPI::dtpConnectState);
    connect(&m_dtp, &QFtpDTP::activity, this, [this] { watch(); });
    // The data connections resume this session: many servers refuse a data
    // connection that does not, lest another client slip into the transfer.
    QSslConfiguration configuration = m_commandSocket.sslConfiguration();
    configuration.setSslOption(QSsl::SslOptionDisableSessionPersistence, false);
    m_commandSocket.setSslConfiguration(configuration);
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, &QFtpPI::timedOut);
}

QFtpPI::~QFtpPI()
{
    // The socket reports its close while the members it would touch are gone.
    disconnect(&m_commandSocket, nullptr, this, nullptr);
}

void QFtpPI::setEncryption(QFtp::Encryption encryption, const QString& trustedCertificate)
{
    m_encryption = encryption;
    m_trustedCertificate = trustedCertificate;
}

void QFtpPI::connectToHost(const QString& host, quint16 port)
{
    // A second connect would otherwise be ignored by the socket and never end.
    if (m_commandSocket.state() != QAbstractSocket::UnconnectedState) {
        forgetCommands();
        m_replyState = Idle;
        m_commandSocket.abort();
    }
    m_host = host;
    m_connecting = true;
    m_protectedData = false;
    m_untrustedCertificate.clear();
    m_tlsFailure.clear();
    emit connectState(QFtp::HostLookup);
    m_commandSocket.connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    watch();
}

bool QFtpPI::sendCommands(const QStringList& lines)
{
    if (!m_pendingCommands.isEmpty())
        return false;
    if (m_commandSocket.state() != QAbstractSocket::ConnectedState || m_replyState != Idle) {
        emit error(QFtp::NotConnected, QFtp::tr("Not connected"));
        return true;
    }
    for (const QString& line : lines) {
        // A name with a line break would smuggle its own commands to the server.
        if (hasInnerLineBreak(line)) {
            emit error(
                QFtp::UnknownError,
                QFtp::tr("Refused to send a command with a line break: %1").arg(line.trimmed()));
            return true;
        }
    }
    m_pendingCommands = lines;
    startNextCommand();
    return true;
}

void QFtpPI::clearPendingCommands()
{
    forgetCommands();
    m_replyState = Idle;
    watch();
}

void QFtpPI::forgetCommands()
{
    m_pendingCommands.clear();
    m_currentCommand.clear();
    m_waitForDtpToConnect = false;
    m_waitForDtpToClose = false;
    m_abortedLines = false;
    m_waitForTls = false;
    m_dtp.clearError();
    m_dtp.abortConnection();
}

void QFtpPI::abort()
{
    // The operation cannot succeed without its remaining lines.
    m_abortedLines = m_abortedLines || !m_pendingCommands.isEmpty();
    m_pendingCommands.clear();
    if (m_abortState != AbortNone)
        return;
    if (m_replyState == Waiting) {
        m_abortState = AbortStarted;
        if (m_currentCommand.startsWith(QLatin1String("STOR ")))
            m_dtp.abortConnection();
        m_commandSocket.write("ABOR\r\n");
        watch();
    } else if (m_waitForDtpToConnect) {
        // The passive reply is in: no reply is outstanding for ABOR to cut
        // short, only the data connection being opened.
        forgetCommands();
        emit error(QFtp::UnknownError, QFtp::tr("Aborted"));
    }
    // Otherwise nothing is outstanding on the command connection (it is being
    // opened, or the greeting is awaited): the operation ends by itself.
}

void QFtpPI::hostFound()
{
    emit connectState(QFtp::Connecting);
    watch();
}

void QFtpPI::connected()
{
    m_connecting = false;
    m_replyState = Begin;
    m_reply.clear();
    m_commandSocket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    emit connectState(QFtp::Connected);
    watch();
}

void QFtpPI::connectionClosed()
{
    // A drop while the server owes a reply fails the running operation,
    // which would otherwise wait for ever; a QUIT is answered this way.
    const bool replyOwed = m_replyState == Begin ||
        (!m_currentCommand.isEmpty() && !m_currentCommand.startsWith(QLatin1String("QUIT")));
    m_commandSocket.close();
    forgetCommands();
    m_reply.clear();
    m_replyState = Idle;
    m_abortState = AbortNone;
    m_protectedData = false;
    watch();
    emit connectState(QFtp::Unconnected);
    if (replyOwed)
        emit error(QFtp::NotConnected, QFtp::tr("Connection closed by host %1").arg(m_host));
}

void QFtpPI::socketError(QAbstractSocket::SocketError socketError)
{
    if (m_waitForTls) {
        dropConnection(
            QFtp::SecurityError,
            m_tlsFailure.isEmpty()
                ? QFtp::tr("TLS with host %1 failed: %2").arg(m_host, m_commandSocket.errorString())
                : m_tlsFailure);
        return;
    }
    // Once connected, a failure shows as a closed connection.
    if (!m_connecting)
        return;
    m_connecting = false;
    watch();
    emit connectState(QFtp::Unconnected);
    switch (socketError) {
    case QAbstractSocket::HostNotFoundError:
        emit error(QFtp::HostNotFound, QFtp::tr("Host %1 not found").arg(m_host));
        break;
    case QAbstractSocket::ConnectionRefusedError:
        emit error(QFtp::ConnectionRefused, QFtp::tr("Connection refused to host %1").arg(m_host));
        break;
    case QAbstractSocket::SocketTimeoutError:
        emit error(QFtp::ConnectionRefused,
                   QFtp::tr("Connection timed out to host %1").arg(m_host));
        break;
    default:
        emit error(QFtp::ConnectionRefused,
                   QFtp::tr("Host %1: %2").arg(m_host, m_commandSocket.errorString()));
        break;
    }
}

void QFtpPI::readyRead()
{
    if (m_waitForDtpToClose)
        return;
    while (m_commandSocket.canReadLine()) {
        const FtpReplyReader::Status status = m_reply.addLine(m_commandSocket.readLine());
        if (status == FtpReplyReader::Invalid) {
            // Nothing after it can be trusted to be the answer to our lines.
            dropConnection(QFtp::UnknownError, QFtp::tr("Invalid reply from host %1").arg(m_host));
            return;
        }
        if (status == FtpReplyReader::Incomplete)
            continue;
        if (!processReply())
            break;
        m_reply.clear();
    }
    watch();
}

bool QFtpPI::processReply()
{
    const int code = m_reply.code();
    // A refusal without words still needs a message: its code.
    const QString text = m_reply.text().isEmpty() ? QString::number(code) : m_reply.text();
    // Success is only sure when the data have all left.
    if (code == 226 && m_dtp.isOpen()) {
        m_waitForDtpToClose = true;
        return false;
    }
    if (m_abortState == AbortFinishing) {
        m_abortState = AbortNone;
        return true;
    }
    if (m_abortState == AbortStarted)
        m_abortState = AbortFinishing;

    if (m_replyState == Begin)
        return handleGreeting(code, text);
    if (m_replyState != Waiting)
        return true;
    m_lastReplyCode = code;
    switch (code / 100) {
    case 1:
        m_replyState = Waiting;
        break;
    case 2:
        m_replyState = code == 202 ? Failure : Success;
        break;
    case 3:
        m_replyState = Idle;
        break;
    default:
        m_replyState = Failure;
        break;
    }
    handleSpecialReply(code, text);

    // Read afresh: a signal above may have started the client's next operation.
    if (m_replyState == Success)
        m_replyState = Idle;
    if (m_replyState == Idle) {
        reportDataError();
        startNextCommand();
    } else if (m_replyState == Failure) {
        handleFailure(text);
    }
    return true;
}

bool QFtpPI::handleGreeting(int code, const QString& text)
{
    switch (code / 100) {
    case 2:
        m_replyState = Idle;
        if (m_encryption == QFtp::PlainFtp) {
            emit finished(QFtp::tr("Connected to host %1").arg(m_host));
        } else {
            // Before anything else, the password above all, is sent.
            m_pendingCommands = QStringList {QStringLiteral("AUTH TLS") + CRLF};
            startNextCommand();
        }
        break;
    case 4:
    case 5:
        // The server turns us away; waiting would never end.
        dropConnection(QFtp::UnknownError, text);
        break;
    default:
        // 1yz: the real greeting follows.
        break;
    }
    return true;
}

void QFtpPI::handleSpecialReply(int code, const QString& text)
{
    switch (code) {
    case 227:
        if (m_currentCommand.startsWith(QLatin1String("PASV")))
            openDataConnection(FtpPassiveReply::passivePort(text));
        break;
    case 229:
        if (m_currentCommand.startsWith(QLatin1String("EPSV")))
            openDataConnection(FtpPassiveReply::extendedPassivePort(text));
        break;
    case 230:
        // The server wants no password.
        if (m_currentCommand.startsWith(QLatin1String("USER ")) && !m_pendingCommands.isEmpty() &&
            m_pendingCommands.first().startsWith(QLatin1String("PASS ")))
            m_pendingCommands.removeFirst();
        emit connectState(QFtp::LoggedIn);
        break;
    case 234:
        if (m_currentCommand.startsWith(QLatin1String("AUTH "))) {
            m_waitForTls = true;
            m_commandSocket.startClientEncryption();
        }
        break;
    case 200:
        if (m_currentCommand.startsWith(QLatin1String("PROT P")))
            m_protectedData = true;
        break;
    case 213:
        if (m_currentCommand.startsWith(QLatin1String("SIZE "))) {
            bool isNumber = false;
            const qint64 size = text.simplified().toLongLong(&isNumber);
            m_remoteSize = isNumber && size >= 0 ? size : -1;
            break;
        }
        Q_FALLTHROUGH();
    case 211:
    case 212:
        if (m_currentCommand.startsWith(QLatin1String("STAT ")))
            m_listing = text;
        break;
    default:
        if (code / 100 == 1 && m_currentCommand.startsWith(QLatin1String("STOR ")))
            m_dtp.writeData();
        break;
    }
}

void QFtpPI::handleFailure(const QString& text)
{
    if (m_currentCommand.startsWith(QLatin1String("AUTH "))) {
        if (m_encryption == QFtp::RequireTls) {
            dropConnection(QFtp::SecurityError,
                           QFtp::tr("The server %1 does not offer TLS (%2); nothing was sent.")
                               .arg(m_host, text));
            return;
        }
        // Offered, not required: the session goes on in clear.
        emit unencrypted();
    } else if (m_currentCommand.startsWith(QLatin1String("EPSV"))) {
        // For good: every later transfer of this client uses PASV.
        m_extendedPassive = false;
        m_pendingCommands.prepend(QStringLiteral("PASV") + CRLF);
    } else {
        // The reason the data stopped says more than the server's reply to it.
        const QString dataError = m_dtp.errorText();
        m_dtp.clearError();
        emit error(QFtp::UnknownError, dataError.isEmpty() ? text : dataError);
    }
    if (m_replyState != Waiting) {
        m_replyState = Idle;
        startNextCommand();
    }
}

void QFtpPI::reportDataError()
{
    const QString dataError = m_dtp.errorText();
    if (dataError.isEmpty())
        return;
    m_dtp.clearError();
    emit error(QFtp::UnknownError, dataError);
}

void QFtpPI::startNextCommand()
{
    if (m_waitForDtpToConnect || m_waitForTls)
        return;
    if (m_pendingCommands.isEmpty()) {
        // Only the end of lines actually sent finishes an operation.
        if (m_currentCommand.isEmpty())
            return;
        m_currentCommand.clear();
        if (m_abortedLines) {
            m_abortedLines = false;
            emit error(QFtp::UnknownError, QFtp::tr("Aborted"));
        } else {
            emit finished(m_reply.text());
        }
        return;
    }
    m_currentCommand = m_pendingCommands.takeFirst();
    if (m_currentCommand.startsWith(QLatin1String("SIZE ")))
        m_remoteSize = -1;
    if (m_currentCommand.startsWith(QLatin1String("STAT ")))
        m_listing.clear();
    if (m_currentCommand == QStringLiteral("PASV") + CRLF && m_extendedPassive &&
        m_commandSocket.localAddress().protocol() == QAbstractSocket::IPv6Protocol)
        m_currentCommand = QStringLiteral("EPSV") + CRLF;
    m_replyState = Waiting;
    // UTF-8, as servers expect names today; Latin-1 would turn any other
    // character into '?', and the file would land under a wrong name.
    m_commandSocket.write(m_currentCommand.toUtf8());
    watch();
}

void QFtpPI::openDataConnection(quint16 port)
{
    if (port == 0)
        return;
    // Whatever address the server named, the data go to the server we talk
    // to: a reply must not steer them to another host.
    m_waitForDtpToConnect = true;
    if (m_protectedData)
        m_dtp.connectEncrypted(m_commandSocket.peerAddress(), port,
                               m_commandSocket.sslConfiguration(), m_host,
                               FtpCertificate::fingerprint(m_commandSocket.peerCertificate()));
    else
        m_dtp.connectToHost(m_commandSocket.peerAddress(), port);
}

void QFtpPI::dropConnection(int code, const QString& reason)
{
    const bool wasConnecting = m_connecting;
    m_connecting = false;
    forgetCommands();
    m_replyState = Idle;
    m_abortState = AbortNone;
    // Unconnected before the error is told, so that whoever hears of it
    // sees the connection gone.
    m_commandSocket.abort();
    if (wasConnecting)
        emit connectState(QFtp::Unconnected);
    watch();
    if (code != QFtp::NoError)
        emit error(code, reason);
}

void QFtpPI::encrypted()
{
    m_waitForTls = false;
    m_pendingCommands =
        QStringList {QStringLiteral("PBSZ 0") + CRLF, QStringLiteral("PROT P") + CRLF};
    startNextCommand();
}

void QFtpPI::sslErrors(const QList<QSslError>& errors)
{
    const QString fingerprint = FtpCertificate::fingerprint(m_commandSocket.peerCertificate());
    if (FtpCertificate::matches(fingerprint, m_trustedCertificate)) {
        // The user trusts exactly this certificate, whatever the system says.
        m_commandSocket.ignoreSslErrors(errors);
        return;
    }
    m_untrustedCertificate = fingerprint;
    // The handshake fails after this; socketError() reports it.
    m_tlsFailure =
        QFtp::tr("The certificate of %1 is not trusted: %2\nIts SHA-256 fingerprint is %3.")
            .arg(m_host, errors.isEmpty() ? QString() : errors.first().errorString(), fingerprint);
}

bool QFtpPI::isAwaiting() const
{
    return m_connecting || m_waitForTls || m_waitForDtpToConnect || m_waitForDtpToClose ||
        m_replyState == Begin || m_replyState == Waiting;
}

void QFtpPI::watch()
{
    if (!isAwaiting()) {
        m_watchdog.stop();
        return;
    }
    m_watchdog.start(m_dtp.isSending() ? m_timeouts.transferMs : m_timeouts.replyMs);
}

QString QFtpPI::awaitedText() const
{
    if (m_connecting)
        return QFtp::tr("the connection");
    if (m_waitForTls)
        return QFtp::tr("the TLS handshake");
    if (m_replyState == Begin)
        return QFtp::tr("its greeting");
    if (m_waitForDtpToConnect)
        return QFtp::tr("the data connection");
    // Only the command word: the argument of PASS is the password.
    const QString word = m_currentCommand.section(QLatin1Char(' '), 0, 0).trimmed();
    return QFtp::tr("the reply to %1").arg(word);
}

void QFtpPI::timedOut()
{
    const int interval = m_watchdog.interval();
    const int seconds = (interval + 999) / 1000;
    const QString reason = m_dtp.isSending()
        ? QFtp::tr("The upload to %1 made no progress for %n second(s).", nullptr, seconds)
              .arg(m_host)
        : QFtp::tr("The FTP server %1 did not answer for %n second(s) (waiting for %2).", nullptr,
                   seconds)
              .arg(m_host, awaitedText());
    dropConnection(QFtp::TimedOut, reason);
}

void QFtpPI::dtpConnectState(int state)
{
    switch (state) {
    case QFtpDTP::CsClosed:
        if (m_waitForDtpToClose) {
            m_waitForDtpToClose = false;
            if (processReply())
                m_reply.clear();
            readyRead();
        }
        break;
    case QFtpDTP::CsConnected:
        m_waitForDtpToConnect = false;
        startNextCommand();
        break;
    case QFtpDTP::CsHostNotFound:
    case QFtpDTP::CsConnectionRefused:
        m_waitForDtpToConnect = false;
        emit error(QFtp::ConnectionRefused, QFtp::tr("Connection refused for data connection"));
        startNextCommand();
        break;
    default:
        break;
    }
    watch();
}
