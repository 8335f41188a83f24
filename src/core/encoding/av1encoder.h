// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "encoding/videoencoderbuilder.h"

#include <QStringList>

// AV1 in MP4: SVT-AV1 at a constant rate factor chosen by the quality, 8-bit
// 4:2:0, with stereo AAC and the index at the front of the file.
class Av1Encoder : public VideoEncoderBuilder
{
public:
    // ffmpeg's arguments for the input, without the output path.
    QStringList arguments(const QString& input, const QVariantMap& parameters) const;

    VideoEncoder* createEncoder(const QString& input, const QString& output,
                                QVariantMap& parameters) const override;
};

// A new builder; the caller owns it.
VideoEncoderBuilder* CreateAv1Encoder();
