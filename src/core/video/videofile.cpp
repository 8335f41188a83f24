// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/videofile.h"

#include "video/ffmpeglog.h"
#include "video/hdrtonemap.h"
#include "video/videomath.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace {
// Whether some demuxer takes the start of the file for its own format: a
// file that is then refused is a damaged one of that format, not an unknown
// format.
bool looksLikeMedia(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray head = file.read(1 << 16);
    const int size = head.size();
    head.append(QByteArray(AVPROBE_PADDING_SIZE, '\0'));
    AVProbeData probe = {};
    probe.filename = "";
    probe.buf = reinterpret_cast<unsigned char*>(head.data());
    probe.buf_size = size;
    int score = AVPROBE_SCORE_RETRY;
    return size > 0 && av_probe_input_format2(&probe, 1, &score) != nullptr;
}

// A cover picture of a music file is a video stream of one picture, not a
// video.
bool isVideo(const AVStream* stream)
{
    return stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
        !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC);
}

// Phones store the picture as the sensor saw it and say in a display matrix
// how to turn it, and front cameras how to mirror it.
VideoMath::Orientation displayOrientation(const AVStream* stream)
{
    size_t size = 0;
    const uint8_t* data = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!data || size < 9 * sizeof(int32_t))
        return {};
    std::array<qint32, 9> matrix {};
    std::memcpy(matrix.data(), data, sizeof(matrix));
    return VideoMath::displayOrientation(matrix);
}

// Matroska tells where each track ends only in a tag, "01:00:05.000000000"
// (the time of its end, from 0); in microseconds, 0 when there is none.
qint64 taggedEnd(const AVStream* stream)
{
    static const QRegularExpression time(
        QStringLiteral("^(\\d+):([0-5]\\d):([0-5]\\d)(?:\\.(\\d{1,9}))?$"));
    const AVDictionaryEntry* tag = av_dict_get(stream->metadata, "DURATION", nullptr, 0);
    const QRegularExpressionMatch match =
        time.match(tag ? QString::fromLatin1(tag->value) : QString());
    if (!match.hasMatch())
        return 0;
    const qint64 seconds =
        (match.captured(1).toLongLong() * 60 + match.captured(2).toLongLong()) * 60 +
        match.captured(3).toLongLong();
    return seconds * 1000000 +
        match.captured(4).leftJustified(9, QLatin1Char('0')).toLongLong() / 1000;
}

// An interlaced picture holds two moments in alternate lines; shown whole it
// is combed, so the poster and the ribbon take one field, stretched back to
// the full height.
bool showsOneField(const AVFrame* frame)
{
    const AVPixFmtDescriptor* format =
        av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame->format));
    return frame->interlaced_frame && frame->height >= 4 && format &&
        !(format->flags & (AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_HWACCEL));
}

// The path is handed over exactly as given, behind the file protocol, so
// that a name with a colon is never taken for another protocol.
int openContainer(const QString& path, AVFormatContext** format)
{
    const QByteArray url = QByteArrayLiteral("file:") + QFile::encodeName(path);
    return avformat_open_input(format, url.constData(), nullptr, nullptr);
}
} // namespace

void VideoFile::Deleter::operator()(AVFormatContext* format) const
{
    avformat_close_input(&format);
}

void VideoFile::Deleter::operator()(AVCodecContext* codec) const
{
    avcodec_free_context(&codec);
}

void VideoFile::Deleter::operator()(AVFrame* frame) const
{
    av_frame_free(&frame);
}

void VideoFile::Deleter::operator()(AVPacket* packet) const
{
    av_packet_free(&packet);
}

void VideoFile::Deleter::operator()(SwsContext* scaler) const
{
    sws_freeContext(scaler);
}

VideoFile::VideoFile()
{
    routeFFmpegLog();
}

VideoFile::~VideoFile() = default;

void VideoFile::close()
{
    m_scaler.reset();
    m_toneMap.reset();
    m_wideFrame.reset();
    m_packet.reset();
    m_rgbFrame.reset();
    m_frame.reset();
    m_before.reset();
    m_codec.reset();
    m_format.reset();
    m_videoStream = -1;
    m_pixelFormat = -1;
    m_path.clear();
    m_image = QImage();
    m_info = VideoInfo();
    m_duration = 0;
    m_readsForward = false;
}

