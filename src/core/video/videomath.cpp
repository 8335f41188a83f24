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

Orientation displayOrientation(const std::array<qint32, 9>& matrix)
{
    // The counter-clockwise angle of the matrix's first column, as FFmpeg
    // reads it, made clockwise and brought into [0, 360).
    const double fixedOne = 65536.0;
    const double columnScale = std::hypot(matrix[0] / fixedOne, matrix[3] / fixedOne);
    const double rowScale = std::hypot(matrix[1] / fixedOne, matrix[4] / fixedOne);
    if (columnScale == 0 || rowScale == 0)
        return {};
    const double counterClockwise =
        -std::atan2(matrix[1] / fixedOne / rowScale, matrix[0] / fixedOne / columnScale) * 180 /
        M_PI;
    double theta = -std::round(counterClockwise);
    theta -= 360 * std::floor(theta / 360 + 0.9 / 360);
    const auto near = [theta](double degrees) { return std::fabs(theta - degrees) < 1.0; };
    // Mirrored, then turned: a transpose is a mirror turned by 270, its
    // opposite a mirror turned by 90, an upside-down mirror a mirror turned
    // by 180.
    if (near(90))
        return matrix[3] > 0 ? Orientation {270, true} : Orientation {90, false};
    if (near(270))
        return matrix[3] < 0 ? Orientation {90, true} : Orientation {270, false};
    if (near(180)) {
        const bool horizontal = matrix[0] < 0;
        const bool vertical = matrix[4] < 0;
        if (horizontal && vertical)
            return {180, false};
        return {vertical ? 180 : 0, horizontal != vertical};
    }
    if (std::fabs(theta) < 1.0)
        return matrix[4] < 0 ? Orientation {180, true} : Orientation {};
    return {clockwiseRotation(counterClockwise), false};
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
