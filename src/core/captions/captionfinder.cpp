// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/captionfinder.h"

#include "captions/captionlanguage.h"
#include "video/ffmpeglog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {
// Deleter for the unique_ptr below. avformat_close_input takes the pointer's address so it can
// null it, so it is handed the parameter's own copy.
struct FormatCloser
{
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};

// The stream's metadata value for the key, decoded as UTF-8, or empty when there is no such entry.
// With flags 0 the key matches in any case.
QString tag(const AVStream* stream, const char* key)
{
    const AVDictionaryEntry* entry = av_dict_get(stream->metadata, key, nullptr, 0);
    return entry ? QString::fromUtf8(entry->value) : QString();
}

CaptionTrack streamTrack(const QString& video, const AVStream* stream)
{
    const AVCodecID codec = stream->codecpar->codec_id;
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(codec);
    // A codec with no descriptor has no properties, so it lands in the cannot-be-read case below.
    const int properties = descriptor ? descriptor->props : 0;
    CaptionTrack track;
    track.file = video;
    track.stream = stream->index;
    track.format = QString::fromLatin1(avcodec_get_name(codec));
    track.language = captionLanguageTag(tag(stream, "language"));
    track.label = captionLabel(track.language, tag(stream, "title"));
    // Picture subtitles are refused first. A text codec also needs a decoder in the linked
    // libavcodec. Otherwise convertible stays as CaptionTrack sets it.
    if (properties & AV_CODEC_PROP_BITMAP_SUB) {
        track.convertible = false;
        track.reason = QCoreApplication::translate(
            "CaptionFinder", "These subtitles are pictures; they cannot become text.");
    } else if (!(properties & AV_CODEC_PROP_TEXT_SUB) || !avcodec_find_decoder(codec)) {
        track.convertible = false;
        track.reason =
            QCoreApplication::translate("CaptionFinder", "Subtitles of this kind cannot be read.");
    }
    return track;
}

QVector<CaptionTrack> streamTracks(const QString& video)
{
    routeFFmpegLog();
    // Behind the file protocol, so that a name with a colon is never taken
    // for another protocol.
    const QByteArray url = QByteArrayLiteral("file:") + QFile::encodeName(video);
    AVFormatContext* opened = nullptr;
    // avformat_open_input frees the context itself when it fails, so the unique_ptr takes
    // ownership only after opening succeeds. It also closes the input when stream info cannot be
    // found.
    if (avformat_open_input(&opened, url.constData(), nullptr, nullptr) != 0)
        return {};
    const std::unique_ptr<AVFormatContext, FormatCloser> format(opened);
    if (avformat_find_stream_info(format.get(), nullptr) < 0)
        return {};
    QVector<CaptionTrack> tracks;
    // Subtitle streams are kept in stream order, each with its own index, which the ffmpeg job
    // later uses in -map.
    for (unsigned int i = 0; i < format->nb_streams; ++i) {
        if (format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE)
            tracks.append(streamTrack(video, format->streams[i]));
    }
    return tracks;
}
} // namespace

bool isCaptionFileOf(const QString& video, const QString& fileName, QString* language)
{
    const QString prefix = QFileInfo(video).completeBaseName() + QLatin1Char('.');
    // "srt", or "de.srt" with a language.
    const QString rest = fileName.mid(prefix.size());
    const QString extension = rest.right(3).toLower();
    if (!fileName.startsWith(prefix) ||
        (extension != QLatin1String("srt") && extension != QLatin1String("vtt")))
        return false;
    QString tag;
    // Anything before the extension must end in a dot and be a language tag. "de.srt" gives "de",
    // while "xsrt" is refused, and so is ".srt", whose tag is empty.
    if (rest.size() > 3) {
        if (rest.at(rest.size() - 4) != QLatin1Char('.'))
            return false;
        tag = captionLanguageTag(rest.left(rest.size() - 4));
        if (tag.isEmpty())
            return false;
    }
    if (language)
        *language = tag;
    return true;
}

QVector<CaptionTrack> findCaptionTracks(const QString& video)
{
    const QFileInfo info(video);
    // Streams are probed by absolute path. The captions files come from the video's folder,
    // readable files only, in name order, and labels are made distinct over the whole list at the
    // end.
    QVector<CaptionTrack> tracks = streamTracks(info.absoluteFilePath());
    const QDir folder = info.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Readable, QDir::Name)) {
        QString language;
        if (isCaptionFileOf(video, name, &language))
            tracks.append(captionFileTrack(folder.filePath(name), language));
    }
    makeCaptionLabelsDistinct(tracks);
    return tracks;
}
