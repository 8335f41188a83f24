// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sftp/sftpclient.h"

#include "sftp/sshfingerprint.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QtDebug>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <libssh/libssh.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// How long a wait may last before it looks at the cancel flag again.
constexpr int SLICE_MS = 100;
// The most removing what a stopped upload left may take, time limits
// permitting: the user is waiting for the end.
constexpr int DISCARD_MS = 5000;
// Writes of the size OpenSSH's own client sends, as many in flight.
constexpr int WRITE_SIZE = 32 * 1024;
// At most 64 writes of 32 KiB, that is 2 MiB, wait for acknowledgement at a time.
constexpr int WRITES_IN_FLIGHT = 64;

} // namespace

SftpClient::SftpClient(const SftpServer& server, const FtpTimeouts& timeouts)
    : m_server(server)
    , m_timeouts(timeouts)
{
    // An empty SSH folder means the user's own, which supplies the known_hosts file and the keys.
    if (m_server.sshFolder.isEmpty())
        m_server.sshFolder = QDir::homePath() + QLatin1String("/.ssh");
}

SftpClient::~SftpClient()
{
    disconnect();
}

bool SftpClient::connect()
{
    // A live session is reused. Otherwise any half-built state is torn down and the steps run in
    // order, each needing the one before. Any failure disconnects, so the next call starts from
    // nothing.
    if (isConnected())
        return true;
    if (isStopped())
        return fail(tr("Cancelled"));
    disconnect();
    m_error.clear();
    if (!openSocket() || !startSession() || !checkHostKey() || !authenticate() || !startSftp()) {
        disconnect();
        return false;
    }
    return true;
}

bool SftpClient::openSocket()
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    const QByteArray host = m_server.host.toUtf8();
    const QByteArray port = QByteArray::number(m_server.port);
    // The name is resolved for both IPv4 and IPv6; each address is tried in turn until one
    // connects.
    const int looked = getaddrinfo(host.constData(), port.constData(), &hints, &addresses);
    if (looked != 0) {
        return fail(tr("Cannot find the server %1: %2")
                        .arg(m_server.host, QString::fromLocal8Bit(gai_strerror(looked))));
    }
    // One deadline covers every address together, not each one.
    const QDeadlineTimer deadline(m_timeouts.replyMs);
    QString reason;
    for (addrinfo* address = addresses; address && m_socket < 0; address = address->ai_next) {
        const int fd =
            ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                     address->ai_protocol);
        if (fd < 0)
            continue;
        int error = 0;
        // A non-blocking connect usually returns EINPROGRESS. Polling for writability in slices of
        // up to 100 ms lets a cancel be seen, and SO_ERROR then gives the outcome: 0 for
        // connected, or the failure.
        if (::connect(fd, address->ai_addr, address->ai_addrlen) != 0) {
            error = errno;
            while (error == EINPROGRESS) {
                if (isStopped() || deadline.hasExpired())
                    break;
                pollfd ready {fd, POLLOUT, 0};
                if (::poll(&ready, 1, int(std::min<qint64>(SLICE_MS, deadline.remainingTime()))) >
                    0) {
                    socklen_t size = sizeof error;
                    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
                }
            }
        }
        if (error == 0) {
            m_socket = fd;
        } else {
            // An error still at EINPROGRESS means the deadline or a cancel ended the wait before
            // the server replied.
            reason =
                error == EINPROGRESS ? tr("no answer") : QString::fromLocal8Bit(strerror(error));
            ::close(fd);
        }
    }
    freeaddrinfo(addresses);
    if (isStopped())
        return fail(tr("Cancelled"));
    if (m_socket < 0)
        return fail(tr("Cannot connect to %1 port %2: %3")
                        .arg(m_server.host)
                        .arg(m_server.port)
                        .arg(reason));
    return true;
}

