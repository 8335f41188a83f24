// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/filefingerprint.h"

#include <QCryptographicHash>
#include <QFile>

namespace {
// Bytes read from each end of the file: one mebibyte.
const qint64 EndBytes = 1024 * 1024;
} // namespace

QString fileFingerprint(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const qint64 size = file.size();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // The size goes into the hash as well as into the result's prefix, so files of different sizes
    // never share a fingerprint.
    hash.addData(QByteArray::number(size));
    const QByteArray head = file.read(EndBytes);
    // A short read gives an empty result instead of a partial fingerprint; a 100-byte file must
    // yield exactly 100 bytes.
    if (head.size() != qMin(size, EndBytes))
        return QString();
    hash.addData(head);
    // A small file is all head; its tail would only repeat it.
    if (size > EndBytes) {
        // Starting no earlier than EndBytes keeps head and tail apart: a 1.5 MiB file hashes its
        // last 0.5 MiB.
        const qint64 tailStart = qMax(EndBytes, size - EndBytes);
        if (!file.seek(tailStart))
            return QString();
        const QByteArray tail = file.read(size - tailStart);
        if (tail.size() != size - tailStart)
            return QString();
        hash.addData(tail);
    }
    // The result has the form "size:sha1hex".
    return QString::number(size) + QLatin1Char(':') + QString::fromLatin1(hash.result().toHex());
}
