// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ftpreplyreader.h"
#include "ftpsecurity.h"
#include "qftp.h"
#include "qftpdtp.h"

#include <QObject>
#include <QSslError>
#include <QSslSocket>
#include <QString>
#include <QStringList>
#include <QTimer>

// The protocol interpreter of a QFtp client: owns the command connection,
// sends the lines of the running operation one at a time, reads and
// classifies the replies and opens the data connection when a transfer needs
// one. Reports to the client through its signals, with the client's state
// and error numbers.
//
// Every wait is watched: while a connection, a handshake or a reply is
// awaited, or an upload is under way, a time limit runs; it starts afresh
// whenever the server shows a sign of life, and when it runs out the
// connection is dropped and the running operation fails.
class QFtpPI : public QObject
{
    Q_OBJECT
public:
    explicit QFtpPI(QObject* parent = nullptr);
    ~QFtpPI() override;

    void setEncryption(QFtp::Encryption encryption, const QString& trustedCertificate);
    void setTimeouts(const FtpTimeouts& timeouts) { m_timeouts = timeouts; }
    void connectToHost(const QString& host, quint16 port);
    // Refused (false) while lines of an earlier operation are still pending.
    bool sendCommands(const QStringList& lines);
    // Drops the unsent lines and the data connection; what was sent stays
    // answered by the server and is read as usual.
    void clearPendingCommands();
    // Drops the unsent lines and stops what runs: with a reply outstanding,
    // ABOR goes to the server and the replies that belong to it are swallowed.
    void abort();
    // Drops both connections at once and reports `reason` with `code` as an
    // error (nothing when the code is no error).
    void dropConnection(int code, const QString& reason);

    // The line sent last.
    QString currentCommand() const { return m_currentCommand; }
    QFtpDTP* dtp() { return &m_dtp; }
    QString untrustedCertificate() const { return m_untrustedCertificate; }
    // The code of the last reply handled; 0 before the first.
    int lastReplyCode() const { return m_lastReplyCode; }
    // The size the last SIZE line was answered with; -1 when it was refused.
    qint64 remoteSize() const { return m_remoteSize; }
    // The text the last STAT line was answered with; empty when it was refused.
    QString listing() const { return m_listing; }

signals:
    void connectState(int state);
    // A server that refused AUTH TLS is used in clear (TLS was only wanted
    // where offered).
    void unencrypted();
    void finished(const QString& text);
    void error(int code, const QString& text);

private slots:
    void hostFound();
    void connected();
    void connectionClosed();
    void socketError(QAbstractSocket::SocketError socketError);
    void readyRead();
    void dtpConnectState(int state);
    void encrypted();
    void sslErrors(const QList<QSslError>& errors);
    void timedOut();

private:
    enum ReplyState { Begin, Idle, Waiting, Success, Failure };
    enum AbortState { AbortNone, AbortStarted, AbortFinishing };

    bool processReply();
    bool handleGreeting(int code, const QString& text);
    void handleSpecialReply(int code, const QString& text);
    void handleFailure(const QString& text);
    void reportDataError();
    void startNextCommand();
    void openDataConnection(quint16 port);
    void forgetCommands();
    bool isAwaiting() const;
    void watch();
    QString awaitedText() const;

    QSslSocket m_commandSocket;
    QFtpDTP m_dtp;
    QString m_host;
    FtpReplyReader m_reply;
    ReplyState m_replyState = Idle;
    AbortState m_abortState = AbortNone;
    QStringList m_pendingCommands;
    QString m_currentCommand;
    bool m_connecting = false;
    bool m_extendedPassive = true;
    bool m_waitForDtpToConnect = false;
    bool m_waitForDtpToClose = false;
    bool m_abortedLines = false;
    bool m_waitForTls = false;
    bool m_protectedData = false;
    QFtp::Encryption m_encryption = QFtp::PlainFtp;
    QString m_trustedCertificate;
    QString m_untrustedCertificate;
    QString m_tlsFailure;
    int m_lastReplyCode = 0;
    qint64 m_remoteSize = -1;
    QString m_listing;
    FtpTimeouts m_timeouts;
    QTimer m_watchdog;
};
