// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// Captions for tests: SubRip and ASS texts, a stream of subtitle pictures and
// clips made with the real ffmpeg that carry them as streams. Everything is
// kept in the test media folder under names made from the content, so that
// clips made of the same parts are made once.
namespace CaptionMedia {
// Three cues: "First line" 1.0–2.5 s, "Café, ça va?" 3.0–4.0 s (two lines:
// "Second" then "line" for the last), 4.5–7.0 s.
QByteArray subRip();
// Two ASS events with override tags: position, colour, size, bold, italic.
QByteArray assScript();
// A PGS stream (Blu-ray subtitles) with one small picture from 1 s to 2 s.
QByteArray pgsPictures();

// The content in a file with the extension; its path.
QString file(const QByteArray& content, const QString& extension);

// A subtitle stream to put into a clip: the content and its file extension,
// the codec it is stored with ("mov_text", "srt", "ass", "copy"), its
// language tag and title (empty for none).
struct Stream
{
    QByteArray content;
    QString extension;
    QString codec;
    QString language;
    QString title;
};

// A 160x120 H.264 clip of the given length with the streams, in the container
// the extension names ("mkv", "mp4", "ts"), its times starting at `start`
// seconds; an empty string when ffmpeg fails.
QString clip(const QVector<Stream>& streams, const QString& extension, double seconds = 5,
             double start = 0);

// The packets of the file's first subtitle stream: their start and end times
// in milliseconds as ffprobe reads them; and the file's start time.
QVector<QPair<qint64, qint64>> subtitleTimes(const QString& path);
qint64 startTime(const QString& path);
} // namespace CaptionMedia
