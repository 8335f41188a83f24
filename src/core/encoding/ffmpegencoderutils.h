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
// scales the source to the target size by the "ResizeMethod" of the
// parameters, makes the pixels square and draws the "WatermarkFile" on it.
// "SourceSize" is the source's display size (square pixels, upright).
void applyFilters(const QVariantMap& parameters, QStringList& arguments, QSize target);
// The same for the resolved target size made even: 4:2:0 pictures have no
// odd sides.
void applyFilters(const QVariantMap& parameters, QStringList& arguments);

// The arguments that ask the encoder of an argument list for a number of
// threads. SVT-AV1 leaves ffmpeg's thread count aside: it takes a count of
// logical processors among its own parameters.
QStringList threadArguments(const QStringList& arguments, int threads);

// Why the encoders cannot make pictures of this size, or an empty text:
// Theora's decoders refuse pictures narrower than 18 pixels, and 4:2:0
// pictures need two pixels each way.
QString outputSizeProblem(const QSize& size);
