// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/av1encoder.h"

#include "encoding/ffmpegencoder.h"
#include "encoding/ffmpegencoderutils.h"
#include "util/miscutils.h"

QStringList Av1Encoder::arguments(const QString& input, const QVariantMap& parameters) const
{
    // Preset 7, CRF 39 at normal quality: half the H.264 MP4's bytes for an
    // SSIM 0.0035 lower, in less CPU time than VP8 (bench_formats); preset 6
    // took more CPU time than VP8.
    const int crf = qualityStep(parameters, 45, 39, 33);
    QStringList arguments {QStringLiteral("-y"), QStringLiteral("-i"), quotedString(input)};
    // None of these options holds a space.
    arguments += QStringLiteral("-f mp4 -vcodec libsvtav1 -preset 7 -crf %1 -pix_fmt yuv420p "
                                "-movflags +faststart -acodec aac -ac 2 -ab 128k -ar 44.1k")
                     .arg(crf)
                     .split(QLatin1Char(' '));
    applyFilters(parameters, arguments);
    return arguments;
}

VideoEncoder* Av1Encoder::createEncoder(const QString& input, const QString& output,
                                        QVariantMap& parameters) const
{
    return CreateFFmpegEncoder(arguments(input, parameters), parameters, output);
}

VideoEncoderBuilder* CreateAv1Encoder()
{
    return new Av1Encoder;
}
