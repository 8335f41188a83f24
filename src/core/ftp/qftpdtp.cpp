// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qftpdtp.h"

#include "ftpsecurity.h"
#include "lingeringclose.h"

#include <QIODevice>
#include <QSslSocket>

namespace {
// Encrypted data not yet taken by the system, beyond which no more is read
// from the source: the TLS layer accepts whatever it is given, and a slow
// link would otherwise pull a whole video into memory.
const qint64 ENCRYPTED_BACKLOG = 4 * QFtpDTP::CHUNK_SIZE;
// How long a closed data connection is kept to read what the server still
// sends; a server closes its side as soon as it has read the end of the data.
const int LINGER_MS = 30000;
} // namespace

QFtpDTP::QFtpDTP(QObject* parent)
    : QObject(parent)
{ }

QFtpDTP::~QFtpDTP()
{
    dropLingering();
}

void QFtpDTP::setData(const QByteArray& data)
{
    reset();
    m_isByteArray = true;
    m_data = data;
}

void QFtpDTP::setDevice(QIODevice* device)
{
    reset();
    m_device = device;
    if (device && device->isSequential()) {
        // Data that arrive later are sent as they come.
        connect(device, &QIODevice::readyRead, this, &QFtpDTP::deviceReadyRead);
        connect(device, &QIODevice::readChannelFinished, this, &QFtpDTP::deviceReadChannelFinished);
    }
}

void QFtpDTP::setBytesTotal(qint64 total)
{
    m_bytesTotal = total;
}

void QFtpDTP::openSocket()
{
    dropLingering();
    delete m_socket;
    m_connected = false;
    m_encrypt = false;
    m_closeWhenSent = false;
    m_peerFingerprint.clear();
    m_socket = new QSslSocket(this);
    m_socket->setObjectName(QStringLiteral("QFtpDTP Passive state socket"));
    connect(m_socket, &QSslSocket::connected, this, &QFtpDTP::socketConnected);
    connect(m_socket, &QSslSocket::disconnected, this, &QFtpDTP::socketDisconnected);
    connect(m_socket, &QSslSocket::errorOccurred, this, &QFtpDTP::socketError);
    connect(m_socket, &QSslSocket::bytesWritten, this, &QFtpDTP::socketBytesWritten);
    connect(m_socket, &QSslSocket::encryptedBytesWritten, this, [this] {
        emit activity();
        if (m_writing)
            writeNextChunk();
        else if (m_closeWhenSent)
            closeWhenSent();
    });
    QSslSocket* socket = m_socket;
    connect(m_socket, QOverload<const QList<QSslError>&>::of(&QSslSocket::sslErrors), this,
            [this, socket](const QList<QSslError>& errors) {
                if (FtpCertificate::matches(FtpCertificate::fingerprint(socket->peerCertificate()),
                                            m_peerFingerprint))
                    socket->ignoreSslErrors(errors);
            });
    // Nothing is downloaded: whatever a server sends here is dropped rather
    // than piled up.
    connect(m_socket, &QSslSocket::readyRead, this, [socket] { socket->readAll(); });
}

void QFtpDTP::connectToHost(const QHostAddress& host, quint16 port)
{
    openSocket();
    m_socket->connectToHost(host, port);
}

void QFtpDTP::connectEncrypted(const QHostAddress& host, quint16 port,
                               const QSslConfiguration& configuration, const QString& peerName,
                               const QString& peerFingerprint)
{
    openSocket();
    m_peerFingerprint = peerFingerprint;
    m_encrypt = true;
    m_socket->setSslConfiguration(configuration);
    m_socket->setPeerVerifyName(peerName);
    m_socket->connectToHost(host, port);
}

bool QFtpDTP::isOpen() const
{
    return m_socket &&
        (m_socket->state() == QAbstractSocket::ConnectedState ||
         m_socket->state() == QAbstractSocket::ClosingState);
}

bool QFtpDTP::isSending() const
{
    return isOpen() &&
        (m_writing || m_socket->bytesToWrite() > 0 || m_socket->encryptedBytesToWrite() > 0);
}

void QFtpDTP::writeData()
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    // Only now: servers such as vsftpd start TLS on the data connection once
    // they have answered the STOR, and some drop a connection whose
    // handshake arrives earlier. The data follow the handshake.
    if (m_encrypt && !m_socket->isEncrypted()) {
        connect(m_socket, &QSslSocket::encrypted, this, &QFtpDTP::writeData);
        m_socket->startClientEncryption();
        return;
    }
    if (!m_isByteArray) {
        m_writing = true;
        writeNextChunk();
        return;
    }
    if (m_data.isEmpty())
        emit dataTransferProgress(0, m_bytesTotal);
    else
        m_socket->write(m_data);
    closeWhenSent();
    dropSource();
}