bool SftpClient::startSession()
{
    m_session = ssh_new();
    if (!m_session)
        return fail(tr("Cannot start an SSH session"));
    const QByteArray host = m_server.host.toUtf8();
    const QByteArray user = m_server.user.toUtf8();
    const QByteArray folder = QFile::encodeName(m_server.sshFolder);
    const QByteArray knownHosts =
        QFile::encodeName(m_server.sshFolder + QLatin1String("/known_hosts"));
    const unsigned int port = m_server.port;
    const bool processConfig = false;
    // replyMs is split for libssh. For example, 30500 ms becomes 30 s and 500000 µs.
    const long timeoutSeconds = m_timeouts.replyMs / 1000;
    const long timeoutMicroseconds = (m_timeouts.replyMs % 1000) * 1000;
    // The location says where to go and as whom: the user's ssh_config is
    // not read, so that a location behaves the same on every account.
    ssh_options_set(m_session, SSH_OPTIONS_PROCESS_CONFIG, &processConfig);
    ssh_options_set(m_session, SSH_OPTIONS_HOST, host.constData());
    ssh_options_set(m_session, SSH_OPTIONS_PORT, &port);
    if (!user.isEmpty())
        ssh_options_set(m_session, SSH_OPTIONS_USER, user.constData());
    ssh_options_set(m_session, SSH_OPTIONS_SSH_DIR, folder.constData());
    ssh_options_set(m_session, SSH_OPTIONS_KNOWNHOSTS, knownHosts.constData());
    ssh_options_set(m_session, SSH_OPTIONS_TIMEOUT, &timeoutSeconds);
    ssh_options_set(m_session, SSH_OPTIONS_TIMEOUT_USEC, &timeoutMicroseconds);
    // libssh takes over the socket opened above. In non-blocking mode, repeat() drives the
    // handshake, so waits stay cancellable.
    ssh_options_set(m_session, SSH_OPTIONS_FD, &m_socket);
    ssh_set_blocking(m_session, 0);
    if (repeat([this] { return ssh_connect(m_session); }, SSH_AGAIN) != SSH_OK)
        return failSession(tr("Cannot open an SSH session with %1").arg(m_server.host));
    return true;
}

bool SftpClient::checkHostKey()
{
    ssh_key key = nullptr;
    if (ssh_get_server_publickey(m_session, &key) != SSH_OK)
        return failSession(tr("Cannot read the host key of %1").arg(m_server.host));
    unsigned char* hash = nullptr;
    size_t length = 0;
    // The SHA-256 fingerprint is kept even when the check fails, so the messages and
    // hostKeyFingerprint() can show it.
    const int hashed = ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length);
    ssh_key_free(key);
    if (hashed != SSH_OK)
        return failSession(tr("Cannot read the host key of %1").arg(m_server.host));
    m_fingerprint =
        SshFingerprint::of(QByteArray(reinterpret_cast<const char*>(hash), int(length)));
    ssh_clean_pubkey_hash(&hash);

    const QString trusted = SshFingerprint::normalized(m_server.trustedKey);
    const ssh_known_hosts_e known = ssh_session_is_known_server(m_session);
    // A fingerprint the user trusts is accepted first. Otherwise an entry in known_hosts that
    // matches is accepted, even when a different trusted key is set. A changed known_hosts entry
    // or a mismatched trusted key refuses the connection as Changed, and anything else as Unknown.
    if (!trusted.isEmpty() && trusted == m_fingerprint) {
        m_hostKey = Trusted;
        return true;
    }
    if (known == SSH_KNOWN_HOSTS_OK) {
        m_hostKey = Known;
        return true;
    }
    if (known == SSH_KNOWN_HOSTS_CHANGED) {
        m_hostKey = Changed;
        return fail(
            tr("WARNING: the host key of %1 has changed: it is now %2, not the key "
               "recorded in %3. Someone may be listening in, or the server got a new "
               "key. Nothing was sent.")
                .arg(m_server.host, m_fingerprint,
                     QDir::toNativeSeparators(m_server.sshFolder + QLatin1String("/known_hosts"))));
    }
    if (!trusted.isEmpty()) {
        m_hostKey = Changed;
        return fail(tr("WARNING: the host key of %1 is %2, not the trusted key %3. Someone may "
                       "be listening in, or the server got a new key. Nothing was sent.")
                        .arg(m_server.host, m_fingerprint, trusted));
    }
    if (known == SSH_KNOWN_HOSTS_ERROR)
        qWarning() << "SFTP: cannot read known hosts:" << ssh_get_error(m_session);
    m_hostKey = Unknown;
    return fail(tr("The host key of %1 is not known: %2. Nothing was sent. Trust this key only "
                   "when the server's administrator confirms this fingerprint.")
                    .arg(m_server.host, m_fingerprint));
}

