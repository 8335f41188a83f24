// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/conversionprogress.h"

#include <QTime>

#include <algorithm>

int percentDone(const FormatProgress& format)
{
    if (format.total <= 0)
        return -1;
    return int(std::clamp<qint64>(format.current * 100 / format.total, 0, 100));
}

OverallProgress overallProgress(const QVector<FormatProgress>& formats, qint64 elapsedSeconds)
{
    OverallProgress overall;
    for (const FormatProgress& format : formats) {
        overall.weight += 100;
        overall.done += std::max(percentDone(format), 0);
    }
    if (overall.done > 0)
        overall.secondsLeft = elapsedSeconds * (overall.weight - overall.done) / overall.done;
    return overall;
}

QString timeLeftText(qint64 seconds)
{
    if (seconds < 0)
        return QString();
    // A time of a day or more is no time of day, and QTime prints it as "".
    const QTime time(int(qMin<qint64>(seconds / 3600, 24)), int(seconds / 60 % 60),
                     int(seconds % 60));
    return time.toString();
}
