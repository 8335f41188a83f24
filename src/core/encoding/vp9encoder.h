// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "encoding/videoencoderbuilder.h"

#include <QStringList>

// VP9 in WebM: libvpx at a constant quality chosen by the quality, 8-bit
// 4:2:0, threaded by rows, with stereo Opus.
class Vp9Encoder : public VideoEncoderBuilder
{
public:
    // ffmpeg's arguments for the input, without the output path.
    QStringList arguments(const QString& input, const QVariantMap& parameters) const;

    VideoEncoder* createEncoder(const QString& input, const QString& output,
                                QVariantMap& parameters) const override;
};

// A new builder; the caller owns it.
VideoEncoderBuilder* CreateVp9Encoder();
