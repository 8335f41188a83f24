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
    // The low-resolution MP4 is declared without a type: the old players it
    // is made for drop a source whose type they do not recognise.
    static const QVector<WebFormat> formats {
        {VIDEO_MPEG4_FORMAT, QStringLiteral("mp4"), QStringLiteral("m4v"),
         QStringLiteral("video/mp4"), QStringLiteral("MP4 (H.264)"),
         QStringLiteral("VideoMpeg4Uri"), CreateMpeg4Encoder},
        {VIDEO_WEBM_FORMAT, QStringLiteral("webm"), QStringLiteral("webm"),
         QStringLiteral("video/webm"), QStringLiteral("WebM (VP8)"), QStringLiteral("VideoWebMUri"),
         CreateWebMEncoder},
        {VIDEO_THEORA_FORMAT, QStringLiteral("ogv"), QStringLiteral("ogv"),
         QStringLiteral("video/ogg"), QStringLiteral("Ogg (Theora)"),
         QStringLiteral("VideoTheoraUri"), CreateTheoraEncoder},
        {VIDEO_LOW_MPEG4_FORMAT, QStringLiteral("lowmp4"), QStringLiteral("mp4"), QString(),
         QStringLiteral("low-resolution MP4 (H.264)"), QStringLiteral("VideoLowMpeg4Uri"),
         CreateMpeg4LowEncoder},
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
