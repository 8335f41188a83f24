/*
 * Builds a new project's starting settings (conversion options with encoder parameters nested in
 * one map, and one video's poster and title) and overlays one settings map on another.
 */
#include "project/projectdefaults.h"

#include "encoding/videoencoderparameters.h"
#include "project/projectsettings.h"

#include <QFileInfo>
#include <QSize>
#include <QStringList>

namespace ProjectDefaults {
QVariantMap convertSettings()
{
    const QVariantMap encoding {
        {VideoEncoderParameters::TARGET_SIZE, QSize(0, 0)},
        {VideoEncoderParameters::RESIZE_METHOD, VideoEncoderParameters::RESIZE_METHOD_PAD},
        {VideoEncoderParameters::TARGET_QUALITY, 0},
    };
    return {
        {VIDEO_AUTOPLAY, true},
        {VIDEO_CONTROLS, true},
        {VIDEO_LOOP, false},
        {VIDEO_FLASH, true},
        {VIDEO_FORMATS, QStringList {VIDEO_WEBM_FORMAT, VIDEO_MPEG4_FORMAT}},
        {VIDEO_ENCODING_PARAMETERS, encoding},
    };
}

QVariantMap videoSettings(const QString& videoPath, qint64 duration)
{
    // Integer division takes the middle: a duration of 9001 gives a poster time of 4500.
    return {
        {VIDEO_USE_CUSTOM_POSTER, false},
        {VIDEO_CUSTOM_POSTER, QString()},
        {VIDEO_TITLE, QFileInfo(videoPath).completeBaseName()},
        // The poster slider holds an int.
        {VIDEO_PREVIEW, static_cast<int>(duration / 2)},
    };
}

QVariantMap merged(QVariantMap settings, const QVariantMap& changes)
{
    // A key present in both maps takes the value from changes; settings arrives by value, so the
    // caller's map stays as it was.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        settings.insert(it.key(), it.value());
    return settings;
}
} // namespace ProjectDefaults
