// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagesimilarity.h"

#include <vector>

// Stretches the picture to exactly the given size, ignoring its aspect ratio, then stores each
// pixel's weighted luma; pure red (255,0,0) becomes 76.
QImage greyThumbnail(const QImage& picture, const QSize& size)
{
    // Converting to RGB32 first lets each scan line be read as QRgb values.
    const QImage scaled = picture.convertToFormat(QImage::Format_RGB32)
                              .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage grey(size, QImage::Format_Grayscale8);
    for (int y = 0; y < size.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
        uchar* out = grey.scanLine(y);
        for (int x = 0; x < size.width(); ++x)
            out[x] = static_cast<uchar>(qBound(
                0, qRound(0.299 * qRed(in[x]) + 0.587 * qGreen(in[x]) + 0.114 * qBlue(in[x])),
                255));
    }
    return grey;
}

// Returns the mean SSIM of the grey values over every 7×7 window at every offset; -2 signals
// different sizes or an image smaller than a window, and is outside SSIM's range of -1 to 1.
double structuralSimilarity(const QImage& first, const QImage& second)
{
    const int window = 7;
    if (first.size() != second.size() || first.width() < window || first.height() < window)
        return -2;
    const QImage a = first.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = second.convertToFormat(QImage::Format_Grayscale8);
    const int width = a.width();
    const int height = a.height();
    // The grey pixels are copied row by row into doubles, so the window sums need no image access.
    std::vector<double> x(size_t(width) * height);
    std::vector<double> y(x.size());
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            x[size_t(row) * width + column] = a.constScanLine(row)[column];
            y[size_t(row) * width + column] = b.constScanLine(row)[column];
        }
    }
    // These constants keep the ratio stable on flat, dark windows: c1 is 2.55² = 6.5025, and c2 is
    // 7.65² = 58.5225.
    const double c1 = (0.01 * 255) * (0.01 * 255);
    const double c2 = (0.03 * 255) * (0.03 * 255);
    const double n = window * window;
    double total = 0;
    int windows = 0;
    // The number of windows is (height−6)·(width−6); an 8×8 image has 4.
    for (int top = 0; top + window <= height; ++top) {
        for (int left = 0; left + window <= width; ++left) {
            double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
            for (int row = top; row < top + window; ++row) {
                for (int column = left; column < left + window; ++column) {
                    const double vx = x[size_t(row) * width + column];
                    const double vy = y[size_t(row) * width + column];
                    sx += vx;
                    sy += vy;
                    sxx += vx * vx;
                    syy += vy * vy;
                    sxy += vx * vy;
                }
            }
            const double mx = sx / n;
            const double my = sy / n;
            // Sample (unbiased) variances and covariance.
            const double vx = (sxx - n * mx * mx) / (n - 1);
            const double vy = (syy - n * my * my) / (n - 1);
            const double cxy = (sxy - n * mx * my) / (n - 1);
            // When the two windows are identical, numerator and denominator are equal, so the
            // window scores exactly 1.
            total +=
                ((2 * mx * my + c1) * (2 * cxy + c2)) / ((mx * mx + my * my + c1) * (vx + vy + c2));
            ++windows;
        }
    }
    // The size check above guarantees at least one window, so the division is never by zero.
    return total / windows;
}
