// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/ffmpegoutputparser.h"

#include <QRegularExpression>
#include <QTime>

namespace {
const QRegularExpression& durationPattern()
{
    // Takes the text between "Duration: " and the next comma, e.g. "00:01:02.50" from "Duration:
    // 00:01:02.50, start: 0.000000".
    static const QRegularExpression pattern(QStringLiteral("Duration: (\\S+),"));
    return pattern;
}

const QRegularExpression& timePattern()
{
    // Takes the time text up to the whitespace that follows it, e.g. "00:00:05.12" from
    // "time=00:00:05.12 bitrate=...".
    static const QRegularExpression pattern(QStringLiteral("time=(\\S+)\\s"));
    return pattern;
}

const QRegularExpression& segmentEnd()
{
    // A lone "\n" splits nothing, so lines ended by newlines stay joined until the next "\r"; the
    // patterns still find their fields inside that text.
    static const QRegularExpression pattern(QStringLiteral("\\r\\n?"));
    return pattern;
}
} // namespace

int parseTime(const QString& text)
{
    const QTime time = QTime::fromString(text, QStringLiteral("hh:mm:ss.z"));
    return time.isValid() ? time.msecsSinceStartOfDay() : 0;
}

QVector<FFmpegOutputParser::Progress> FFmpegOutputParser::feed(const QString& text)
{
    m_pending += text;
    // The last piece has no line end yet and is never parsed here.
    const QStringList segments = m_pending.split(segmentEnd());
    QVector<Progress> reports;
    for (int i = 0; i < segments.size() - 1; ++i) {
        const QString& segment = segments.at(i);
        const QRegularExpressionMatch duration = durationPattern().match(segment);
        if (duration.hasMatch()) {
            // A segment holding a duration is not searched for a time.
            m_duration = parseTime(duration.captured(1)) / 1000;
            continue;
        }
        const QRegularExpressionMatch time = timePattern().match(segment);
        if (!time.hasMatch())
            continue;
        const int seconds = parseTime(time.captured(1)) / 1000;
        // Only a greater whole second is reported: 5.12 s and then 5.80 s give one report of 5,
        // and "N/A" (parsed as 0) gives none.
        if (seconds > m_lastTime) {
            m_lastTime = seconds;
            reports.append({seconds, m_duration});
        }
    }
    // split always yields at least one piece, so last() exists even for empty input.
    m_pending = segments.last();
    return reports;
}
