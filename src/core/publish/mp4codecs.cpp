// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/mp4codecs.h"

#include <QFile>
#include <QStringList>
#include <QtEndian>

#include <optional>

namespace {
// A moov of a long film holds several megabytes of sample tables; more than
// this is not an MP4 the encoders wrote.
constexpr qint64 MaxMoovSize = 64 * 1024 * 1024;

struct Box
{
    QByteArray type;
    int payload; // offset of the payload in the buffer
    int end; // offset just past the box
};

quint32 read32(const QByteArray& data, int offset)
{
    return qFromBigEndian<quint32>(data.constData() + offset);
}

// The box that starts at `offset` and ends no later than `limit`.
std::optional<Box> boxAt(const QByteArray& data, int offset, int limit)
{
    if (offset < 0 || limit - offset < 8)
        return std::nullopt;
    qint64 size = read32(data, offset);
    int header = 8;
    if (size == 1) {
        if (limit - offset < 16)
            return std::nullopt;
        size = qint64(qFromBigEndian<quint64>(data.constData() + offset + 8));
        header = 16;
    } else if (size == 0) {
        size = limit - offset; // to the end of its parent
    }
    if (size < header || size > limit - offset)
        return std::nullopt;
    return Box {data.mid(offset + 4, 4), offset + header, offset + int(size)};
}

// The first child of the given type within [begin, end).
std::optional<Box> child(const QByteArray& data, int begin, int end, const char* type)
{
    for (int offset = begin; offset < end;) {
        const std::optional<Box> box = boxAt(data, offset, end);
        if (!box)
            return std::nullopt;
        if (box->type == type)
            return box;
        offset = box->end;
    }
    return std::nullopt;
}

std::optional<Box> path(const QByteArray& data, Box box, const QList<const char*>& types)
{
    for (const char* type : types) {
        const std::optional<Box> next = child(data, box.payload, box.end, type);
        if (!next)
            return std::nullopt;
        box = *next;
    }
    return box;
}

QString hexByte(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// avc1 sample entry: 8 bytes of sample entry, 70 of visual sample entry,
// then its boxes; the avcC box starts with the version, the profile, the
// constraint flags and the level.
QString avcCodec(const QByteArray& data, const Box& entry)
{
    const int boxes = entry.payload + 78;
    const std::optional<Box> avcC = child(data, boxes, entry.end, "avcC");
    if (!avcC || avcC->end - avcC->payload < 4)
        return QString();
    const auto byte = [&](int i) { return uchar(data.at(avcC->payload + i)); };
    return QStringLiteral("avc1.") + hexByte(byte(1)) + hexByte(byte(2)) + hexByte(byte(3));
}

// av01 sample entry: 8 bytes of sample entry, 70 of visual sample entry,
// then its boxes; the av1C box starts with a marker and version byte, then
// the profile (3 bits) and level (5 bits), then the tier and the bit depth
// flags. The name is "av01.<profile>.<level><M or H>.<bit depth>".
QString av1Codec(const QByteArray& data, const Box& entry)
{
    const int boxes = entry.payload + 78;
    const std::optional<Box> av1C = child(data, boxes, entry.end, "av1C");
    if (!av1C || av1C->end - av1C->payload < 4 || uchar(data.at(av1C->payload)) != 0x81)
        return QString();
    const int profile = uchar(data.at(av1C->payload + 1)) >> 5;
    if (profile > 2)
        return QString(); // reserved
    const int level = uchar(data.at(av1C->payload + 1)) & 0x1f;
    const int flags = uchar(data.at(av1C->payload + 2));
    const bool highTier = flags & 0x80;
    const bool highBitDepth = flags & 0x40;
    const bool twelveBit = flags & 0x20;
    const int bitDepth =
        profile == 2 && highBitDepth ? (twelveBit ? 12 : 10) : (highBitDepth ? 10 : 8);
    return QStringLiteral("av01.%1.%2%3.%4")
        .arg(profile)
        .arg(level, 2, 10, QLatin1Char('0'))
        .arg(highTier ? QLatin1Char('H') : QLatin1Char('M'))
        .arg(bitDepth, 2, 10, QLatin1Char('0'));
}

// An MPEG-4 descriptor: tag, a length of one to four 7-bit bytes, payload.
struct Descriptor
{
    int tag;
    int payload;
    int end;
};

std::optional<Descriptor> descriptorAt(const QByteArray& data, int offset, int limit)
{
    if (offset >= limit)
        return std::nullopt;
    const int tag = uchar(data.at(offset));
    int length = 0;
    int position = offset + 1;
    for (int i = 0; i < 4; ++i) {
        if (position >= limit)
            return std::nullopt;
        const uchar byte = uchar(data.at(position++));
        length = (length << 7) | (byte & 0x7f);
        if (!(byte & 0x80))
            break;
    }
    if (length > limit - position)
        return std::nullopt;
    return Descriptor {tag, position, position + length};
}

// mp4a sample entry: 28 bytes (version 0; QuickTime versions 1 and 2 add 16
// and 36), then the esds box: version and flags, an ES descriptor (tag 3)
// holding the decoder configuration (tag 4: object type first) and, for AAC,
// the decoder-specific information (tag 5) whose first five bits are the
// audio object type.
QString mp4aCodec(const QByteArray& data, const Box& entry)
{
    if (entry.end - entry.payload < 28)
        return QString();
    const int version = qFromBigEndian<quint16>(data.constData() + entry.payload + 8);
    const int extra = version == 1 ? 16 : version == 2 ? 36 : 0;
    const std::optional<Box> esds = child(data, entry.payload + 28 + extra, entry.end, "esds");
    if (!esds)
        return QString();
    const std::optional<Descriptor> es = descriptorAt(data, esds->payload + 4, esds->end);
    if (!es || es->tag != 3 || es->end - es->payload < 3)
        return QString();
    const int flags = uchar(data.at(es->payload + 2));
    int offset = es->payload + 3;
    if (flags & 0x80)
        offset += 2; // depends on another stream
    if (flags & 0x40) {
        if (offset >= es->end)
            return QString();
        offset += 1 + uchar(data.at(offset)); // an address
    }
    if (flags & 0x20)
        offset += 2; // an OCR stream
    const std::optional<Descriptor> config = descriptorAt(data, offset, es->end);
    if (!config || config->tag != 4 || config->end - config->payload < 13)
        return QString();
    const int objectType = uchar(data.at(config->payload));
    const QString codec = QStringLiteral("mp4a.") + hexByte(objectType);
    if (objectType != 0x40)
        return codec;
    const std::optional<Descriptor> specific =
        descriptorAt(data, config->payload + 13, config->end);
    if (!specific || specific->tag != 5 || specific->end == specific->payload)
        return codec;
    return codec + QLatin1Char('.') + QString::number(uchar(data.at(specific->payload)) >> 3);
}

QString trackCodec(const QByteArray& data, const Box& track)
{
    const std::optional<Box> stsd = path(data, track, {"mdia", "minf", "stbl", "stsd"});
    // Version and flags, the entry count, then the first entry.
    if (!stsd || stsd->end - stsd->payload < 8 || read32(data, stsd->payload + 4) < 1)
        return QString();
    const std::optional<Box> entry = boxAt(data, stsd->payload + 8, stsd->end);
    if (!entry)
        return QString();
    if (entry->type == "avc1")
        return avcCodec(data, *entry);
    if (entry->type == "mp4a")
        return mp4aCodec(data, *entry);
    if (entry->type == "av01")
        return av1Codec(data, *entry);
    return QString();
}
} // namespace

QString mp4CodecsOfMoov(const QByteArray& moov)
{
    const std::optional<Box> root = boxAt(moov, 0, moov.size());
    if (!root || root->type != "moov")
        return QString();
    QStringList codecs;
    for (int offset = root->payload; offset < root->end;) {
        const std::optional<Box> box = boxAt(moov, offset, root->end);
        if (!box)
            return QString();
        if (box->type == "trak") {
            const QString codec = trackCodec(moov, *box);
            if (codec.isEmpty())
                return QString();
            codecs << codec;
        }
        offset = box->end;
    }
    return codecs.join(QStringLiteral(", "));
}

QString readMp4Codecs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const qint64 fileSize = file.size();
    for (qint64 offset = 0; fileSize - offset >= 8;) {
        if (!file.seek(offset))
            return QString();
        const QByteArray header = file.read(16);
        if (header.size() < 8)
            return QString();
        qint64 size = read32(header, 0);
        if (size == 1 && header.size() == 16)
            size = qint64(qFromBigEndian<quint64>(header.constData() + 8));
        else if (size == 0)
            size = fileSize - offset;
        if (size < 8 || size > fileSize - offset)
            return QString();
        if (header.mid(4, 4) == "moov") {
            if (size > MaxMoovSize || !file.seek(offset))
                return QString();
            const QByteArray moov = file.read(size);
            return moov.size() == size ? mp4CodecsOfMoov(moov) : QString();
        }
        offset += size;
    }
    return QString();
}
