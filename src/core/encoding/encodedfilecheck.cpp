// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/encodedfilecheck.h"

#include "video/packetlength.h"
#include "video/videofile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
// The tolerance floor, in milliseconds, keeps short sources from being held to a fraction of a
// second.
const qint64 LeastTolerance = 1000;
// Of the source's length.
const qint64 TolerancePerCent = 2;

QString seconds(qint64 milliseconds)
{
    return QString::number(static_cast<double>(milliseconds) / 1000, 'f', 2);
}
} // namespace

bool lengthsAgree(qint64 encoded, qint64 source)
{
    // For a 120000 ms source, 2% is 2400, so 117600 or more passes. For a 20000 ms source, 2% is
    // only 400, so the floor applies and 19000 passes.
    const qint64 tolerance = std::max(LeastTolerance, source * TolerancePerCent / 100);
    return encoded >= source - tolerance;
}

QString checkEncodedFile(const QString& path, qint64 sourceLength)
{
    const QFileInfo file(path);
    // This is checked before the file is opened, so a missing file reads as empty rather than
    // unreadable.
    if (!file.exists() || file.size() == 0)
        return QCoreApplication::translate("ConversionPass", "The converted file '%1' is empty.")
            .arg(path);
    VideoFile video;
    QString error;
    if (!video.openFile(path, &error))
        return QCoreApplication::translate("ConversionPass",
                                           "The converted file '%1' cannot be read: %2")
            .arg(path, error);
    // Without a source length, only that the file opens is checked.
    if (sourceLength <= 0)
        return QString();
    const qint64 length = packetLength(path);
    if (!lengthsAgree(length, sourceLength))
        return QCoreApplication::translate("ConversionPass",
                                           "The converted file '%1' plays %2 s of the video's "
                                           "%3 s.")
            .arg(path, seconds(length), seconds(sourceLength));
    return QString();
}

QString partialFileName(const QString& path)
{
    const QFileInfo file(path);
    // For example, "/tmp/abc.webm" becomes "/tmp/.abc.webm". Staying in the same folder keeps the
    // later rename on one file system.
    return file.path() + QStringLiteral("/.") + file.fileName();
}

QString finishPartialFile(const QString& path)
{
    // std::rename returns 0 on success. Otherwise errno is read at once, before another call could
    // change it.
    if (std::rename(QFile::encodeName(partialFileName(path)).constData(),
                    QFile::encodeName(path).constData()) == 0)
        return QString();
    return QCoreApplication::translate("ConversionPass",
                                       "Failed to convert the video file: %1 ('%2').")
        .arg(QString::fromLocal8Bit(std::strerror(errno)), path);
}
