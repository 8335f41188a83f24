// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/localfilemanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool LocalFileManager::isCanceled()
{
    if (m_canceled)
        m_error = tr("Cancelled");
    return m_canceled;
}

FileManager::Presence LocalFileManager::presence(const QString& path)
{
    return QFileInfo(path).isFile() ? Presence::Present : Presence::Absent;
}

bool LocalFileManager::mkpath(const QString& path)
{
    if (isCanceled())
        return false;
    if (QDir().mkpath(path))
        return true;
    m_error = tr("Failed to create the directory '%1'").arg(path);
    return false;
}

bool LocalFileManager::putfile(const QString& path, const QByteArray& data)
{
    if (isCanceled())
        return false;
    QSaveFile file(path);
    // Unbuffered: QSaveFile::commit() does not notice a failure of the final
    // flush of a buffered file and would put a truncated file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_error = tr("Failed to create the file '%1': %2").arg(path, file.errorString());
        return false;
    }
    if (file.write(data) != data.size() || !file.commit()) {
        m_error = tr("Error writing to the file '%1'").arg(path);
        return false;
    }
    return true;
}

bool LocalFileManager::putfile(const QString& path, const QString& localFile)
{
    // A missing source must not cost the file already published at `path`.
    QFile source(localFile);
    if (!source.open(QIODevice::ReadOnly)) {
        m_error = source.exists()
            ? tr("Failed to read the file '%1': %2").arg(localFile, source.errorString())
            : tr("The file '%1' does not exist.").arg(localFile);
        return false;
    }
    QSaveFile target(path);
    // Unbuffered for the same reason; the pieces are large.
    bool written = target.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    // Checked between pieces, so that a cancel need not wait for a big video.
    while (written && !source.atEnd() && !m_canceled) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty())
            break;
        written = target.write(chunk) == chunk.size();
    }
    if (isCanceled())
        return false;
    if (!written || !source.atEnd() || !target.commit()) {
        m_error = tr("Error writing to the file '%1'").arg(path);
        return false;
    }
    return true;
}
