// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/outputsize.h"

#include "encoding/videoencoderparameters.h"

#include <cstdlib>

namespace OutputSize {
const QVector<Preset>& standardPresets()
{
    // Built once and kept in ascending height; each text's %1 is filled in by presetText with the
    // width that fits the source.
    static const QVector<Preset> presets {
        {QStringLiteral(":/size-low_24x16.png"), QStringLiteral("240p (%1x240)"), 240},
        {QStringLiteral(":/size-low_24x16.png"), QStringLiteral("360p (%1x360)"), 360},
        {QStringLiteral(":/size-sd_24x16.png"), QStringLiteral("480p (%1x480)"), 480},
        {QStringLiteral(":/size-hd_24x16.png"), QStringLiteral("720p (%1x720)"), 720},
        {QStringLiteral(":/size-fhd_24x16.png"), QStringLiteral("1080p (%1x1080)"), 1080},
        {QStringLiteral(":/size-qhd_24x16.png"), QStringLiteral("QHD (%1x1440)"), 1440},
        {QStringLiteral(":/size-4k_24x16.png"), QStringLiteral("4K UHD (%1x2160)"), 2160},
    };
    return presets;
}

int widthForHeight(int height, const QSize& source)
{
    if (source.height() <= 0)
        return 0;
    // Keeps the source's ratio and truncates. The product is taken in 64 bits so it cannot
    // overflow: 360 for a 1920x1080 source gives 360 * 1920 / 1080 = 640.
    return static_cast<int>(qint64(height) * source.width() / source.height());
}

int heightForWidth(int width, const QSize& source)
{
    if (source.width() <= 0)
        return 0;
    // Same as widthForHeight with the axes swapped: 640 for 1920x1080 gives 360. A source of width
    // zero gives 0.
    return static_cast<int>(qint64(width) * source.height() / source.width());
}

QString presetText(const Preset& preset, const QSize& source)
{
    return preset.text.arg(widthForHeight(preset.height, source));
}

Choice chooseForTarget(const QSize& target, const QSize& source)
{
    // An empty or negative target, or one equal to the source, means no scaling.
    if (target.width() <= 0 || target.height() <= 0 || target == source)
        return {Choice::Original, 0};
    const QSize fitted = unpackSize(QSize(0, target.height()), source);
    // The target counts as a preset only when its width is within one pixel of what unpackSize
    // gives for its height alone, and its height matches a preset.
    if (std::abs(fitted.width() - target.width()) <= 1) {
        for (const Preset& preset : standardPresets()) {
            if (preset.height == target.height())
                return {Choice::Standard, preset.height};
        }
    }
    return {Choice::Custom, 0};
}

QSize shownSize(const QSize& packed, const QSize& source, bool keepRatio)
{
    const QSize size = unpackSize(packed, source);
    // With keepRatio, the source is scaled to fit inside the unpacked size without distortion.
    return keepRatio ? source.scaled(size, Qt::KeepAspectRatio) : size;
}

qint64 nextRibbonPosition(qint64 duration, int framesHeld)
{
    // -1 tells the caller that the ribbon already holds all its frames.
    if (framesHeld >= RIBBON_FRAMES)
        return -1;
    // Spreads the frames evenly from 0 to the full duration: frame 0 is at 0, and frame
    // RIBBON_FRAMES - 1 is at the duration itself.
    return duration * framesHeld / (RIBBON_FRAMES - 1);
}
} // namespace OutputSize
