// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/ffmpeglog.h"

#include <QByteArray>
#include <QLoggingCategory>

#include <mutex>

extern "C" {
#include <libavutil/log.h>
}

namespace {
// Off unless asked for (QT_LOGGING_RULES="tovalumen.video.debug=true").
Q_LOGGING_CATEGORY(videoLog, "tovalumen.video", QtInfoMsg)

void logFFmpegMessage(void* object, int level, const char* format, va_list arguments)
{
    // Drops messages less severe than warnings, and any that FFmpeg's own current log level would
    // hide.
    if (level > AV_LOG_WARNING || level > av_log_get_level())
        return;
    char line[1024];
    // Asks av_log_format_line2 to put the context's prefix in front of the message.
    int printPrefix = 1;
    av_log_format_line2(object, level, format, arguments, line, sizeof line, &printPrefix);
    // Trimming removes the newline that FFmpeg messages end with; the "%s" keeps the message from
    // being read as a format string.
    qCDebug(videoLog, "%s", QByteArray(line).trimmed().constData());
}
} // namespace

void routeFFmpegLog()
{
    static std::once_flag once;
    // call_once installs the callback exactly once, even when the first calls come from several
    // threads at the same time.
    std::call_once(once, [] { av_log_set_callback(logFFmpegMessage); });
}
