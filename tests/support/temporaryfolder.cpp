// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "temporaryfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// QTemporaryDir makes a new folder, replacing XXXXXX with random characters, and removes it with
// its content when the object ends.
TemporaryFolder::TemporaryFolder()
    : m_dir(QDir::tempPath() + QStringLiteral("/tovalumen-test-XXXXXX"))
{ }

QString TemporaryFolder::writeFile(const QString& name, const QByteArray& content) const
{
    const QString path = filePath(name);
    // The result of mkpath() is not checked; a missing folder shows up as a failed open() below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(content) != content.size())
        return QString();
    return path;
}

QByteArray TemporaryFolder::readFile(const QString& name) const
{
    QFile file(filePath(name));
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