bool VideoFile::openFile(const QString& path, QString* error)
{
    close();
    const QString message = open(path);
    if (message.isEmpty()) {
        m_path = path;
        return true;
    }
    // A failed open leaves nothing half usable behind.
    close();
    if (error)
        *error = message;
    return false;
}

QString VideoFile::open(const QString& path)
{
    if (QFileInfo(path).isDir())
        return tr("'%1' is a folder, not a video file.").arg(path);
    AVFormatContext* format = nullptr;
    const int opened = openContainer(path, &format);
    m_format.reset(format);
    switch (opened) {
    case 0:
        break;
    case AVERROR(EIO):
    case AVERROR(EILSEQ):
        return tr("The file format is unsupported.");
    // What FFmpeg answers when no demuxer recognises the content, and when
    // the one that does cannot read it (an MP4 cut before its index).
    case AVERROR_INVALIDDATA:
        return looksLikeMedia(path) ? tr("The file is damaged or incomplete.")
                                    : tr("The file format is unsupported.");
    // The system's own words say what the user can mend.
    case AVERROR(ENOENT):
    case AVERROR(EACCES):
    case AVERROR(EPERM):
    case AVERROR(ENOTDIR):
    case AVERROR(ELOOP):
    case AVERROR(ENAMETOOLONG):
        return tr("Failed to open a file '%1': %2.").arg(path, qt_error_string(-opened));
    default:
        return tr("Unknown error.");
    }

    if (avformat_find_stream_info(m_format.get(), nullptr) < 0)
        return tr("The file does not contain video stream.");
    for (unsigned int i = 0; i < m_format->nb_streams; ++i) {
        if (isVideo(m_format->streams[i])) {
            m_videoStream = static_cast<int>(i);
            break;
        }
    }
    if (m_videoStream < 0)
        return tr("The file does not contain video stream.");

    QString message = openDecoder();
    if (message.isEmpty())
        message = prepareImage();
    if (message.isEmpty()) {
        // Read once: the decoder changes its own fields while it decodes on
        // the loader's thread, and these are asked for from the GUI thread.
        m_info = readInfo();
        m_duration = readDuration();
        m_frameStep = readFrameStep();
        m_nextTime = streamStart();
        m_ended = false;
        // Raw streams (H.264 without a container) tell neither their length
        // nor their pictures' times, and animated PNG cannot seek: the length
        // is counted by reading the stream (the start of a long one), and
        // pictures are then found by decoding forward from the start.
        m_readsForward = m_duration <= 0;
        if (m_readsForward)
            m_duration = scanDuration(path);
    }
    return message;
}

qint64 VideoFile::readFrameStep() const
{
    const AVStream* stream = m_format->streams[m_videoStream];
    const AVRational rate = stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0
        ? stream->avg_frame_rate
        : stream->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        return 0;
    return av_rescale_q(1, av_inv_q(rate), stream->time_base);
}

// Reads the packets of the picture stream, without decoding, in a container
// of its own: the reader's stays at the start. The end of the last timed
// packet, or, without times, the packets' count at the frame rate. A long
// file is told by its first part, in proportion to its size: the window
// opens a video on its own thread, and splitting a raw stream into pictures
// takes about a second per 200 MB.
qint64 VideoFile::scanDuration(const QString& path) const
{
    const qint64 mostScanned = Q_INT64_C(16) << 20;
    AVFormatContext* opened = nullptr;
    if (openContainer(path, &opened) < 0)
        return 0;
    const Owned<AVFormatContext> format(opened);
    const Owned<AVPacket> packet(av_packet_alloc());
    if (!packet || avformat_find_stream_info(format.get(), nullptr) < 0 ||
        static_cast<int>(format->nb_streams) <= m_videoStream)
        return 0;
    qint64 timedEnd = 0;
    qint64 counted = 0;
    qint64 scanned = 0;
    while (scanned < mostScanned && av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == m_videoStream) {
            const qint64 step = packet->duration > 0 ? packet->duration : m_frameStep;
            const qint64 time = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (time != AV_NOPTS_VALUE)
                timedEnd = std::max(timedEnd, time + step - streamStart());
            counted += step;
        }
        scanned += packet->size;
        av_packet_unref(packet.get());
    }
    const qint64 length = timedEnd > 0 ? timedEnd : counted;
    const qint64 size = format->pb ? avio_size(format->pb) : 0;
    if (scanned < mostScanned || size <= scanned)
        return length;
    return av_rescale(length, size, scanned);
}

