// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "filetree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

QStringList filesUnder(const QString& folder)
{
    QStringList files;
    // QDir::Hidden adds dot files; folders themselves are not listed, so an empty folder leaves no
    // entry.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    // Sorting makes two listings comparable whatever order the iterator walks in.
    files.sort();
    return files;
}

QByteArray fileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
