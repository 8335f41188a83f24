// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/sftpfilemanager.h"

#include "publish/serverpath.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QUrl>

#include <utility>

// The port falls back to 22 when the address names none. The SSH folder is left empty, so the
// client's constructor substitutes the home folder's ".ssh".
SftpServer sftpServer(const QUrl& address, const QString& trustedKey)
{
    SftpServer server;
    server.host = address.host(QUrl::FullyDecoded);
    server.port = quint16(address.port(22));
    server.user = address.userName(QUrl::FullyDecoded);
    server.password = address.password(QUrl::FullyDecoded);
    server.trustedKey = trustedKey;
    return server;
}

// The user-facing message for a failed store, naming the file and its folder apart, with the
// client's or size-check reason on its own line.
QString SftpFileManager::storingFailed(const QString& path, const QString& reason)
{
    return tr("Storing %1 in the folder %2 failed:\n%3")
        .arg(ServerPath::fileName(path), ServerPath::folderOf(path), reason);
}

// The time limits come from the application's default QSettings, read once here, so a later change
// to the settings reaches only a new manager.
SftpFileManager::SftpFileManager(const SftpServer& server)
    : m_client(server, FtpTimeouts::fromSettings(QSettings()))
{
    // As the FTP target's private event loop does: what is queued for this
    // thread (a cancel, an interrupt of the command line) is heard while an
    // operation waits.
    m_client.setIdle([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
}

// A cancel wins over any stored message, since the last failure after a cancel may only be its
// side effect.
QString SftpFileManager::errorString() const
{
    if (m_client.isCanceled())
        return tr("Cancelled");
    return m_error;
}

// connect() returns at once when the session is already up. On failure, the client's message is
// copied so errorString() reports it.
bool SftpFileManager::connectClient()
{
    return m_client.connect() || fail(m_client.errorString());
}

FileManager::Presence SftpFileManager::presence(const QString& path)
{
    if (!connectClient())
        return Presence::Unknown;
    // Server paths are absolute; a relative one is taken from the root.
    const QString target = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    SftpPacket::Reply attributes;
    if (m_client.stat(target, attributes))
        return attributes.isDirectory() ? Presence::Absent : Presence::Present;
    // Only a NoSuchFile status means absent. Any other failure leaves the answer Unknown, with its
    // message kept.
    if (m_client.lastStatus() == SftpPacket::NoSuchFile)
        return Presence::Absent;
    fail(m_client.errorString());
    return Presence::Unknown;
}

bool SftpFileManager::mkpath(const QString& path)
{
    if (!connectClient())
        return false;
    const QString target = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    // Up from the folder to the first one that exists, then down, making
    // each missing one.
    QStringList missing;
    // For "/a/b/c" where only "/a" exists: "/a/b/c" and "/a/b" are missing and prepended in that
    // order, "/a" stops the walk, then "/a/b" is made before "/a/b/c". The root itself is never
    // looked at.
    QString current = target;
    while (current != QLatin1String("/") && !current.isEmpty()) {
        SftpPacket::Reply attributes;
        if (m_client.stat(current, attributes)) {
            if (!attributes.isDirectory())
                return fail(tr("'%1' on the server is a file, not a folder").arg(current));
            break;
        }
        if (m_client.lastStatus() != SftpPacket::NoSuchFile)
            return fail(m_client.errorString());
        missing.prepend(current);
        current = ServerPath::folderOf(current);
    }
    for (const QString& folder : std::as_const(missing)) {
        if (m_client.makeDirectory(folder))
            continue;
        // Someone else may have made it meanwhile.
        const QString error = m_client.errorString();
        SftpPacket::Reply attributes;
        if (!m_client.stat(folder, attributes) || !attributes.isDirectory())
            return fail(error);
    }
    return true;
}

bool SftpFileManager::putfile(const QString& path, const QByteArray& data)
{
    // The bytes are wrapped as a device so both overloads share one upload path.
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return store(path, buffer);
}

bool SftpFileManager::putfile(const QString& path, const QString& localFile)
{
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly))
        return fail(tr("Cannot read the file '%1': %2").arg(localFile, file.errorString()));
    return store(path, file);
}

// The upload goes to a temporary name in the same folder, with no run tag, so a leftover from an
// earlier run is overwritten. Its stored size is checked against the source, and it is renamed
// over the path only when both steps succeed.
bool SftpFileManager::store(const QString& path, QIODevice& source)
{
    if (!connectClient())
        return false;
    const QString temporary = ServerPath::temporary(path);
    const qint64 size = source.size();
    emit dataTransferProgress(0, size);
    const bool uploaded = m_client.upload(
        source, temporary, [this, size](qint64 done) { emit dataTransferProgress(done, size); });
    if (!uploaded)
        return storeFailed(path, temporary);
    SftpPacket::Reply attributes;
    if (!m_client.stat(temporary, attributes))
        return storeFailed(path, temporary);
    // A server that gives no size is trusted on its acknowledgements. For example, if it reports
    // 1000 bytes for a 1024-byte source, the temporary file is removed and the earlier version
    // stays.
    if (attributes.hasSize && qint64(attributes.size) != size) {
        m_client.discard(temporary);
        return fail(storingFailed(
            path, tr("The server holds %1 bytes of %2.").arg(attributes.size).arg(size)));
    }
    if (!m_client.rename(temporary, path))
        return storeFailed(path, temporary);
    return true;
}

bool SftpFileManager::storeFailed(const QString& path, const QString& temporary)
{
    // The reason is read first because discard() may reconnect and clear the client's message.
    const QString reason = m_client.errorString();
    m_client.discard(temporary);
    return fail(storingFailed(path, reason));
}

bool SftpFileManager::fail(const QString& text)
{
    // Returns false so a caller can write "return fail(...)".
    m_error = text;
    return false;
}
