// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/ffmpegfailurereason.h"

#include <QRegularExpression>

#include <cerrno>
#include <cstring>

namespace {
const int MostLines = 6;
const int LastLines = 3;

bool tellsNothing(const QString& line, const QString& ownLine)
{
    // Status lines, the size summary and the closing words of a run.
    static const QRegularExpression noise(
        QStringLiteral("^(frame=|size=|video:|Conversion failed!|Exiting normally)"));
    return line.isEmpty() || line == ownLine || noise.match(line).hasMatch();
}

// ffmpeg prints the C library's English descriptions whatever the language
// of the desktop, so they are taken untranslated here too.
const QStringList& fileErrors()
{
    static const QStringList texts = [] {
        QStringList descriptions;
        for (const int code : {ENOSPC, EDQUOT, EFBIG, EACCES, EPERM, EROFS, ENOENT, ENOTDIR, EISDIR,
                               ENAMETOOLONG, EIO, EMFILE, ENFILE}) {
            if (const char* description = strerrordesc_np(code))
                descriptions << QString::fromLatin1(description);
        }
        return descriptions;
    }();
    return texts;
}
} // namespace

QStringList ffmpegFailureReason(const QString& log, const QString& ownLine)
{
    static const QRegularExpression lineEnd(QStringLiteral("[\r\n]"));
    QStringList lines;
    // The first line is the command line the runner started.
    for (const QString& line : log.split(lineEnd).mid(1)) {
        if (line.startsWith(QLatin1String("Press [q]")))
            lines.clear();
        else if (!tellsNothing(line.trimmed(), ownLine))
            lines << line.trimmed();
    }
    const bool encoded = log.contains(QLatin1String("\nPress [q]"));
    return encoded ? lines.mid(0, MostLines) : lines.mid(qMax(0, lines.size() - LastLines));
}

FFmpegFileError ffmpegFileError(const QString& log, const QString& output)
{
    static const QRegularExpression lineEnd(QStringLiteral("[\r\n]"));
    for (const QString& line : log.split(lineEnd)) {
        const QString trimmed = line.trimmed();
        for (const QString& reason : fileErrors()) {
            if (!trimmed.endsWith(QStringLiteral(": ") + reason))
                continue;
            const QString before = trimmed.left(trimmed.size() - reason.size() - 2);
            // ffmpeg repeats the paths it was given, which are absolute.
            int path = before.indexOf(QLatin1String(" /"));
            path = before.startsWith(QLatin1Char('/')) ? 0 : path < 0 ? -1 : path + 1;
            return {path < 0 ? output : before.mid(path), reason};
        }
    }
    return {};
}
