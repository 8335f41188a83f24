// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QScopedPointer>
#include <QString>

class QIODevice;
class QFtpPrivate;
struct FtpTimeouts;

// An asynchronous FTP client driven by the event loop of its thread. Every
// operation is queued and returns its identifier at once; the operations run
// one after the other and report through the signals. A failed operation
// drops the operations queued after it.
//
// Built: connecting, logging in, changing and making directories, uploads in
// passive mode, asking a file's size, renaming, removing, quitting and
// aborting, a folder's listing over the command connection (STAT), explicit
// FTP over TLS, and time limits on every wait. Not built (nothing in the
// program uses them): active mode, proxies, listings over a data connection,
// downloads, raw commands.
class QFtp : public QObject
{
    Q_OBJECT
public:
    // The numbers are fixed: callers compare them.
    enum State {
        Unconnected = 0,
        HostLookup = 1,
        Connecting = 2,
        Connected = 3,
        LoggedIn = 4,
        Closing = 5
    };
    Q_ENUM(State)
    enum Error {
        NoError = 0,
        UnknownError = 1,
        HostNotFound = 2,
        ConnectionRefused = 3,
        NotConnected = 4,
        // The server stopped answering, or an upload stopped moving.
        TimedOut = 5,
        // TLS was required but not offered, failed, or the server's
        // certificate is not trusted.
        SecurityError = 6
    };
    Q_ENUM(Error)
    enum Command {
        None = 0,
        SetTransferMode = 1,
        SetProxy = 2,
        ConnectToHost = 3,
        Login = 4,
        Close = 5,
        List = 6,
        Cd = 7,
        Get = 8,
        Put = 9,
        Remove = 10,
        Mkdir = 11,
        Rmdir = 12,
        Rename = 13,
        RawCommand = 14,
        Size = 15
    };
    Q_ENUM(Command)
    enum TransferMode { Active = 0, Passive = 1 };
    Q_ENUM(TransferMode)
    enum TransferType { Binary = 0, Ascii = 1 };
    Q_ENUM(TransferType)
    // Explicit FTP over TLS (AUTH TLS, PBSZ 0, PROT P): with TLS the
    // password and the files never travel in clear.
    enum Encryption {
        PlainFtp = 0,
        // A server that refuses AUTH TLS is used in clear.
        TlsWhenOffered = 1,
        // A server that refuses AUTH TLS is left before anything is sent.
        RequireTls = 2
    };
    Q_ENUM(Encryption)

    explicit QFtp(QObject* parent = nullptr);
    // Aborts what runs and closes; the connections go with the object.
    ~QFtp() override;

    // For the next connection. The server's certificate must be trusted by
    // the system, or have the given SHA-256 fingerprint (see ftpsecurity.h).
    void setEncryption(Encryption encryption, const QString& trustedCertificate = QString());
    // Applies from the next wait on.
    void setTimeouts(const FtpTimeouts& timeouts);

    int connectToHost(const QString& host, quint16 port = 21);
    // A null user logs in as "anonymous", a null password is "anonymous@";
    // empty strings are sent as they are.
    int login(const QString& user = QString(), const QString& password = QString());
    int cd(const QString& directory);
    int mkdir(const QString& directory);
    // The bytes are copied.
    int put(const QByteArray& data, const QString& file, TransferType type = Binary);
    // The device must be open for reading and stay alive until the upload
    // has finished; a sequential device is sent as its data arrives.
    int put(QIODevice* device, const QString& file, TransferType type = Binary);
    int remove(const QString& file);
    // TYPE I + SIZE: the size in bytes, from remoteSize() once it succeeded.
    int size(const QString& file);
    // STAT with a path: the server lists the folder (or the file) on the
    // command connection; the lines are in listing() once it succeeded.
    int status(const QString& path);
    // RNFR + RNTO. Most servers replace an existing `to`; some refuse.
    int rename(const QString& from, const QString& to);
    int close();

    State state() const;
    Error error() const;
    QString errorString() const;
    // The SHA-256 fingerprint of the certificate that made the last
    // connection fail because it is not trusted; empty otherwise.
    QString untrustedCertificate() const;
    // The size the last size() was told; -1 when it failed.
    qint64 remoteSize() const;
    // The reply to the last status(); empty when it failed.
    QString listing() const;
    // The code of the server's last reply to a line of an operation, such
    // as 550 after a refusal; 0 before the first.
    int lastReplyCode() const;

public slots:
    // Drops the queued operations and stops the running one; the server is
    // asked to stop (ABOR) and the client waits for its answer.
    void abort();
    // Drops the queued operations and the connection at once, failing the
    // running operation with `reason`: for a user's cancel, which must not
    // wait for a server that may not answer.
    void disconnectNow(const QString& reason);

signals:
    void stateChanged(int state);
    // The server refused TLS where it was only wanted when offered: the
    // login and the files that follow travel in clear.
    void unencrypted();
    void dataTransferProgress(qint64 done, qint64 total);
    void commandStarted(int id);
    void commandFinished(int id, bool error);
    void done(bool error);

private:
    friend class QFtpPrivate;
    QScopedPointer<QFtpPrivate> d;
};
