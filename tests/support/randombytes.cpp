// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "randombytes.h"

#include <QRandomGenerator>

// Each byte is drawn uniformly from 0 to 255 by a generator seeded with seed, so equal size and
// seed give equal bytes.
QByteArray randomBytes(qint64 size, quint32 seed)
{
    QByteArray bytes(static_cast<int>(size), Qt::Uninitialized);
    QRandomGenerator generator(seed);
    for (char& byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}
