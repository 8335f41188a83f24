// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

// The picture scaled (smoothly, ignoring its shape) to the size, in grey
// (luma of Rec. 601), 8 bits a pixel.
QImage greyThumbnail(const QImage& picture, const QSize& size);

// The mean structural similarity (SSIM, Wang et al. 2004) of two grey
// pictures of one size: 7×7 square windows at every position, the sample
// variances, K1 = 0.01, K2 = 0.03, L = 255. 1 for identical pictures; -2 when
// the pictures differ in size or are smaller than a window.
double structuralSimilarity(const QImage& first, const QImage& second);
