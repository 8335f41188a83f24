// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>
#include <QVector>

// The rules behind the output size controls: the standard heights offered,
// which of them shows a stored target size, the size the width and height
// boxes show, and where the thumbnails of the frame ribbon are taken.
namespace OutputSize {
// One standard height between "Original" and "Custom".
struct Preset
{
    QString icon;
    // %1 is the width that keeps the source's aspect ratio.
    QString text;
    int height;
};

// In the order the size list shows them.
const QVector<Preset>& standardPresets();

// The width at the height that keeps the source's aspect ratio (multiply
// first, truncate), as the preset texts show it.
int widthForHeight(int height, const QSize& source);
int heightForWidth(int width, const QSize& source);

// The preset's text filled in for the source.
QString presetText(const Preset& preset, const QSize& source);

// How a stored target size is shown.
struct Choice
{
    enum Kind { Original, Standard, Custom };
    Kind kind;
    // The standard height, for Standard.
    int height;
};

// A target equal to the source (or without a size) is the original; one whose
// height is a standard height and whose width is within a pixel of the width
// the source has at that height is that preset (widths rounded by hand or by
// another program are off by one); anything else is custom.
Choice chooseForTarget(const QSize& target, const QSize& source);

// What the width and height boxes show for a packed size: the unpacked size,
// with keepRatio fitted around the source's aspect ratio.
QSize shownSize(const QSize& packed, const QSize& source, bool keepRatio);

// The ribbon's thumbnails, taken at duration * k / (count - 1) for
// k = 0..count - 1: from the start to the end, as the slider beside them
// runs, so that the first and the last lie at the slider's ends.
constexpr int RIBBON_FRAMES = 11;
// Where the ribbon's next thumbnail is taken when it holds framesHeld, or -1
// once it is full.
qint64 nextRibbonPosition(qint64 duration, int framesHeld);
} // namespace OutputSize
