// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/webformat.h"

#include "encoding/mpeg4encoder.h"
#include "encoding/mpeg4lowencoder.h"
#include "encoding/theoraencoder.h"
#include "encoding/webmencoder.h"
#include "project/projectsettings.h"

#include <algorithm>

namespace {
const WebFormat* findFormat(QString WebFormat::*field, const QString& value)
{
    const QVector<WebFormat>& formats = webFormats();
    const auto found = std::find_if(formats.cbegin(), formats.cend(), [&](const WebFormat& format) {
        return format.*field == value;
    });
    return found == formats.cend() ? nullptr : &*found;
}
} // namespace

const QVector<WebFormat>& webFormats()
{
    // A page declares WebM and Ogg with their codecs; an MP4's type and
    // codecs are read from the file itself, as its profile depends on it.
    // libtheora encodes on one thread only.
    static const QVector<WebFormat> formats {
        {VIDEO_MPEG4_FORMAT, QStringLiteral("mp4"), QStringLiteral("m4v"), QString(),
         QStringLiteral("MP4 (H.264)"), QStringLiteral("VideoMpeg4Uri"), CreateMpeg4Encoder, 14,
         true},
        {VIDEO_WEBM_FORMAT, QStringLiteral("webm"), QStringLiteral("webm"),
         QStringLiteral("video/webm; codecs=\"vp8, vorbis\""), QStringLiteral("WebM (VP8)"),
         QStringLiteral("VideoWebMUri"), CreateWebMEncoder, 35, true},
        {VIDEO_THEORA_FORMAT, QStringLiteral("ogv"), QStringLiteral("ogv"),
         QStringLiteral("video/ogg; codecs=\"theora, vorbis\""), QStringLiteral("Ogg (Theora)"),
         QStringLiteral("VideoTheoraUri"), CreateTheoraEncoder, 17, false},
        {VIDEO_LOW_MPEG4_FORMAT, QStringLiteral("lowmp4"), QStringLiteral("mp4"), QString(),
         QStringLiteral("low-resolution MP4 (H.264)"), QStringLiteral("VideoLowMpeg4Uri"),
         CreateMpeg4LowEncoder, 4, true},
    };
    return formats;
}

const WebFormat* findWebFormat(const QString& key)
{
    return findFormat(&WebFormat::key, key);
}

const WebFormat* findWebFormatByName(const QString& name)
{
    return findFormat(&WebFormat::name, name);
}
