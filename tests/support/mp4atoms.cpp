// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp4atoms.h"

#include <QFile>
#include <QtEndian>

namespace Mp4Atoms {
namespace {
// Lists the atoms laid back to back from begin up to end. A header is a 32-bit big-endian size and
// a four-byte type; size 1 means a 64-bit size follows the type. A size below 8, zero included, or
// one running past end stops the walk, so the list holds only the atoms before it.
QVector<Atom> children(const QByteArray& data, qint64 begin, qint64 end)
{
    QVector<Atom> atoms;
    qint64 position = begin;
    while (end - position >= 8) {
        const uchar* header = reinterpret_cast<const uchar*>(data.constData()) + position;
        qint64 size = qFromBigEndian<quint32>(header);
        if (size == 1) {
            if (end - position < 16)
                break;
            size = qint64(qFromBigEndian<quint64>(header + 8));
        }
        // E.g. a header claiming 100 bytes with 40 left ends the list there.
        if (size < 8 || size > end - position)
            break;
        // Offset and size cover the whole atom, header included.
        atoms.append({data.mid(int(position) + 4, 4), position, size});
        position += size;
    }
    return atoms;
}

// 16 for an atom carrying the 64-bit size, else 8; its children begin right after.
qint64 headerSize(const QByteArray& data, const Atom& atom)
{
    return qFromBigEndian<quint32>(data.constData() + atom.offset) == 1 ? 16 : 8;
}

void collectOffsets(const QByteArray& data, const Atom& parent, QVector<quint64>& offsets)
{
    // Only these five types are descended into, so a table under any other atom is not found.
    static const QList<QByteArray> containers {"moov", "trak", "mdia", "minf", "stbl"};
    const qint64 begin = parent.offset + headerSize(data, parent);
    for (const Atom& child : children(data, begin, parent.offset + parent.size)) {
        if (containers.contains(child.type)) {
            collectOffsets(data, child, offsets);
        } else if (child.type == "stco" || child.type == "co64") {
            const uchar* table = reinterpret_cast<const uchar*>(data.constData()) + child.offset;
            // The table is a full box: size, type, then version and flags, so the entry count sits
            // at byte 12 and the entries start at byte 16, 4 bytes each in stco and 8 in co64.
            const quint32 count = qFromBigEndian<quint32>(table + 12);
            for (quint32 i = 0; i < count; ++i)
                offsets.append(child.type == "co64" ? qFromBigEndian<quint64>(table + 16 + 8 * i)
                                                    : qFromBigEndian<quint32>(table + 16 + 4 * i));
        }
    }
}

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray bigEndian64(quint64 value)
{
    QByteArray bytes(8, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}
} // namespace

QVector<Atom> topLevel(const QByteArray& file)
{
    return children(file, 0, file.size());
}

QVector<Atom> topLevelOfFile(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty list, as does a file whose first atom does not fit.
    return file.open(QIODevice::ReadOnly) ? topLevel(file.readAll()) : QVector<Atom>();
}

QList<QByteArray> topLevelTypes(const QString& path)
{
    QList<QByteArray> types;
    for (const Atom& atom : topLevelOfFile(path))
        types.append(atom.type);
    return types;
}

QVector<quint64> chunkOffsets(const QByteArray& file)
{
    QVector<quint64> offsets;
    for (const Atom& atom : topLevel(file)) {
        // Only top-level moov atoms are searched, in file order.
        if (atom.type == "moov")
            collectOffsets(file, atom, offsets);
    }
    return offsets;
}

QByteArray atom(const QByteArray& type, const QByteArray& payload)
{
    // The size counts the 8-byte header: a 4-byte payload gives size 12.
    return bigEndian32(quint32(8 + payload.size())) + type + payload;
}

QByteArray atom64(const QByteArray& type, const QByteArray& payload)
{
    // The size field holds 1, and the 64-bit size after the type counts the 16-byte header: a
    // 4-byte payload gives 20.
    return bigEndian32(1) + type + bigEndian64(quint64(16 + payload.size())) + payload;
}

QByteArray stco(const QVector<quint32>& offsets)
{
    // Version and flags are zero; the count is the number of entries.
    QByteArray payload = bigEndian32(0) + bigEndian32(quint32(offsets.size()));
    for (const quint32 offset : offsets)
        payload += bigEndian32(offset);
    return atom("stco", payload);
}

QByteArray co64(const QVector<quint64>& offsets)
{
    QByteArray payload = bigEndian32(0) + bigEndian32(quint32(offsets.size()));
    for (const quint64 offset : offsets)
        payload += bigEndian64(offset);
    return atom("co64", payload);
}

QByteArray moovWithTable(const QByteArray& table)
{
    // The mvhd holds 100 zero bytes; collectOffsets passes over it as a non-container.
    const QByteArray mvhd = atom("mvhd", QByteArray(100, '\0'));
    const QByteArray stbl = atom("stbl", table);
    // The nesting follows the path collectOffsets descends, so
    // chunkOffsets(moovWithTable(stco({40, 80}))) gives back 40 and 80.
    return atom("moov", mvhd + atom("trak", atom("mdia", atom("minf", stbl))));
}
} // namespace Mp4Atoms