// Back to the start of a stream that cannot seek: the container and the
// decoder are opened afresh.
bool VideoFile::rewind()
{
    AVFormatContext* format = nullptr;
    const int opened = openContainer(m_path, &format);
    m_format.reset(format);
    if (opened < 0 || avformat_find_stream_info(m_format.get(), nullptr) < 0 ||
        static_cast<int>(m_format->nb_streams) <= m_videoStream || !openDecoder().isEmpty()) {
        m_codec.reset();
        return false;
    }
    m_nextTime = streamStart();
    m_ended = false;
    return true;
}

QString VideoFile::openDecoder()
{
    const AVStream* stream = m_format->streams[m_videoStream];
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder)
        return tr("Video format is unsupported.");
    m_codec.reset(avcodec_alloc_context3(decoder));
    if (!m_codec)
        return tr("Failed to allocate a memory.");
    if (avcodec_parameters_to_context(m_codec.get(), stream->codecpar) < 0)
        return tr("Video format is unsupported.");
    m_codec->pkt_timebase = stream->time_base;
    // Frames far from a key frame take many decodes; let FFmpeg use the cores.
    m_codec->thread_count = 0;
    if (avcodec_open2(m_codec.get(), decoder, nullptr) < 0)
        return tr("Video format is unsupported.");
    VideoMath::correctTimeBase(m_codec->time_base.num, m_codec->time_base.den);
    return QString();
}

QString VideoFile::prepareImage()
{
    m_frame.reset(av_frame_alloc());
    m_before.reset(av_frame_alloc());
    m_rgbFrame.reset(av_frame_alloc());
    m_packet.reset(av_packet_alloc());
    if (!m_frame || !m_before || !m_rgbFrame || !m_packet)
        return tr("Failed to allocate a memory.");
    const QString message = readGeometry();
    if (!message.isEmpty())
        return message;

    const QSize display = m_info.size;
    const bool fourBytes = VideoMath::needsFourBytePixels(display.width());
    m_pixelFormat = fourBytes ? AV_PIX_FMT_BGRA : AV_PIX_FMT_RGB24;
    // The scaler's vector code reads and writes past the end of short rows;
    // a buffer of FFmpeg's own, with its alignment and padding, takes that.
    // The picture is copied out of it (and turned) for every frame anyway.
    m_rgbFrame->format = m_pixelFormat;
    m_rgbFrame->width = m_unturnedSize.width();
    m_rgbFrame->height = m_unturnedSize.height();
    if (av_frame_get_buffer(m_rgbFrame.get(), 0) < 0)
        return tr("Failed to allocate a memory.");
    const char* transfer = av_color_transfer_name(m_codec->color_trc);
    if (transfer && isHdrTransfer(QString::fromLatin1(transfer))) {
        m_toneMap = std::make_unique<HdrToneMap>(QString::fromLatin1(transfer));
        m_wideFrame.reset(av_frame_alloc());
        if (!m_wideFrame)
            return tr("Failed to allocate a memory.");
        m_wideFrame->format = AV_PIX_FMT_RGB48;
        m_wideFrame->width = m_rgbFrame->width;
        m_wideFrame->height = m_rgbFrame->height;
        if (av_frame_get_buffer(m_wideFrame.get(), 0) < 0)
            return tr("Failed to allocate a memory.");
    }
    m_image = QImage(display, fourBytes ? QImage::Format_RGB32 : QImage::Format_RGB888);
    if (m_image.isNull())
        return tr("Failed to allocate a memory.");
    m_image.fill(Qt::black);
    m_seekTarget = 0;
    m_seekLead = 0;
    m_decodedSinceSeek = true;
    return QString();
}