bool SftpClient::authenticate()
{
    // The "none" method first, which also yields the list of methods the server allows. A denied
    // or partial result falls through to the next method, while a hard error ends the login.
    int result = repeat([this] { return ssh_userauth_none(m_session, nullptr); }, SSH_AUTH_AGAIN);
    if (result == SSH_AUTH_SUCCESS)
        return true;
    if (result == SSH_AUTH_ERROR)
        return failSession(tr("Login to %1 failed").arg(m_server.host));
    const int methods = ssh_userauth_list(m_session, nullptr);
    if (methods & SSH_AUTH_METHOD_PUBLICKEY) {
        // The agent's keys, then the keys of the SSH folder that need no
        // passphrase (a key with one is used through the agent).
        result = repeat([this] { return ssh_userauth_publickey_auto(m_session, nullptr, nullptr); },
                        SSH_AUTH_AGAIN);
        if (result == SSH_AUTH_SUCCESS)
            return true;
        if (result == SSH_AUTH_ERROR)
            return failSession(tr("Login to %1 failed").arg(m_server.host));
    }
    // The password is tried only when the server allows the password method and one was given.
    if ((methods & SSH_AUTH_METHOD_PASSWORD) && !m_server.password.isEmpty()) {
        const QByteArray password = m_server.password.toUtf8();
        result = repeat(
            [this, &password] {
                return ssh_userauth_password(m_session, nullptr, password.constData());
            },
            SSH_AUTH_AGAIN);
        if (result == SSH_AUTH_SUCCESS)
            return true;
        if (result == SSH_AUTH_ERROR)
            return failSession(tr("Login to %1 failed").arg(m_server.host));
        return fail(
            tr("Login failed: %1 refused the password of %2.").arg(m_server.host, m_server.user));
    }
    return fail(
        tr("Login failed: %1 accepted no key of the SSH agent or of %2 for %3, and no "
           "password was given.")
            .arg(m_server.host, QDir::toNativeSeparators(m_server.sshFolder), m_server.user));
}

bool SftpClient::startSftp()
{
    m_channel = ssh_channel_new(m_session);
    if (!m_channel)
        return failSession(tr("Cannot open a channel to %1").arg(m_server.host));
    if (repeat([this] { return ssh_channel_open_session(m_channel); }, SSH_AGAIN) != SSH_OK)
        return failSession(tr("Cannot open a channel to %1").arg(m_server.host));
    if (repeat([this] { return ssh_channel_request_subsystem(m_channel, "sftp"); }, SSH_AGAIN) !=
        SSH_OK) {
        return failSession(tr("%1 offers no file transfer (SFTP)").arg(m_server.host));
    }
    SftpPacket::Reply version;
    // The SFTP init must be answered by a version packet before any request. Its extensions tell
    // whether the POSIX rename is available.
    if (!send(SftpPacket::init()) || !receive(version, m_timeouts.replyMs))
        return false;
    if (version.type != SftpPacket::Version)
        return fail(tr("%1 does not speak the file transfer protocol").arg(m_server.host));
    m_posixRename = version.offers(SftpPacket::POSIX_RENAME);
    return true;
}

int SftpClient::repeat(const std::function<int()>& call, int again)
{
    // The deadline covers the whole series of retries, not each one.
    const QDeadlineTimer deadline(m_timeouts.replyMs);
    m_waitFailed = false;
    for (;;) {
        const int result = call();
        if (result != again)
            return result;
        if (!waitSocket(deadline,
                        tr("%1 did not answer for %2 second(s)")
                            .arg(m_server.host)
                            .arg(m_timeouts.replyMs / 1000))) {
            // A failed wait has set m_waitFailed and its own message, which failSession() then
            // keeps.
            return SSH_ERROR;
        }
    }
}

