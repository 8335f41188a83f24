// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// The picture the encoders lay over the video for a watermark text: dark grey
// text centred on white, in a picture whose sides are multiples of
// WatermarkSizeAligment so that the filter chain can place it on the
// encoders' block grid.
extern const QSize WatermarkSizeAligment;

QImage renderWatermark(const QString& text);
// The picture as the PNG file the encoders read.
QByteArray watermarkPng(const QString& text);