QString VideoFile::readGeometry()
{
    const AVStream* stream = m_format->streams[m_videoStream];
    const QSize stored(m_codec->width, m_codec->height);
    // Asked first, so that a size FFmpeg refuses never becomes a huge image.
    if (av_image_check_size(static_cast<unsigned>(stored.width()),
                            static_cast<unsigned>(stored.height()), 0, nullptr) < 0)
        return tr("Unknown error.");
    const AVRational aspect =
        av_guess_sample_aspect_ratio(m_format.get(), const_cast<AVStream*>(stream), nullptr);
    const VideoMath::Orientation orientation = displayOrientation(stream);
    const int rotation = orientation.rotation;
    m_unturnedSize = VideoMath::displaySize(stored, aspect.num, aspect.den, 0);
    const QSize display = VideoMath::displaySize(stored, aspect.num, aspect.den, rotation);
    if (av_image_check_size(static_cast<unsigned>(display.width()),
                            static_cast<unsigned>(display.height()), 0, nullptr) < 0)
        return tr("Unknown error.");
    m_info.storedSize = stored;
    m_info.rotation = rotation;
    m_info.mirrored = orientation.mirrored;
    m_info.size = display;
    return QString();
}

qint64 VideoFile::streamStart() const
{
    const qint64 start = m_format->streams[m_videoStream]->start_time;
    return start == AV_NOPTS_VALUE ? 0 : start;
}

qint64 VideoFile::readDuration() const
{
    const AVStream* stream = m_format->streams[m_videoStream];
    // The stream's own length where the container tells it: containers
    // disagree on whether their duration runs from time 0 (MP4, Matroska) or
    // from the first time stamp (MPEG-TS, whose clock may start hours in).
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        return stream->duration;
    if (m_format->duration == AV_NOPTS_VALUE)
        return 0;
    const qint64 end = av_rescale_q(m_format->duration, AV_TIME_BASE_Q, stream->time_base);
    return std::max<qint64>(0, end - streamStart());
}

VideoInfo VideoFile::readInfo() const
{
    VideoInfo info = m_info;
    info.bitRate = static_cast<double>(m_codec->bit_rate);
    info.codec = QString::fromLatin1(m_codec->codec->name);
    if (m_codec->color_trc != AVCOL_TRC_UNSPECIFIED)
        info.transfer = QString::fromLatin1(av_color_transfer_name(m_codec->color_trc));
    const AVStream* stream = m_format->streams[m_videoStream];
    // Ogg tells no average frame rate, only the stream's base rate.
    const bool averageKnown = stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0;
    const AVRational frameRate = averageKnown ? stream->avg_frame_rate : stream->r_frame_rate;
    if (frameRate.den != 0)
        info.frameRate = static_cast<double>(frameRate.num) / frameRate.den;
    if (m_format->duration != AV_NOPTS_VALUE)
        info.duration = VideoMath::displayDuration(m_format->duration);
    info.length = readLength();
    return info;
}

