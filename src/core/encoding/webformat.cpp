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
    // libtheora encodes on one thread only. The browsers' releases are in
    // the order of the support table: Internet Explorer, Firefox, Safari,
    // Chrome, Opera, Android, iOS, Windows Phone, BlackBerry.
    static const QVector<WebFormat> formats {
        {VIDEO_MPEG4_FORMAT,
         QStringLiteral("mp4"),
         QStringLiteral("m4v"),
         QString(),
         QStringLiteral("MP4 (H.264)"),
         QStringLiteral("VideoMpeg4Uri"),
         CreateMpeg4Encoder,
         14,
         true,
         true,
         {{{9, 0}, {}, {3, 1}, {3, 0}, {15, 0}, {4, 0}, {5, 0}, {8, 1}, {10, 0}}}},
        {VIDEO_WEBM_FORMAT,
         QStringLiteral("webm"),
         QStringLiteral("webm"),
         QStringLiteral("video/webm; codecs=\"vp8, vorbis\""),
         QStringLiteral("WebM (VP8)"),
         QStringLiteral("VideoWebMUri"),
         CreateWebMEncoder,
         35,
         true,
         false,
         {{{}, {4, 0}, {}, {6, 0}, {10, 60}, {}, {}, {}, {}}}},
        {VIDEO_THEORA_FORMAT,
         QStringLiteral("ogv"),
         QStringLiteral("ogv"),
         QStringLiteral("video/ogg; codecs=\"theora, vorbis\""),
         QStringLiteral("Ogg (Theora)"),
         QStringLiteral("VideoTheoraUri"),
         CreateTheoraEncoder,
         17,
         false,
         false,
         {{{}, {3, 5}, {}, {3, 0}, {10, 50}, {}, {}, {}, {}}}},
        {VIDEO_LOW_MPEG4_FORMAT,
         QStringLiteral("lowmp4"),
         QStringLiteral("mp4"),
         QString(),
         QStringLiteral("low-resolution MP4 (H.264)"),
         QStringLiteral("VideoLowMpeg4Uri"),
         CreateMpeg4LowEncoder,
         4,
         true,
         false,
         {{{9, 0}, {}, {3, 1}, {3, 0}, {15, 0}, {2, 3}, {3, 0}, {8, 1}, {7, 0}}}},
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

const WebFormat& flashPlayedFormat()
{
    const QVector<WebFormat>& formats = webFormats();
    return *std::find_if(formats.cbegin(), formats.cend(),
                         [](const WebFormat& format) { return format.playsInFlash; });
}
