// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sftp/sftppacket.h"

#include <QtEndian>

namespace SftpPacket {

// Reply::offers() compares this name against the server's extension list, and posixRename() sends
// it as the name of the extended request.
const char* const POSIX_RENAME = "posix-rename@openssh.com";

namespace {

constexpr quint32 PROTOCOL_VERSION = 3;
// Attribute flags of the protocol. readAttributes() reads the fields in this flag order, and it
// must consume the fields of every flag it does not keep, or later fields would be read from the
// wrong place.
constexpr quint32 ATTRIBUTE_SIZE = 0x1;
constexpr quint32 ATTRIBUTE_OWNER = 0x2;
constexpr quint32 ATTRIBUTE_PERMISSIONS = 0x4;
constexpr quint32 ATTRIBUTE_TIMES = 0x8;
constexpr quint32 ATTRIBUTE_EXTENDED = 0x80000000;
constexpr quint32 FILE_MODE = 0644;
constexpr quint32 DIRECTORY_MODE = 0755;

// Numbers go out big-endian, as the protocol requires: 5 becomes the bytes 00 00 00 05.
void appendUint32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void appendUint64(QByteArray& out, quint64 value)
{
    char bytes[8];
    qToBigEndian(value, bytes);
    out.append(bytes, 8);
}

// A string is its byte count as four bytes, then the bytes, with no terminator. "abc" is seven
// bytes in all.
void appendString(QByteArray& out, const QByteArray& text)
{
    appendUint32(out, quint32(text.size()));
    out.append(text);
}

// A packet: its length, its type and, for every request but the first, the
// request id; the fields follow.
QByteArray begin(Type type, quint32 id)
{
    QByteArray out;
    // Placeholder for the length, which finish() overwrites once the packet is complete.
    appendUint32(out, 0);
    out.append(char(type));
    appendUint32(out, id);
    return out;
}

// Sets the length field; `extra` counts the bytes sent after the packet.
QByteArray finish(QByteArray packet, quint32 extra = 0)
{
    // The length counts everything after its own four bytes. A stat of "/a" is 15 bytes (length 4,
    // type 1, id 4, string 4+2), so it gets 11. For a write, `extra` adds the data bytes that are
    // sent after the header.
    qToBigEndian(quint32(packet.size() - 4) + extra, packet.data());
    return packet;
}

// An attribute block with only the permissions flag set, followed by the mode.
QByteArray permissions(quint32 mode)
{
    QByteArray out;
    appendUint32(out, ATTRIBUTE_PERMISSIONS);
    appendUint32(out, mode);
    return out;
}

// Shared by remove() and stat(), whose requests carry only the path.
QByteArray pathRequest(Type type, quint32 id, const QString& path)
{
    QByteArray out = begin(type, id);
    appendString(out, path.toUtf8());
    return finish(out);
}

// Reads fields from a packet; every read past the end fails and leaves the
// cursor failed, so that a sequence of reads needs one check at the end.
class Cursor
{
public:
    // Keeps a reference, so the bytes must outlive the cursor.
    explicit Cursor(const QByteArray& data)
        : m_data(data)
    { }

    quint32 uint32()
    {
        // A short read returns 0 and leaves the cursor failed; callers check ok() once at the end.
        if (!has(4))
            return 0;
        const quint32 value = qFromBigEndian<quint32>(m_data.constData() + m_position);
        m_position += 4;
        return value;
    }
    quint64 uint64()
    {
        if (!has(8))
            return 0;
        const quint64 value = qFromBigEndian<quint64>(m_data.constData() + m_position);
        m_position += 8;
        return value;
    }
    quint8 byte()
    {
        if (!has(1))
            return 0;
        return quint8(m_data.at(m_position++));
    }
    QByteArray string()
    {
        // A length that claims more bytes than remain fails the cursor rather than returning a
        // short string.
        const quint32 size = uint32();
        if (!has(size))
            return QByteArray();
        const QByteArray value = m_data.mid(m_position, int(size));
        m_position += int(size);
        return value;
    }
    bool atEnd() const { return m_position >= m_data.size(); }
    bool ok() const { return m_ok; }

private:
    // Takes a 64-bit count so that a string length near 4 GiB is compared without wrapping. Once
    // failed, every later call fails as well.
    bool has(quint64 count)
    {
        if (!m_ok || count > quint64(m_data.size() - m_position)) {
            m_ok = false;
            return false;
        }
        return true;
    }