void QFtpDTP::abortConnection()
{
    reset();
    m_closeWhenSent = false;
    // A reset is what an aborted upload should end with.
    dropLingering();
    if (m_socket)
        m_socket->abort();
}

void QFtpDTP::socketConnected()
{
    m_bytesDone = 0;
    m_connected = true;
    emit connectState(CsConnected);
}

void QFtpDTP::socketDisconnected()
{
    LingeringClose::finish(m_lingering, LINGER_MS, this);
    m_lingering = -1;
    emit connectState(CsClosed);
}

void QFtpDTP::socketError()
{
    // The server's reply to STOR may only say that the transfer failed.
    if (m_socket->error() == QAbstractSocket::SslHandshakeFailedError)
        m_errorText = tr("TLS on the data connection failed: %1").arg(m_socket->errorString());
    // A dropped connection shows as closed, and the server's reply tells the
    // rest; one that never opened is reported, whatever the reason.
    if (m_connected)
        return;
    emit connectState(m_socket->error() == QAbstractSocket::HostNotFoundError
                          ? CsHostNotFound
                          : CsConnectionRefused);
}

void QFtpDTP::socketBytesWritten(qint64 bytes)
{
    m_bytesDone += bytes;
    emit activity();
    emit dataTransferProgress(m_bytesDone, m_bytesTotal);
    if (m_writing)
        writeNextChunk();
}

void QFtpDTP::deviceReadyRead()
{
    if (m_writing)
        writeNextChunk();
}

void QFtpDTP::deviceReadChannelFinished()
{
    m_deviceFinished = true;
    if (m_writing)
        writeNextChunk();
}

void QFtpDTP::writeNextChunk()
{
    if (m_socket->encryptedBytesToWrite() > ENCRYPTED_BACKLOG)
        return;
    QIODevice* device = m_device;
    if (!device) {
        failReading(tr("The data to upload are gone"));
        return;
    }
    if (!device->isReadable()) {
        failReading(tr("The data to upload are not open for reading"));
        return;
    }
    QByteArray chunk(CHUNK_SIZE, Qt::Uninitialized);
    const qint64 read = device->read(chunk.data(), CHUNK_SIZE);
    if (read < 0) {
        // A sequential device (a process, a socket) ends its stream this way,
        // possibly before we could hear of it.
        if (device->isSequential())
            finishWriting();
        else
            failReading(device->errorString());
        return;
    }
    if (read == 0) {
        // A sequential device may just have nothing yet.
        if (!device->isSequential() || m_deviceFinished)
            finishWriting();
        return;
    }
    m_wroteAny = true;
    m_socket->write(chunk.constData(), read);
}

void QFtpDTP::finishWriting()
{
    if (!m_wroteAny)
        emit dataTransferProgress(0, m_bytesTotal);
    closeWhenSent();
    dropSource();
}

void QFtpDTP::closeWhenSent()
{
    // The TLS layer may still hold data for the system: the close waits
    // for them to leave.
    m_closeWhenSent = m_socket->isEncrypted() &&
        (m_socket->bytesToWrite() > 0 || m_socket->encryptedBytesToWrite() > 0);
    if (m_closeWhenSent)
        return;
    // At once, whatever the server may still send (see LingeringClose): a
    // server decides alone whether and when it sends a TLS session ticket,
    // and most never do on a data connection.
    dropLingering();
    m_lingering = LingeringClose::duplicate(m_socket->socketDescriptor());
    m_socket->disconnectFromHost();
}

void QFtpDTP::dropLingering()
{
    LingeringClose::discard(m_lingering);
    m_lingering = -1;
}

void QFtpDTP::failReading(const QString& reason)
{
    // Sending what was read so far would leave a cut file that looks whole.
    m_errorText = tr("Reading the data to upload failed: %1").arg(reason);
    abortConnection();
}

void QFtpDTP::dropSource()
{
    if (m_device)
        disconnect(m_device, nullptr, this, nullptr);
    m_device = nullptr;
    m_isByteArray = false;
    m_data.clear();
    m_deviceFinished = false;
    m_writing = false;
}

void QFtpDTP::reset()
{
    dropSource();
    m_wroteAny = false;
    m_bytesDone = 0;
    m_bytesTotal = 0;
}
