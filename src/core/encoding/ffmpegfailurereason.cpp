// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/ffmpegfailurereason.h"

#include <QRegularExpression>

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
