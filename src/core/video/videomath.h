// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QTime>
#include <QtGlobal>

#include <array>

// The arithmetic of the video reader, kept apart from the decoding so that it
// can be checked on its own.
namespace VideoMath {
// Some files declare a decoder time base of N/1 with N above 1000 where N/1000
// is meant; any other time base is left as it is.
void correctTimeBase(int& numerator, int& denominator);

// QImage rows start on 4-byte boundaries, so 24-bit pixels fill a row without
// padding only when the width is a multiple of 4; other widths take 32 bits.
bool needsFourBytePixels(int width);

// A display matrix's rotation (counter-clockwise degrees, as FFmpeg reads it)
// as the clockwise quarter turn that makes the picture upright: 0, 90, 180 or
// 270. Angles between quarter turns go to the nearest one.
int clockwiseRotation(double counterClockwiseDegrees);

// How a stored picture is made upright: mirrored left to right when asked,
// then turned clockwise by the rotation (0, 90, 180 or 270).
struct Orientation
{
    int rotation = 0;
    bool mirrored = false;
    bool operator==(const Orientation& other) const
    {
        return rotation == other.rotation && mirrored == other.mirrored;
    }
};

// The orientation of a display matrix (nine 16.16 and 2.30 fixed-point
// numbers, row by row, as FFmpeg keeps it), read by the rules ffmpeg's own
// conversion follows, so that thumbnails and posters show the picture as the
// converted video does: a front camera's mirror is a mirror, not a half turn.
Orientation displayOrientation(const std::array<qint32, 9>& matrix);

// The size the picture is meant to be seen at: the stored size with
// non-square pixels (sample aspect ratio num:den) widened or narrowed to
// square ones, keeping the height, then turned by the rotation. An unknown
// ratio (a side of 0 or below) stands for square pixels.
QSize displaySize(const QSize& stored, int sampleAspectNum, int sampleAspectDen, int rotation);

// A duration in microseconds as a time of day for the "hh:mm:ss.z" display:
// the whole seconds, plus the hundredths of a second carried in the
// milliseconds field (so that "z" prints them).
QTime displayDuration(qint64 microseconds);

// The hundredths of the duration time above, as the two digits a reader expects
// after the point ("00:00:10.05").
QString durationText(const QTime& duration);
} // namespace VideoMath
