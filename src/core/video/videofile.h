// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTime>

#include <memory>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
class HdrToneMap;

// What the reader tells about an opened video; the defaults stand for "no
// video open".
struct VideoInfo
{
    // The size the picture is shown at: square pixels, upright.
    QSize size {-1, -1};
    // The size the pictures are stored at, and the clockwise turn that makes
    // them upright (0, 90, 180 or 270).
    QSize storedSize {-1, -1};
    int rotation = 0;
    // Whether the stored picture is mirrored left to right before the turn
    // (front cameras).
    bool mirrored = false;
    // Whole seconds, with the hundredths in the milliseconds field; invalid
    // when the container does not know its duration.
    QTime duration;
    // How long the converted video plays, in milliseconds from the file's
    // start: the longest of the picture and sound streams that tell their
    // own length (a subtitle that runs on does not count), else the
    // picture's length as the reader takes it; 0 when unknown.
    qint64 length = 0;
    double bitRate = 0;
    double frameRate = 0;
    QString codec;
    // The transfer characteristic by FFmpeg's name ("bt709", "smpte2084" for
    // HDR10, "arib-std-b67" for HLG); empty when the file does not tell.
    QString transfer;
};

// Opens a video file with the FFmpeg libraries and decodes pictures of its
// first video stream at chosen positions.
//
// Positions and durations are in units of the video stream's time base,
// counted from the stream's start time. Opening happens on one thread; seek()
// and nextFrame() may then run on another (the frame loader's), which must be
// their only caller: the reader has no lock of its own. The size, duration and
// information are taken at opening and may be read from any thread.
//
// Not a QObject: a reader is shared, through QSharedPointer, by whoever shows
// it and by the frame loader's requests, and the last of them may let it go
// on the loader's thread.
class VideoFile
{
    Q_DECLARE_TR_FUNCTIONS(VideoFile)
public:
    VideoFile();
    ~VideoFile();
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;

    // On failure sets *error (when given) to a message for the user.
    bool openFile(const QString& path, QString* error);

    // The path the open file was opened with; empty when nothing is open.
    QString filePath() const;
    // 0 when nothing is open or the container does not know its duration.
    qint64 getDuration() const;
    // The display size: square pixels, turned upright. Invalid (-1 x -1)
    // when nothing is open.
    QSize getSize() const;
    VideoInfo getInfo() const;

    // Moves to the key frame at or before the position; the next frame
    // returned is the first picture at or after it.
    bool seek(qint64 position);
    // A copy of the next picture at or after the last seek target, upright
    // with square pixels at the display size. When the stream ends after
    // pictures before the target, the previous picture comes back again
    // (black before the first one); a picture that cannot be converted, or a
    // stream with nothing decodable from the target on, gives a null image.
    QImage nextFrame();

private:
    struct Deleter
    {
        void operator()(AVFormatContext* format) const;
        void operator()(AVCodecContext* codec) const;
        void operator()(AVFrame* frame) const;
        void operator()(AVPacket* packet) const;
        void operator()(SwsContext* scaler) const;
    };
    template<typename T> using Owned = std::unique_ptr<T, Deleter>;

    void close();
    QString open(const QString& path);
    QString openDecoder();
    QString prepareImage();
    qint64 streamStart() const;
    qint64 readDuration() const;
    qint64 readFrameStep() const;
    qint64 scanDuration(const QString& path) const;
    bool rewind();
    VideoInfo readInfo() const;
    qint64 readLength() const;
    QString readGeometry();
    qint64 frameTime(const AVFrame* frame) const;
    qint64 countedTime(const AVFrame* frame);
    bool reseekEarlier();
    int receiveFrame();
    QImage convert(const AVFrame* frame);
    void mapToSdr();

    Owned<AVFormatContext> m_format;
    int m_videoStream = -1;
    Owned<AVCodecContext> m_codec;
    Owned<AVFrame> m_frame;
    // The last picture decoded before the seek target, for a stream that
    // ends before reaching it.
    Owned<AVFrame> m_before;
    Owned<AVFrame> m_rgbFrame;
    Owned<AVPacket> m_packet;
    Owned<SwsContext> m_scaler;
    // For HDR pictures: the scaler's 16-bit RGB, mapped to SDR from there.
    std::unique_ptr<HdrToneMap> m_toneMap;
    Owned<AVFrame> m_wideFrame;
    int m_pixelFormat = -1;
    QImage m_image;
    qint64 m_seekTarget = 0;
    // How far before the target the last seek went, and whether a picture
    // has come out of the decoder since: a seek that lands after the target
    // (containers without an index) is done again from further back.
    qint64 m_seekLead = 0;
    bool m_decodedSinceSeek = true;
    // Streams that cannot seek or tell no times are read forward from the
    // start: the time the next picture is due at (counted at the frame rate
    // when the pictures have no time), whether the stream has been read to
    // its end, and whether the current target has been read from the start.
    bool m_readsForward = false;
    qint64 m_frameStep = 0;
    qint64 m_nextTime = 0;
    bool m_ended = false;
    bool m_rewound = false;
    // The stored picture widened to square pixels, before it is turned.
    QSize m_unturnedSize;
    // Taken when the file is opened, for the other threads.
    VideoInfo m_info;
    qint64 m_duration = 0;
    QString m_path;
};
