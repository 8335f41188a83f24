// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/webformat.h"

#include "encoding/av1encoder.h"
#include "encoding/mpeg4encoder.h"
#include "encoding/mpeg4lowencoder.h"
#include "encoding/theoraencoder.h"
#include "encoding/vp9encoder.h"
#include "encoding/webmencoder.h"
#include "project/projectsettings.h"
#include "publish/mp4codecs.h"
#include "publish/webmcodecs.h"

#include <algorithm>

namespace {
// VP8's 35 scaled by their CPU time against VP8's in bench_formats at normal
// quality: 0.57 for AV1, 0.65 for VP9.
const double AV1_COST = 20;
const double VP9_COST = 23;

// Played from a release on; from one up to the last known to play it; from
// one on with a hardware decoder.
constexpr FormatSupport since(quint32 major, quint32 minor)
{
    return {{major, minor}, {}, false};
}

constexpr FormatSupport upTo(Version first, Version last)
{
    return {first, last, false};
}

constexpr FormatSupport withHardware(quint32 major, quint32 minor)
{
    return {{major, minor}, {}, true};
}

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
    // A page declares WebM and Ogg with their codecs; the MP4s' codecs and
    // VP9's are read from the file itself, as their profile and level follow
    // the encoder's choices and the output size. libtheora encodes on one
    // thread only. The browsers are in the order of the support table:
    // Internet Explorer, Firefox, Safari, Chrome, Opera, Android, iOS,
    // Windows Phone, BlackBerry. Theora's ends are the last releases known
    // to play it: current Chrome, Firefox and Opera (on Chrome's engine)
    // play it no more.
    static const QVector<WebFormat> formats {
        {VIDEO_AV1_FORMAT,
         QStringLiteral("av1"),
         QStringLiteral("av1.mp4"),
         QStringLiteral("video/mp4"),
         readMp4Codecs,
         QStringLiteral("AV1 (MP4)"),
         QStringLiteral("VideoAv1Uri"),
         CreateAv1Encoder,
         AV1_COST,
         true,
         false,
         {{{},
           since(67, 0),
           withHardware(17, 0),
           since(70, 0),
           since(57, 0),
           since(10, 0),
           withHardware(17, 0),
           {},
           {}}}},
        {VIDEO_VP9_FORMAT,
         QStringLiteral("vp9"),
         QStringLiteral("vp9.webm"),
         QStringLiteral("video/webm"),
         readWebmCodecs,
         QStringLiteral("VP9 (WebM)"),
         QStringLiteral("VideoVp9Uri"),
         CreateVp9Encoder,
         VP9_COST,
         true,
         false,
         {{{}, since(28, 0), since(14, 1), since(29, 0), since(16, 0), since(5, 0), {}, {}, {}}}},
        {VIDEO_MPEG4_FORMAT,
         QStringLiteral("mp4"),
         QStringLiteral("m4v"),
         QStringLiteral("video/mp4"),
         readMp4Codecs,
         QStringLiteral("MP4 (H.264)"),
         QStringLiteral("VideoMpeg4Uri"),
         CreateMpeg4Encoder,
         14,
         true,
         true,
         {{since(9, 0),
           {},
           since(3, 1),
           since(3, 0),
           since(15, 0),
           since(4, 0),
           since(5, 0),
           since(8, 1),
           since(10, 0)}}},
        {VIDEO_WEBM_FORMAT,
         QStringLiteral("webm"),
         QStringLiteral("webm"),
         QStringLiteral("video/webm; codecs=\"vp8, vorbis\""),
         nullptr,
         QStringLiteral("WebM (VP8)"),
         QStringLiteral("VideoWebMUri"),
         CreateWebMEncoder,
         35,
         true,
         false,
         {{{}, since(4, 0), {}, since(6, 0), since(10, 60), {}, {}, {}, {}}}},
        {VIDEO_THEORA_FORMAT,
         QStringLiteral("ogv"),
         QStringLiteral("ogv"),
         QStringLiteral("video/ogg; codecs=\"theora, vorbis\""),
         nullptr,
         QStringLiteral("Ogg (Theora)"),
         QStringLiteral("VideoTheoraUri"),
         CreateTheoraEncoder,
         17,
         false,
         false,
         {{{},
           upTo({3, 5}, {115, 0}),
           {},
           upTo({3, 0}, {119, 0}),
           upTo({10, 50}, {105, 0}),
           {},
           {},
           {},
           {}}}},
        {VIDEO_LOW_MPEG4_FORMAT,
         QStringLiteral("lowmp4"),
         QStringLiteral("mp4"),
         QStringLiteral("video/mp4"),
         readMp4Codecs,
         QStringLiteral("low-resolution MP4 (H.264)"),
         QStringLiteral("VideoLowMpeg4Uri"),
         CreateMpeg4LowEncoder,
         4,
         true,
         false,
         {{since(9, 0),
           {},
           since(3, 1),
           since(3, 0),
           since(15, 0),
           since(2, 3),
           since(3, 0),
           since(8, 1),
           since(7, 0)}}},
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
