// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/conversionprogress.h"

#include <QTime>

#include <algorithm>

int percentDone(const FormatProgress& format)
{
    if (format.total <= 0)
        return -1;
    // The share is computed in whole percent and clamped, so a report past its total or a negative
    // one stays in range: 150 of 120 gives 125, shown as 100.
    return int(std::clamp<qint64>(format.current * 100 / format.total, 0, 100));
}

OverallProgress overallProgress(const QVector<FormatProgress>& formats, qint64 elapsedSeconds)
{
    OverallProgress overall;
    for (const FormatProgress& format : formats) {
        overall.weight += 100;
        // A format of unknown length still weighs 100 but adds nothing done. One format at 50%
        // beside an unknown one gives 50 out of 200.
        overall.done += std::max(percentDone(format), 0);
    }
    // No estimate is made until something is done, which also avoids dividing by zero. After 30 s
    // at 50 of 200, the estimate is 30 * 150 / 50 = 90 s.
    if (overall.done > 0)
        overall.secondsLeft = elapsedSeconds * (overall.weight - overall.done) / overall.done;
    return overall;
}

OverallProgress batchProgress(const QVector<qint64>& durations, int current,
                              const OverallProgress& pass, qint64 elapsedSeconds)
{
    qint64 known = 0;
    int knownCount = 0;
    for (const qint64 duration : durations) {
        if (duration > 0) {
            known += duration;
            ++knownCount;
        }
    }
    // When no duration is known, every video weighs 1, so the batch advances by count.
    const qint64 unknownWeight = knownCount > 0 ? known / knownCount : 1;
    double total = 0;
    double done = 0;
    for (int i = 0; i < durations.size(); ++i) {
        const double weight = durations.at(i) > 0 ? durations.at(i) : unknownWeight;
        total += weight;
        // A current pass of weight 0, with every format cached, adds nothing for its video.
        if (i < current)
            done += weight;
        else if (i == current && pass.weight > 0)
            done += weight * pass.done / pass.weight;
    }
    OverallProgress batch;
    if (total <= 0)
        return batch;
    batch.weight = 1000;
    // For durations 60000, 0 and 30000, the unknown one weighs 45000 and the total is 135000. With
    // current 1 and its pass at 100 of 200, done is 82500, which scales to 611.
    batch.done = std::clamp<qint64>(qint64(done * 1000 / total), 0, 1000);
    if (done > 0)
        batch.secondsLeft = qint64(elapsedSeconds * (total - done) / done);
    return batch;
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
