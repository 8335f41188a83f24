// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/videomath.h"

#include <QString>

#include <cmath>

namespace VideoMath {
void correctTimeBase(int& numerator, int& denominator)
{
    if (numerator > 1000 && denominator == 1)
        denominator = 1000;
}

bool needsFourBytePixels(int width)
{
    return width % 4 != 0;
}

int clockwiseRotation(double counterClockwiseDegrees)
{
    if (!std::isfinite(counterClockwiseDegrees))
        return 0;
    const long quarters = std::lround(-counterClockwiseDegrees / 90.0);
    return static_cast<int>(((quarters % 4) + 4) % 4) * 90;
}

QSize displaySize(const QSize& stored, int sampleAspectNum, int sampleAspectDen, int rotation)
{
    int width = stored.width();
    if (sampleAspectNum > 0 && sampleAspectDen > 0 && sampleAspectNum != sampleAspectDen) {
        const qint64 widened =
            (qint64(width) * sampleAspectNum * 2 + sampleAspectDen) / (qint64(sampleAspectDen) * 2);
        // A ratio that would make the picture vanish or explode is a damaged
        // file's, not a real one.
        if (widened >= 1 && widened <= qint64(stored.width()) * 16)
            width = static_cast<int>(widened);
    }
    const QSize upright(width, stored.height());
    return rotation == 90 || rotation == 270 ? upright.transposed() : upright;
}

QTime displayDuration(qint64 microseconds)
{
    const int hundredths = static_cast<int>((microseconds % 1000000) / 10000);
    return QTime(0, 0).addSecs(static_cast<int>(microseconds / 1000000)).addMSecs(hundredths);
}

QString durationText(const QTime& duration)
{
    return duration.toString(QStringLiteral("hh:mm:ss.")) +
        QStringLiteral("%1").arg(duration.msec(), 2, 10, QLatin1Char('0'));
}
} // namespace VideoMath
