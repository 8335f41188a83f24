// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/mpeg4lowencoder.h"

#include "encoding/compositevideoencoder.h"
#include "encoding/ffmpegencoder.h"
#include "encoding/ffmpegencoderutils.h"
#include "encoding/qtfaststart.h"
#include "util/miscutils.h"

namespace {
const QSize LargestSize(640, 480);
}

QStringList Mpeg4LowEncoder::arguments(const QString& input, const QVariantMap& parameters) const
{
    // The input path is quoted because the argument list is later joined into one command line.
    QStringList arguments {QStringLiteral("-y"), QStringLiteral("-i"), quotedString(input)};
    // None of these options holds a space.
    arguments += QStringLiteral("-f mp4 -strict experimental -vcodec libx264 -vprofile baseline "
                                "-pix_fmt yuv420p -acodec aac -ac 1 -ab 48k -ar 16k")
                     .split(QLatin1Char(' '));
    // Larger targets shrink to fit the cap, keeping their shape: 1920x1080 becomes 640x360, and
    // 720x576 becomes 600x480. applyFilters then makes the size one the format accepts (even
    // sides).
    QSize size = resolveTargetSize(parameters);
    if (size.width() > LargestSize.width() || size.height() > LargestSize.height())
        size = size.scaled(LargestSize, Qt::KeepAspectRatio);
    applyFilters(parameters, arguments, size);
    return arguments;
}

VideoEncoder* Mpeg4LowEncoder::createEncoder(const QString& input, const QString& output,
                                             QVariantMap& parameters) const
{
    auto* encoder = new CompositeVideoEncoder(output);
    // The ffmpeg run counts for 0.9 of the composite's progress.
    encoder->add(QSharedPointer<VideoEncoder>(
                     CreateFFmpegEncoder(arguments(input, parameters), parameters, output)),
                 0.9);
    // Added second, this step works on the file the ffmpeg run writes and counts for the remaining
    // 0.1.
    encoder->add(QSharedPointer<VideoEncoder>(CreateMpeg4MetaFixer(output)), 0.1);
    return encoder;
}

VideoEncoderBuilder* CreateMpeg4LowEncoder()
{
    return new Mpeg4LowEncoder;
}
