// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ftp/ftpsecurity.h"
#include "sftp/sftppacket.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>

#include <atomic>
#include <functional>

class QIODevice;

struct ssh_session_struct;
struct ssh_channel_struct;

// Where an SFTP client goes and whom it trusts.
struct SftpServer
{
    QString host;
    quint16 port = 22;
    QString user;
    // Tried when no key of the agent or of the SSH folder is accepted.
    QString password;
    // A host key fingerprint ("SHA256:" and Base64) the user chose to trust.
    QString trustedKey;
    // The folder of known_hosts and of the user's keys; empty: ~/.ssh.
    QString sshFolder;
};

// An SFTP conversation over SSH, one request after the other, called from
// one thread (cancel() excepted). The server's host key must be known in
// known_hosts, as ssh checks it, or be the one the user trusts; an unknown
// or changed key ends the connection before anything is sent. Every wait is
// bounded by the time limits and wakes at least every few tenths of a
// second, so that cancel() ends whatever runs within moments. The session
// runs without blocking: libssh's blocking calls wait without limit for
// some answers (a channel, room in the peer's window).
class SftpClient
{
    Q_DECLARE_TR_FUNCTIONS(SftpClient)
public:
    enum HostKey { NotChecked, Known, Trusted, Unknown, Changed };

    SftpClient(const SftpServer& server, const FtpTimeouts& timeouts);
    ~SftpClient();
    SftpClient(const SftpClient&) = delete;
    SftpClient& operator=(const SftpClient&) = delete;

    // Connects, checks the host key, logs in and starts the file transfer
    // protocol; does nothing when that is done.
    bool connect();
    bool isConnected() const { return m_channel != nullptr; }
    // The server's key as OpenSSH prints it ("SHA256:…"), once seen.
    const QString& hostKeyFingerprint() const { return m_fingerprint; }
    HostKey hostKey() const { return m_hostKey; }

    // False with an error, or with the status NoSuchFile when there is
    // nothing at `path` (see lastStatus()).
    bool stat(const QString& path, SftpPacket::Reply& attributes);
    bool makeDirectory(const QString& path);
    bool remove(const QString& path);
    // Renames onto `to`, replacing a file there: in one step where the
    // server offers it, else by removing `to` first.
    bool rename(const QString& from, const QString& to);
    // Writes everything `source` holds into the file at `path` with many
    // writes in flight; `progress` hears the bytes the server has taken.
    bool upload(QIODevice& source, const QString& path,
                const std::function<void(qint64)>& progress = {});

    // Removes the file at `path` even after a failure or cancel, within a
    // few seconds at most: what an upload that did not finish leaves
    // behind. Keeps the error text of the failure.
    void discard(const QString& path);

    // Called on every pause of a wait (a few times a second at least): the
    // caller's events, such as an interrupt of the command line.
    void setIdle(const std::function<void()>& idle) { m_idle = idle; }

    // From any thread: ends the running call and every later one (but a
    // discard()).
    void cancel() { m_canceled = true; }
    bool isCanceled() const { return m_canceled.load(); }

    const QString& errorString() const { return m_error; }
    // The status of the last request the server answered.
    quint32 lastStatus() const { return m_lastStatus; }

private:
    bool openSocket();
    bool startSession();
    // Repeats a libssh call that answers "again" until it gives another
    // answer, waiting on the socket in between.
    int repeat(const std::function<int()>& call, int again);
    // Waits until the socket is ready or a slice of time is over; false
    // (with the error text) once canceled or past the deadline.
    bool waitSocket(const QDeadlineTimer& deadline, const QString& what);
    bool pump();
    bool checkHostKey();
    bool authenticate();
    bool startSftp();
    // Sends one packet: `head`, then `size` bytes of `data`. A failure or a
    // cancel within the packet disconnects.
    bool send(const QByteArray& head, const char* data = nullptr, int size = 0);
    // Waits for the next reply, at most the reply time limit.
    bool receive(SftpPacket::Reply& reply, int timeoutMs);
    // Waits for the status that answers request `id`.
    bool awaitStatus(quint32 id, int timeoutMs, const QString& failure);
    // Sends a request and waits for the reply with its id.
    bool request(const QByteArray& packet, SftpPacket::Reply& reply);
    // A request answered by a status: true for Ok.
    bool statusRequest(const QByteArray& packet, const QString& failure);
    quint32 nextId() { return ++m_lastId; }
    bool fail(const QString& text);
    bool failSession(const QString& what);
    QString statusText(const SftpPacket::Reply& reply) const;
    bool isStopped() const { return m_canceled && !m_discarding; }
    void disconnect();

    SftpServer m_server;
    FtpTimeouts m_timeouts;
    ssh_session_struct* m_session = nullptr;
    ssh_channel_struct* m_channel = nullptr;
    SftpPacket::ReplyReader m_reader;
    bool m_posixRename = false;
    quint32 m_lastId = 0;
    quint32 m_lastStatus = SftpPacket::Ok;
    QString m_fingerprint;
    HostKey m_hostKey = NotChecked;
    QString m_error;
    int m_socket = -1;
    // The handle of an upload that did not finish.
    QByteArray m_openHandle;
    bool m_discarding = false;
    bool m_waitFailed = false;
    std::function<void()> m_idle;
    std::atomic<bool> m_canceled {false};
};
