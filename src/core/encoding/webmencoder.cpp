// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/webmencoder.h"

#include "encoding/ffmpegencoder.h"
#include "encoding/ffmpegencoderutils.h"
#include "util/miscutils.h"

QStringList WebMEncoder::arguments(const QString& input, const QVariantMap& parameters) const
{
    // The fixed quantizer: lower is better.
    const int q = qualityStep(parameters, 27, 14, 8);
    // Without a bit rate libvpx runs in constant-quality mode, and ffmpeg's
    // default quality level (32) lies outside a fixed quantizer range below
    // it: libvpx refuses to start. Setting the level to the same quantizer
    // keeps the fixed quantizer in charge of the quality.
    QStringList arguments {QStringLiteral("-y"), QStringLiteral("-i"), quotedString(input)};
    // None of these options holds a space.
    arguments +=
        QStringLiteral("-f webm -vcodec libvpx -vprofile 0 -g 120 -rc_lookahead 16 "
                       "-quality good -speed 0 -qmax %1 -qmin %1 -crf %1 -acodec libvorbis "
                       "-ac 2 -ab 128k -ar 44.1k -pix_fmt yuv420p")
            .arg(q)
            .split(QLatin1Char(' '));
    applyFilters(parameters, arguments);
    return arguments;
}

VideoEncoder* WebMEncoder::createEncoder(const QString& input, const QString& output,
                                         QVariantMap& parameters) const
{
    return CreateFFmpegEncoder(arguments(input, parameters), parameters, output);
}

VideoEncoderBuilder* CreateWebMEncoder()
{
    return new WebMEncoder;
}
