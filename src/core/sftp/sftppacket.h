// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The messages of the SSH file transfer protocol, version 3 (the version
// every OpenSSH server speaks), as bytes to send and as replies read back.
// Requests carry an id that the server's reply repeats, so that many
// requests (the writes of an upload) can be in flight at once.
namespace SftpPacket {

enum Type : quint8 {
    Init = 1,
    Version = 2,
    Open = 3,
    Close = 4,
    Write = 6,
    Remove = 13,
    MakeDirectory = 14,
    Stat = 17,
    Rename = 18,
    Status = 101,
    Handle = 102,
    Data = 103,
    Name = 104,
    Attributes = 105,
    Extended = 200,
    ExtendedReply = 201
};

enum StatusCode : quint32 {
    Ok = 0,
    EndOfFile = 1,
    NoSuchFile = 2,
    PermissionDenied = 3,
    Failure = 4,
    BadMessage = 5,
    NoConnection = 6,
    ConnectionLost = 7,
    Unsupported = 8
};

enum OpenFlag : quint32 {
    OpenRead = 0x01,
    OpenWrite = 0x02,
    OpenAppend = 0x04,
    OpenCreate = 0x08,
    OpenTruncate = 0x10,
    OpenExclusive = 0x20
};

// The name of OpenSSH's rename that replaces an existing file in one step.
extern const char* const POSIX_RENAME;

// Requests. Paths are sent as UTF-8, as OpenSSH's own client does.
QByteArray init();
// Opens for writing, creating or truncating; new files get the mode 0644.
QByteArray openForWriting(quint32 id, const QString& path);
QByteArray close(quint32 id, const QByteArray& handle);
// The packet of a write up to its data: send `size` bytes of data right
// after it (so that the data need not be copied into the packet).
QByteArray writeHeader(quint32 id, const QByteArray& handle, quint64 offset, quint32 size);
QByteArray remove(quint32 id, const QString& path);
// A new folder gets the mode 0755.
QByteArray makeDirectory(quint32 id, const QString& path);
QByteArray stat(quint32 id, const QString& path);
// Fails where `to` exists (the protocol's rename).
QByteArray rename(quint32 id, const QString& from, const QString& to);
// Replaces `to` (OpenSSH's extension, where the server offers it).
QByteArray posixRename(quint32 id, const QString& from, const QString& to);

// A reply of the server, as far as this client reads it.
struct Reply
{
    Type type = Status;
    quint32 id = 0;
    // Status
    quint32 status = Ok;
    QString message;
    // Handle
    QByteArray handle;
    // Attributes
    bool hasSize = false;
    quint64 size = 0;
    bool hasPermissions = false;
    quint32 permissions = 0;
    // Version
    quint32 version = 0;
    QList<QPair<QByteArray, QByteArray>> extensions;

    bool isDirectory() const { return hasPermissions && (permissions & 0170000) == 0040000; }
    bool offers(const QByteArray& extension) const;
};

// Cuts the bytes read from the server into replies, whatever the pieces
// they arrive in. A packet that is longer than any reply to our requests,
// or whose content does not match its type, makes the reader invalid: the
// connection cannot be trusted to continue.
class ReplyReader
{
public:
    // The largest packet accepted: a reply to our requests is small, a
    // server's message and extension list included.
    static constexpr quint32 MAX_PACKET = 256 * 1024;

    void addData(const QByteArray& data);
    // Takes the next complete reply; false when none is complete (see
    // isInvalid()).
    bool takeReply(Reply& reply);
    bool isInvalid() const { return m_invalid; }
    // Why it is invalid, for the log and the error text.
    const QString& problem() const { return m_problem; }

private:
    void invalidate(const QString& problem);

    QByteArray m_buffer;
    bool m_invalid = false;
    QString m_problem;
};

// Parses the content of one packet (type byte and what follows it); false
// for a packet that ends before a field this client needs. A status may
// lack its message (older servers send none); bytes after the fields read
// are ignored, as later protocol versions append fields.
bool parseReply(const QByteArray& packet, Reply& reply);

} // namespace SftpPacket
