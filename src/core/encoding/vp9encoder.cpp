// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/vp9encoder.h"

#include "encoding/ffmpegencoder.h"
#include "encoding/ffmpegencoderutils.h"
#include "util/miscutils.h"

QStringList Vp9Encoder::arguments(const QString& input, const QVariantMap& parameters) const
{
    // cpu-used 2, CRF 38 at normal quality: 0.79 times the H.264 MP4's bytes
    // for an SSIM 0.004 lower (bench_formats); cpu-used 3 needed 0.8 times
    // for 0.005 lower. A bit rate of 0 leaves the CRF alone in charge.
    const int crf = qualityStep(parameters, 43, 38, 33);
    QStringList arguments {QStringLiteral("-y"), QStringLiteral("-i"), quotedString(input)};
    // None of these options holds a space. Opus takes 48 kHz only.
    arguments += QStringLiteral("-f webm -vcodec libvpx-vp9 -row-mt 1 -deadline good -cpu-used 2 "
                                "-crf %1 -b:v 0 -g 240 -pix_fmt yuv420p -acodec libopus -ac 2 "
                                "-ab 96k -ar 48k")
                     .arg(crf)
                     .split(QLatin1Char(' '));
    applyFilters(parameters, arguments);
    return arguments;
}

VideoEncoder* Vp9Encoder::createEncoder(const QString& input, const QString& output,
                                        QVariantMap& parameters) const
{
    return CreateFFmpegEncoder(arguments(input, parameters), parameters, output);
}

VideoEncoderBuilder* CreateVp9Encoder()
{
    return new Vp9Encoder;
}
