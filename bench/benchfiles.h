// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "temporaryfolder.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QString>

// A file of `size` bytes (a multiple of a mebibyte) in the folder, made of
// random bytes that no transport can compress, the same in every run; empty
// when it cannot be written.
inline QString randomFile(const TemporaryFolder& folder, qint64 size)
{
    const QString path = folder.filePath(QStringLiteral("upload.bin"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QByteArray block(1 << 20, Qt::Uninitialized);
    QRandomGenerator generator(42);
    for (qint64 written = 0; written < size; written += block.size()) {
        generator.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        if (file.write(block) != block.size())
            return QString();
    }
    return path;
}
