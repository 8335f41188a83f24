// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/theoraencoder.h"

#include "encoding/ffmpegencoder.h"
#include "encoding/ffmpegencoderutils.h"
#include "util/miscutils.h"

// Builds ffmpeg's arguments in a fixed order: overwrite, the quoted input, the Ogg Theora/Vorbis
// options split into separate arguments, then whatever applyFilters adds from the parameters.
QStringList TheoraEncoder::arguments(const QString& input, const QVariantMap& parameters) const
{
    // -y makes ffmpeg overwrite an existing output file without asking, which it could not do
    // while it runs unattended.
    QStringList arguments {QStringLiteral("-y"), QStringLiteral("-i"), quotedString(input)};
    // None of these options holds a space.
    arguments += QStringLiteral(
                     "-f ogg -vcodec libtheora -qscale 5 -flags +mv4+aic -mbd rd -cmp 2 "
                     "-subcmp 2 -bf 2 -acodec libvorbis -ac 2 -ab 128k -ar 44.1k -pix_fmt yuv420p")
                     .split(QLatin1Char(' '));
    applyFilters(parameters, arguments);
    return arguments;
}

VideoEncoder* TheoraEncoder::createEncoder(const QString& input, const QString& output,
                                           QVariantMap& parameters) const
{
    // The output path goes to CreateFFmpegEncoder on its own and not into the argument list.
    return CreateFFmpegEncoder(arguments(input, parameters), parameters, output);
}

VideoEncoderBuilder* CreateTheoraEncoder()
{
    return new TheoraEncoder;
}