qint64 VideoFile::readLength() const
{
    const qint64 fileStart = m_format->start_time != AV_NOPTS_VALUE ? m_format->start_time : 0;
    const auto end = [fileStart](const AVStream* stream, qint64 start, qint64 duration) {
        return av_rescale_q(start + duration, stream->time_base, AV_TIME_BASE_Q) - fileStart;
    };
    qint64 longest = 0;
    for (unsigned int i = 0; i < m_format->nb_streams; ++i) {
        const AVStream* stream = m_format->streams[i];
        if (!isVideo(stream) && stream->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
            longest =
                std::max(longest,
                         end(stream, stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0,
                             stream->duration));
        else
            longest = std::max(longest, taggedEnd(stream) - fileStart);
    }
    // Without lengths of their own, the picture's as the reader tells it.
    if (longest <= 0)
        longest = end(m_format->streams[m_videoStream], streamStart(), readDuration());
    return std::max<qint64>(longest, 0) / 1000;
}

QString VideoFile::filePath() const
{
    return m_path;
}

qint64 VideoFile::getDuration() const
{
    return m_duration;
}

QSize VideoFile::getSize() const
{
    return m_info.size;
}

VideoInfo VideoFile::getInfo() const
{
    return m_info;
}

bool VideoFile::seek(qint64 position)
{
    if (!m_codec)
        return false;
    const qint64 target = position + streamStart();
    if (m_readsForward) {
        // Onwards from where the last picture was taken, unless the target
        // lies behind it.
        m_rewound = m_ended || target < m_nextTime;
        if (m_rewound && !rewind())
            return false;
    } else {
        if (av_seek_frame(m_format.get(), m_videoStream, target, AVSEEK_FLAG_BACKWARD) < 0)
            return false;
        avcodec_flush_buffers(m_codec.get());
    }
    av_frame_unref(m_before.get());
    m_seekTarget = target;
    m_seekLead = 0;
    m_decodedSinceSeek = false;
    return true;
}

qint64 VideoFile::frameTime(const AVFrame* frame) const
{
    // The picture's own time: with frame reordering and threaded decoding a
    // picture no longer comes out of the packet that carried it.
    const qint64 time = frame->best_effort_timestamp;
    return time == AV_NOPTS_VALUE ? frame->pkt_dts : time;
}

// Read forward, a picture without a time follows the one before it at the
// frame rate.
qint64 VideoFile::countedTime(const AVFrame* frame)
{
    qint64 time = frameTime(frame);
    if (!m_readsForward)
        return time;
    if (time == AV_NOPTS_VALUE)
        time = m_nextTime;
    m_nextTime = time + std::max<qint64>(m_frameStep, 1);
    return time;
}

bool VideoFile::reseekEarlier()
{
    // Read forward, only the start is earlier; once from there is enough.
    if (m_readsForward) {
        if (m_rewound)
            return false;
        m_rewound = true;
        return rewind();
    }
    const qint64 start = streamStart();
    if (m_seekTarget - m_seekLead <= start)
        return false;
    const AVRational timeBase = m_format->streams[m_videoStream]->time_base;
    const qint64 second = std::max<qint64>(1, av_rescale_q(AV_TIME_BASE, AV_TIME_BASE_Q, timeBase));
    m_seekLead = std::max(m_seekLead * 2, second);
    const qint64 from = std::max(start, m_seekTarget - m_seekLead);
    // From the start, the first byte where the container allows it: a time
    // stamp search may still land behind the first key frame.
    const bool fromFirstByte =
        from == start && av_seek_frame(m_format.get(), -1, 0, AVSEEK_FLAG_BYTE) >= 0;
    if (!fromFirstByte &&
        av_seek_frame(m_format.get(), m_videoStream, from, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    avcodec_flush_buffers(m_codec.get());
    m_decodedSinceSeek = false;
    return true;
}

// The decoder's next picture into the frame: 0, or the decoder's answer
// when it has none. Feeds it packets as it asks for them; after the last
// packet it is drained of the pictures it still holds.
int VideoFile::receiveFrame()
{
    // A damaged picture is skipped, as a player would. Decoding in threads,
    // its error comes out here, in the place of the picture, and the
    // pictures behind it (the last of a file cut short) still follow; a
    // decoder that keeps failing is given up on.
    const int mostDamagedInARow = 64;
    int damaged = 0;
    bool draining = false;
    for (;;) {
        const int received = avcodec_receive_frame(m_codec.get(), m_frame.get());
        if (received == 0 || received == AVERROR_EOF)
            return received;
        if (received != AVERROR(EAGAIN)) {
            if (++damaged > mostDamagedInARow)
                return received;
            continue;
        }
        if (draining)
            return received;
        damaged = 0;
        if (av_read_frame(m_format.get(), m_packet.get()) < 0) {
            draining = true;
            m_ended = true;
            const int sent = avcodec_send_packet(m_codec.get(), nullptr);
            if (sent < 0)
                return sent;
            continue;
        }
        // A damaged packet is skipped too.
        if (m_packet->stream_index == m_videoStream)
            avcodec_send_packet(m_codec.get(), m_packet.get());
        av_packet_unref(m_packet.get());
    }
}

QImage VideoFile::nextFrame()
{
    if (!m_codec)
        return QImage();
    for (;;) {
        if (receiveFrame() != 0) {
            // Nothing at all since the seek: it may have landed behind the
            // last key frame, so the decoding starts further back.
            if (!m_decodedSinceSeek && reseekEarlier())
                continue;
            // Past the end the last picture before the target stands for
            // it (a clip of one picture, a file cut short); a stream that
            // gives nothing from the seek on has no picture to show.
            if (!m_decodedSinceSeek)
                return QImage();
            if (!m_before->data[0])
                return m_image;
            const QImage last = convert(m_before.get());
            av_frame_unref(m_before.get());
            return last;
        }
        const qint64 time = countedTime(m_frame.get());
        const bool firstSinceSeek = !m_decodedSinceSeek;
        m_decodedSinceSeek = true;
        // Containers without an index (MPEG-TS) seek by time stamps, not key
        // frames: the first picture then comes from after the target.
        const bool late = firstSinceSeek && time != AV_NOPTS_VALUE && time > m_seekTarget;
        const bool wanted = time == AV_NOPTS_VALUE || time >= m_seekTarget;
        if (late && reseekEarlier()) {
            av_frame_unref(m_frame.get());
            continue;
        }
        if (!wanted) {
            // Kept, not converted: only the last one before the end is shown.
            av_frame_unref(m_before.get());
            av_frame_move_ref(m_before.get(), m_frame.get());
            continue;
        }
        av_frame_unref(m_before.get());
        const QImage image = convert(m_frame.get());
        av_frame_unref(m_frame.get());
        return image;
    }
}

// The scaler's HDR picture into the RGB frame, as the encoders map it.
void VideoFile::mapToSdr()
{
    const int channels = m_pixelFormat == AV_PIX_FMT_BGRA ? 4 : 3;
    for (int y = 0; y < m_wideFrame->height; ++y) {
        const auto* in =
            reinterpret_cast<const quint16*>(m_wideFrame->data[0] + y * m_wideFrame->linesize[0]);
        quint8* out = m_rgbFrame->data[0] + y * m_rgbFrame->linesize[0];
        for (int x = 0; x < m_wideFrame->width; ++x, in += 3, out += channels) {
            const std::array<quint8, 3> rgb = m_toneMap->map(in[0], in[1], in[2]);
            if (channels == 4) {
                out[0] = rgb[2];
                out[1] = rgb[1];
                out[2] = rgb[0];
                out[3] = 255;
            } else {
                std::copy(rgb.cbegin(), rgb.cend(), out);
            }
        }
    }
}

QImage VideoFile::convert(const AVFrame* frame)
{
    const uint8_t* planes[AV_NUM_DATA_POINTERS];
    int strides[AV_NUM_DATA_POINTERS];
    int height = frame->height;
    const int step = showsOneField(frame) ? 2 : 1;
    for (int i = 0; i < AV_NUM_DATA_POINTERS; ++i) {
        planes[i] = frame->data[i];
        strides[i] = frame->linesize[i] * step;
    }
    height /= step;
    const AVPixelFormat sourceFormat = static_cast<AVPixelFormat>(frame->format);
    AVFrame* scaled = m_toneMap ? m_wideFrame.get() : m_rgbFrame.get();
    m_scaler.reset(sws_getCachedContext(
        m_scaler.release(), frame->width, height, sourceFormat, scaled->width, scaled->height,
        static_cast<AVPixelFormat>(scaled->format), SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!m_scaler)
        return m_image;
    if (m_toneMap) {
        // HDR is BT.2020 throughout: its own YUV matrix, then full-range RGB.
        const int* bt2020 = sws_getCoefficients(SWS_CS_BT2020);
        sws_setColorspaceDetails(m_scaler.get(), bt2020, frame->color_range == AVCOL_RANGE_JPEG,
                                 bt2020, 1, 0, 1 << 16, 1 << 16);
    }
    const int rows =
        sws_scale(m_scaler.get(), planes, strides, 0, height, scaled->data, scaled->linesize);
    if (rows <= 0)
        return QImage();
    if (m_toneMap)
        mapToSdr();
    const QImage unturned(m_rgbFrame->data[0], m_rgbFrame->width, m_rgbFrame->height,
                          m_rgbFrame->linesize[0], m_image.format());
    // A copy either way: the loader hands the picture to another thread while
    // the buffer is overwritten by the next conversion.
    const QImage unmirrored = m_info.mirrored ? unturned.mirrored(true, false) : unturned;
    m_image = m_info.rotation == 0 ? unmirrored.copy()
                                   : unmirrored.transformed(QTransform().rotate(m_info.rotation))
                                         .convertToFormat(m_image.format());
    return m_image;
}
