// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>

class QIODevice;
class QSslSocket;

// The data connection of a QFtp client: opens it to the port a server named
// in passive mode and streams the upload data into it.
class QFtpDTP : public QObject
{
    Q_OBJECT
public:
    enum ConnectState {
        CsHostFound = 0,
        CsConnected = 1,
        CsClosed = 2,
        CsHostNotFound = 3,
        CsConnectionRefused = 4
    };

    // Device data go out in pieces of this size.
    static constexpr qint64 CHUNK_SIZE = 16384;

    explicit QFtpDTP(QObject* parent = nullptr);
    ~QFtpDTP() override;

    // The data source of the next upload and its size (0 when unknown).
    void setData(const QByteArray& data);
    void setDevice(QIODevice* device);
    void setBytesTotal(qint64 total);

    void connectToHost(const QHostAddress& host, quint16 port);
    // The same for TLS, resuming the session that `configuration` holds; the
    // handshake starts with writeData(). The connection goes to an address,
    // so the certificate is checked against `peerName`; the one with
    // `peerFingerprint` (the command connection's, already accepted) is
    // trusted as it was there.
    void connectEncrypted(const QHostAddress& host, quint16 port,
                          const QSslConfiguration& configuration, const QString& peerName,
                          const QString& peerFingerprint);
    // True while the connection is open or still sending its last data.
    bool isOpen() const;
    // True while upload data wait to go out.
    bool isSending() const;
    // Starts sending the upload data (the server has accepted STOR).
    void writeData();
    // Forgets the data source and the counters, and drops the connection.
    void abortConnection();

    // Why the last upload stopped early (empty when it did not).
    QString errorText() const { return m_errorText; }
    void clearError() { m_errorText.clear(); }

signals:
    void connectState(int state);
    void dataTransferProgress(qint64 done, qint64 total);
    // Bytes moved on the connection: the upload is alive.
    void activity();

private slots:
    void socketConnected();
    void socketDisconnected();
    void socketError();
    void socketBytesWritten(qint64 bytes);
    void deviceReadyRead();
    void deviceReadChannelFinished();

private:
    void openSocket();
    void writeNextChunk();
    void finishWriting();
    void closeWhenSent();
    void dropLingering();
    void failReading(const QString& reason);
    // Forgets the data source; the counters stay for the progress of the
    // bytes still on their way.
    void dropSource();
    void reset();

    QSslSocket* m_socket = nullptr;
    QString m_peerFingerprint;
    bool m_encrypt = false;
    bool m_closeWhenSent = false;
    // A duplicate of the connection's descriptor while it is being closed
    // (see LingeringClose); -1 otherwise.
    int m_lingering = -1;
    bool m_connected = false;
    bool m_isByteArray = false;
    QByteArray m_data;
    QPointer<QIODevice> m_device;
    bool m_deviceFinished = false;
    bool m_writing = false;
    bool m_wroteAny = false;
    qint64 m_bytesDone = 0;
    qint64 m_bytesTotal = 0;
    QString m_errorText;
};
