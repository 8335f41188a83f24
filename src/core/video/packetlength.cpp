// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/packetlength.h"

#include <QFile>

#include <algorithm>
#include <memory>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {
// Lets each unique_ptr release its FFmpeg object on every return path; both free calls take the
// address of a local copy, so the owning pointer is passed by value.
struct Closer
{
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

bool isTimed(const AVStream* stream)
{
    const AVMediaType type = stream->codecpar->codec_type;
    // A cover picture is one still, not the video.
    return type == AVMEDIA_TYPE_AUDIO ||
        (type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC));
}

// In microseconds; AV_NOPTS_VALUE for a packet without a time.
qint64 packetEnd(const AVPacket& packet, const AVStream* stream)
{
    const qint64 time = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
    if (time == AV_NOPTS_VALUE)
        return AV_NOPTS_VALUE;
    // A negative duration counts as none, so such a packet ends at its own time. Example: pts
    // 90000 in a 1/90000 time base with duration 3000 ends at 1,033,333 microseconds.
    return av_rescale_q(time + std::max<qint64>(packet.duration, 0), stream->time_base,
                        AV_TIME_BASE_Q);
}
} // namespace

qint64 packetLength(const QString& path)
{
    AVFormatContext* opened = nullptr;
    const QByteArray url = QByteArrayLiteral("file:") + QFile::encodeName(path);
    if (avformat_open_input(&opened, url.constData(), nullptr, nullptr) < 0)
        return -1;
    const std::unique_ptr<AVFormatContext, Closer> format(opened);
    const std::unique_ptr<AVPacket, Closer> packet(av_packet_alloc());
    if (!packet || avformat_find_stream_info(format.get(), nullptr) < 0)
        return -1;
    // Ends are measured from the file's start time, so a clock that starts late still gives the
    // played length.
    const qint64 fileStart = format->start_time != AV_NOPTS_VALUE ? format->start_time : 0;
    // A file with no timed, whole packet gives 0, not -1.
    qint64 end = 0;
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        const AVStream* stream = format->streams[packet->stream_index];
        // A packet cut off by the file's end is not played whole.
        const bool whole = !(packet->flags & AV_PKT_FLAG_CORRUPT);
        if (whole && isTimed(stream)) {
            const qint64 packetTime = packetEnd(*packet, stream);
            if (packetTime != AV_NOPTS_VALUE)
                end = std::max(end, packetTime - fileStart);
        }
        // Unreferenced each pass so the one packet allocation is reused by the next read.
        av_packet_unref(packet.get());
    }
    // Truncates to milliseconds: 1,033,333 microseconds gives 1033.
    return end / 1000;
}