bool SftpClient::waitSocket(const QDeadlineTimer& deadline, const QString& what)
{
    m_waitFailed = false;
    if (isStopped()) {
        m_waitFailed = true;
        return fail(tr("Cancelled"));
    }
    if (deadline.hasExpired()) {
        m_waitFailed = true;
        return fail(what);
    }
    short events = POLLIN;
    // POLLOUT is asked for only while libssh holds unsent data. Otherwise a writable socket would
    // end every poll at once.
    if (m_session && (ssh_get_poll_flags(m_session) & SSH_WRITE_PENDING))
        events |= POLLOUT;
    pollfd ready {m_socket, events, 0};
    ::poll(&ready, 1,
           int(std::min<qint64>(SLICE_MS, std::max<qint64>(deadline.remainingTime(), 0))));
    // The idle callback runs after each slice, whether or not data came, so queued events such as
    // a cancel are handled during long waits.
    if (m_idle)
        m_idle();
    return true;
}

// Lets libssh read what arrived (window room, replies) and send what it
// holds; the replies go to the reader.
bool SftpClient::pump()
{
    char buffer[64 * 1024];
    for (;;) {
        // Drains everything readable without blocking. A result of 0 means nothing more is there
        // for now, unless the channel reached end of file.
        const int read = ssh_channel_read_nonblocking(m_channel, buffer, sizeof buffer, 0);
        if (read == SSH_ERROR)
            return failSession(tr("The connection to %1 broke").arg(m_server.host));
        if (read == 0) {
            if (ssh_channel_is_eof(m_channel))
                return fail(tr("%1 closed the connection").arg(m_server.host));
            return true;
        }
        m_reader.addData(QByteArray(buffer, read));
    }
}

bool SftpClient::send(const QByteArray& head, const char* data, int size)
{
    // The deadline restarts after each write that makes progress, so transferMs limits a stall,
    // not the whole send.
    QDeadlineTimer deadline(m_timeouts.transferMs);
    const QString stalled =
        tr("%1 took no data for %2 second(s)").arg(m_server.host).arg(m_timeouts.transferMs / 1000);
    const int total = head.size() + size;
    int sent = 0;
    while (sent < total) {
        int written = 0;
        // libssh keeps what the socket does not take: wait rather than pile
        // up a whole file in memory.
        if (!isStopped() && !(ssh_get_poll_flags(m_session) & SSH_WRITE_PENDING)) {
            const bool inHead = sent < head.size();
            const char* from = inHead ? head.constData() + sent : data + (sent - head.size());
            // The head (the packet header) goes out first, then the data. With a 13-byte head and
            // 32768 data bytes, sent values from 0 to 12 read from the head and 13 on from data.
            const int left = inHead ? head.size() - sent : total - sent;
            written = ssh_channel_write(m_channel, from, uint32_t(left));
        }
        if (written > 0) {
            sent += written;
            deadline.setRemainingTime(m_timeouts.transferMs);
            continue;
        }
        // pump() reads incoming data, which among other things receives window adjustments that
        // let further writes through.
        if (written == SSH_ERROR || !waitSocket(deadline, stalled) || !pump()) {
            if (written == SSH_ERROR)
                failSession(tr("The connection to %1 broke").arg(m_server.host));
            // The server would read the next request as the rest of a
            // packet cut short.
            if (sent > 0)
                disconnect();
            return false;
        }
    }
    return true;
}

bool SftpClient::receive(SftpPacket::Reply& reply, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    const QString silent =
        tr("%1 did not answer for %2 second(s)").arg(m_server.host).arg(timeoutMs / 1000);
    for (;;) {
        // Replies may already be buffered from an earlier pump, so the buffer is checked before
        // reading the socket.
        if (m_reader.takeReply(reply))
            return true;
        if (m_reader.isInvalid()) {
            qWarning() << "SFTP: the server sent" << m_reader.problem();
            return fail(tr("%1 sent a damaged answer").arg(m_server.host));
        }
        if (!pump())
            return false;
        if (m_reader.takeReply(reply))
            return true;
        // When the reader has just turned invalid, the wait is skipped so the next turn reports
        // the damage at once.
        if (!m_reader.isInvalid() && !waitSocket(deadline, silent))
            return false;
    }
}

