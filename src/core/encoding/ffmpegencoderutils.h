// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Distance of the watermark's top-right corner from the right and top edges
// of the picture.
extern const QSize WatermarkDefaultOffset;
// When the picture is padded, the offset grows by the padding and is rounded
// up to a multiple of this.
extern const QSize WatermarkOffsetAligment;

// "TargetSize", or "SourceSize" when a side of the target is below 1.
QSize resolveTargetSize(const QVariantMap& parameters);

// The value for the "VideoQuality" of the parameters: one for low (any
// value below 0), normal (0 or none) and high (any value above 0).
int qualityStep(const QVariantMap& parameters, int low, int normal, int high);

// Each odd side made one smaller: H.264 in 4:2:0 needs even sizes.
QSize evenSize(const QSize& size);

// The low-resolution MP4's picture size: the resolved target size, made
// smaller to fit 640 x 480 keeping its shape, and made even.
QSize lowMpeg4Size(const QVariantMap& parameters);

// Whether the resize method changes the picture made of the source at the
// target size: not when the source is not resized, nor when the target has
// exactly the source's shape (nothing to pad or crop).
bool resizeMethodMatters(const QSize& source, const QSize& target);

// Sets the "ResizeMethod" to "KeepRatio" where the method changes no output
// of the source ("SourceSize") at the target size, as the window does for
// the source's size and the standard sizes: outputs that are the same files
// then have the same parameters, and the cache finds them whichever method
// was asked for.
void settleResizeMethod(QVariantMap& parameters);

// Appends "-vf" and the filter chain that deinterlaces interlaced pictures,
// maps an HDR "SourceTransfer" to SDR BT.709 (and tags the output so),
// scales the source to the wanted size (made an output size for the
// "VideoFormat", see outputSize) by the "ResizeMethod" of the parameters,
// makes the pixels square and draws the "WatermarkFile" on it; then "-af"
// and the sound's filter, which keeps its time stamps going forward.
// "SourceSize" is the source's display size (square pixels, upright).
void applyFilters(const QVariantMap& parameters, QStringList& arguments, QSize wanted);
// The same for the resolved target size.
void applyFilters(const QVariantMap& parameters, QStringList& arguments);

// The arguments that ask the encoder of an argument list for a number of
// threads. SVT-AV1 leaves ffmpeg's thread count aside: it takes a count of
// logical processors among its own parameters.
QStringList threadArguments(const QStringList& arguments, int threads);

// The smallest picture the encoder of the format (by its extension, the
// "VideoFormat") makes and its players show.
QSize smallestOutputSize(const QString& extension);
// The size a format makes of the wanted size: grown at its aspect ratio
// until neither side is below the smallest, then made even (4:2:0 pictures
// have no odd sides), within 1 % of the wanted aspect ratio: where a side
// made even would stray further (7x5 as 6x4), the nearest larger even size
// that keeps it (14x10); empty for an empty wanted size.
QSize outputSize(const QSize& wanted, const QSize& smallest);
// Why a source of this size, wanted at that size, cannot be made in the
// format (by its extension): grown to the format's smallest it would be too
// large or nothing; an empty text when it can.
QString outputSizeProblem(const QSize& source, const QSize& wanted, const QString& extension);
