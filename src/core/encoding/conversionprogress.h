// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>
#include <QtGlobal>

// The last progress report of one format being encoded; a total of 0 means
// the encoder cannot tell its length.
struct FormatProgress
{
    qint64 current = 0;
    qint64 total = 0;
};

// The progress of a whole pass: done out of weight, 100 for each format
// being encoded, and the seconds left, -1 while that cannot be told.
struct OverallProgress
{
    qint64 done = 0;
    qint64 weight = 0;
    qint64 secondsLeft = -1;
};

// A format's share done in percent, 0 to 100; -1 when its length is unknown.
int percentDone(const FormatProgress& format);

// Every format weighs 100 and has done current * 100 / total of it; the time
// left assumes the rest goes at the pace seen so far:
// elapsed * (weight - done) / done.
OverallProgress overallProgress(const QVector<FormatProgress>& formats, qint64 elapsedSeconds);

// The progress of a batch of videos converted one after another, each video
// weighing its duration in milliseconds (one of unknown duration, 0 or less,
// weighs as the mean of the others): the videos before `current` done, the
// current one as far as its pass is. done and weight are scaled to 1000;
// the time left assumes the rest goes at the pace seen since the batch began.
OverallProgress batchProgress(const QVector<qint64>& durations, int current,
                              const OverallProgress& pass, qint64 elapsedSeconds);

// The time left as hours, minutes and seconds ("00:00:20"); empty from a day
// on, or when it cannot be told (negative).
QString timeLeftText(qint64 seconds);

Q_DECLARE_METATYPE(FormatProgress)
Q_DECLARE_METATYPE(OverallProgress)