bool SftpClient::request(const QByteArray& packet, SftpPacket::Reply& reply)
{
    if (!isConnected())
        return fail(m_error.isEmpty() ? tr("Not connected") : m_error);
    // The packet argument is built before this call, so m_lastId already holds the id its reply
    // must echo.
    const quint32 id = m_lastId;
    if (!send(packet))
        return false;
    // Replies with another id, and a stray version packet, are skipped until this request's own
    // reply arrives.
    do {
        if (!receive(reply, m_timeouts.replyMs))
            return false;
        // Answers to the writes of a stopped upload may still come.
    } while (reply.type == SftpPacket::Version || reply.id != id);
    // Callers such as mkpath() test lastStatus() for NoSuchFile to tell a missing file from a real
    // failure.
    if (reply.type == SftpPacket::Status)
        m_lastStatus = reply.status;
    return true;
}

bool SftpClient::statusRequest(const QByteArray& packet, const QString& failure)
{
    SftpPacket::Reply reply;
    if (!request(packet, reply))
        return false;
    if (reply.type != SftpPacket::Status)
        return fail(tr("%1 sent an unexpected answer").arg(m_server.host));
    if (reply.status != SftpPacket::Ok)
        return fail(failure + QLatin1String(": ") + statusText(reply));
    return true;
}

bool SftpClient::stat(const QString& path, SftpPacket::Reply& attributes)
{
    if (!request(SftpPacket::stat(nextId(), path), attributes))
        return false;
    if (attributes.type == SftpPacket::Attributes) {
        // A successful stat records Ok, so lastStatus() never shows a status left by an earlier
        // request.
        m_lastStatus = SftpPacket::Ok;
        return true;
    }
    if (attributes.type != SftpPacket::Status)
        return fail(tr("%1 sent an unexpected answer").arg(m_server.host));
    return fail(tr("Cannot look at '%1'").arg(path) + QLatin1String(": ") + statusText(attributes));
}

bool SftpClient::makeDirectory(const QString& path)
{
    return statusRequest(SftpPacket::makeDirectory(nextId(), path),
                         tr("Cannot create the folder '%1'").arg(path));
}

bool SftpClient::remove(const QString& path)
{
    return statusRequest(SftpPacket::remove(nextId(), path), tr("Cannot remove '%1'").arg(path));
}

bool SftpClient::rename(const QString& from, const QString& to)
{
    const QString failure = tr("Cannot rename '%1' to '%2'").arg(from, to);
    if (m_posixRename)
        return statusRequest(SftpPacket::posixRename(nextId(), from, to), failure);
    // The protocol's own rename will not replace a file.
    if (!remove(to) && m_lastStatus != SftpPacket::NoSuchFile)
        return false;
    return statusRequest(SftpPacket::rename(nextId(), from, to), failure);
}

bool SftpClient::upload(QIODevice& source, const QString& path,
                        const std::function<void(qint64)>& progress)
{
    SftpPacket::Reply reply;
    if (!request(SftpPacket::openForWriting(nextId(), path), reply))
        return false;
    if (reply.type != SftpPacket::Handle) {
        return fail(tr("Cannot create the file '%1'").arg(path) + QLatin1String(": ") +
                    statusText(reply));
    }
    // The handle is kept in the member while writes are in flight. If the upload stops early, it
    // stays set, which tells discard() to drop the connection.
    m_openHandle = reply.handle;

    QHash<quint32, qint64> inFlight;
    QByteArray chunk(WRITE_SIZE, Qt::Uninitialized);
    quint64 offset = 0;
    qint64 stored = 0;
    bool atEnd = false;
    for (;;) {
        // The pipeline is kept full. For a 100 KiB source, writes of 32, 32, 32 and 4 KiB go out
        // at offsets 0, 32768, 65536 and 98304 before any reply is awaited.
        while (!atEnd && inFlight.size() < WRITES_IN_FLIGHT) {
            const qint64 read = source.read(chunk.data(), WRITE_SIZE);
            if (read < 0)
                return fail(
                    tr("Cannot read the data for '%1': %2").arg(path, source.errorString()));
            if (read == 0) {
                atEnd = true;
                break;
            }
            const quint32 id = nextId();
            if (!send(SftpPacket::writeHeader(id, m_openHandle, offset, quint32(read)),
                      chunk.constData(), int(read))) {
                return false;
            }
            inFlight.insert(id, read);
            offset += quint64(read);
        }
        if (inFlight.isEmpty())
            break;
        if (!receive(reply, m_timeouts.transferMs))
            return false;
        const auto written = inFlight.constFind(reply.id);
        // A reply that matches no outstanding write is ignored.
        if (reply.type != SftpPacket::Status || written == inFlight.constEnd())
            continue;
        m_lastStatus = reply.status;
        if (reply.status != SftpPacket::Ok)
            return fail(tr("Cannot write to '%1'").arg(path) + QLatin1String(": ") +
                        statusText(reply));
        // Progress counts acknowledged bytes, not sent ones, so it may arrive out of order but
        // never runs ahead of the server.
        stored += written.value();
        inFlight.erase(written);
        if (progress)
            progress(stored);
    }
    const QByteArray handle = m_openHandle;
    m_openHandle.clear();
    // The server reports a write it could not complete (a full disk) at the
    // latest when the file is closed.
    return statusRequest(SftpPacket::close(nextId(), handle), tr("Cannot complete '%1'").arg(path));
}