    const QByteArray& m_data;
    int m_position = 0;
    bool m_ok = true;
};

void readAttributes(Cursor& in, Reply& reply)
{
    // The flags decide which fields follow. Owner ids and times are read and dropped so that the
    // cursor stays aligned.
    const quint32 flags = in.uint32();
    if (flags & ATTRIBUTE_SIZE) {
        reply.hasSize = true;
        reply.size = in.uint64();
    }
    if (flags & ATTRIBUTE_OWNER) {
        in.uint32();
        in.uint32();
    }
    if (flags & ATTRIBUTE_PERMISSIONS) {
        reply.hasPermissions = true;
        reply.permissions = in.uint32();
    }
    if (flags & ATTRIBUTE_TIMES) {
        in.uint32();
        in.uint32();
    }
    if (flags & ATTRIBUTE_EXTENDED) {
        const quint32 count = in.uint32();
        // Stops at the first failed read, so a huge count in a truncated packet does not run
        // through billions of failing reads.
        for (quint32 i = 0; i < count && in.ok(); ++i) {
            in.string();
            in.string();
        }
    }
}

} // namespace

// Init carries the protocol version where other requests carry an id, so it is built without
// begin().
QByteArray init()
{
    QByteArray out;
    appendUint32(out, 0);
    out.append(char(Init));
    appendUint32(out, PROTOCOL_VERSION);
    return finish(out);
}

QByteArray openForWriting(quint32 id, const QString& path)
{
    QByteArray out = begin(Open, id);
    appendString(out, path.toUtf8());
    appendUint32(out, OpenWrite | OpenCreate | OpenTruncate);
    out.append(permissions(FILE_MODE));
    return finish(out);
}

QByteArray close(quint32 id, const QByteArray& handle)
{
    QByteArray out = begin(Close, id);
    appendString(out, handle);
    return finish(out);
}

QByteArray writeHeader(quint32 id, const QByteArray& handle, quint64 offset, quint32 size)
{
    QByteArray out = begin(Write, id);
    appendString(out, handle);
    appendUint64(out, offset);
    appendUint32(out, size);
    // The length includes the `size` data bytes that the caller sends right after this header.
    return finish(out, size);
}

QByteArray remove(quint32 id, const QString& path)
{
    return pathRequest(Remove, id, path);
}

QByteArray makeDirectory(quint32 id, const QString& path)
{
    QByteArray out = begin(MakeDirectory, id);
    appendString(out, path.toUtf8());
    out.append(permissions(DIRECTORY_MODE));
    return finish(out);
}

QByteArray stat(quint32 id, const QString& path)
{
    return pathRequest(Stat, id, path);
}

QByteArray rename(quint32 id, const QString& from, const QString& to)
{
    QByteArray out = begin(Rename, id);
    appendString(out, from.toUtf8());
    appendString(out, to.toUtf8());
    return finish(out);
}

QByteArray posixRename(quint32 id, const QString& from, const QString& to)
{
    QByteArray out = begin(Extended, id);
    // An extended request is its name, then the fields that extension defines.
    appendString(out, POSIX_RENAME);
    appendString(out, from.toUtf8());
    appendString(out, to.toUtf8());
    return finish(out);
}

bool Reply::offers(const QByteArray& extension) const
{
    for (const auto& offered : extensions) {
        if (offered.first == extension)
            return true;
    }
    return false;
}

bool parseReply(const QByteArray& packet, Reply& reply)
{
    // Resetting first keeps the fields of an earlier reply from lingering in this one.
    reply = Reply();
    Cursor in(packet);
    const quint8 type = in.byte();
    if (!in.ok())
        return false;
    reply.type = Type(type);
    // Version has no id. The rest of the packet is name and data pairs up to its end, and a
    // partial pair fails the whole parse.
    if (type == Version) {
        reply.version = in.uint32();
        while (in.ok() && !in.atEnd()) {
            const QByteArray name = in.string();
            const QByteArray data = in.string();
            if (in.ok())
                reply.extensions.append({name, data});
        }
        return in.ok();
    }
    // Every other reply begins with the id of the request it answers.
    reply.id = in.uint32();
    switch (type) {
    case Status:
        reply.status = in.uint32();
        if (in.ok() && !in.atEnd())
            reply.message = QString::fromUtf8(in.string());
        break;
    case Handle:
        reply.handle = in.string();
        break;
    case Attributes:
        readAttributes(in, reply);
        break;
    // Other types (Data, Name, ExtendedReply) keep only their type and id.
    default:
        break;
    }
    return in.ok();
}

void ReplyReader::addData(const QByteArray& data)
{
    if (!m_invalid)
        m_buffer.append(data);
}

bool ReplyReader::takeReply(Reply& reply)
{
    if (m_invalid || m_buffer.size() < 4)
        return false;
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
    // A zero length cannot hold even the type byte. The cap keeps a hostile length from making the
    // buffer grow without limit.
    if (length == 0 || length > MAX_PACKET) {
        invalidate(QStringLiteral("a packet of %1 bytes").arg(length));
        return false;
    }
    // Not all of the packet has arrived yet. The buffer stays as it is until addData() brings
    // more.
    if (quint32(m_buffer.size() - 4) < length)
        return false;
    const QByteArray packet = m_buffer.mid(4, int(length));
    // Removed before parsing, so that the next packet sits at the front whether or not this one
    // parses.
    m_buffer.remove(0, int(length) + 4);
    if (!parseReply(packet, reply)) {
        invalidate(QStringLiteral("a malformed packet of type %1").arg(quint8(packet.at(0))));
        return false;
    }
    return true;
}

void ReplyReader::invalidate(const QString& problem)
{
    // From here on addData() drops data and takeReply() returns false. Clearing the buffer frees
    // what was held.
    m_invalid = true;
    m_problem = problem;
    m_buffer.clear();
}

} // namespace SftpPacket