void SftpClient::discard(const QString& path)
{
    // The caller's error message and time limits are restored at the end, so the reason for the
    // failed store survives the cleanup.
    const QString error = m_error;
    const FtpTimeouts timeouts = m_timeouts;
    m_discarding = true;
    // Cleanup waits at most 5 seconds per step, or less when the configured limits are shorter.
    m_timeouts.replyMs = std::min(m_timeouts.replyMs, DISCARD_MS);
    m_timeouts.transferMs = std::min(m_timeouts.transferMs, DISCARD_MS);
    // Behind the writes of a stopped upload, a removal would wait until the
    // server has taken all that is on the way: a new connection is quicker
    // on a slow line. The old handle writes into a removed file.
    if (!m_openHandle.isEmpty())
        disconnect();
    // A failed removal is only logged: the store has already failed, and its own message is what
    // the user sees.
    if (!connect() || !remove(path))
        qWarning() << "SFTP: cannot remove" << path << m_error;
    m_timeouts = timeouts;
    m_discarding = false;
    m_error = error;
}

QString SftpClient::statusText(const SftpPacket::Reply& reply) const
{
    // The server's own message is preferred when it sent one; otherwise the status code is
    // described.
    if (reply.type == SftpPacket::Status && !reply.message.isEmpty())
        return reply.message;
    switch (reply.status) {
    case SftpPacket::NoSuchFile:
        return tr("no such file or folder");
    case SftpPacket::PermissionDenied:
        return tr("permission denied");
    case SftpPacket::Unsupported:
        return tr("the server does not support this");
    default:
        return tr("the server reports a failure (%1)").arg(reply.status);
    }
}

bool SftpClient::fail(const QString& text)
{
    m_error = text;
    return false;
}

bool SftpClient::failSession(const QString& what)
{
    // After a cancel, the libssh error is only an effect of it, so "Cancelled" is reported
    // instead.
    if (isStopped())
        return fail(tr("Cancelled"));
    // A wait that ended has told why already.
    if (m_waitFailed) {
        m_waitFailed = false;
        return false;
    }
    // The libssh message, when there is one, is appended to the description of the step that
    // failed.
    const QString reason = m_session ? QString::fromUtf8(ssh_get_error(m_session)) : QString();
    return fail(reason.isEmpty() ? what : what + QLatin1String(": ") + reason);
}

void SftpClient::disconnect()
{
    // The channel must be freed before the session that owns it.
    if (m_channel) {
        ssh_channel_free(m_channel);
        m_channel = nullptr;
    }
    if (m_session) {
        // Closes the socket too.
        ssh_disconnect(m_session);
        ssh_free(m_session);
        m_session = nullptr;
        m_socket = -1;
    }
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
    // Partial replies, the open handle and the negotiated rename are all tied to this connection,
    // so they are reset with it.
    m_reader = SftpPacket::ReplyReader();
    m_openHandle.clear();
    m_posixRename = false;
}
