// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "captions/captiontrack.h"
#include "encoding/conversionpass.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QVector>

class VideoCache;
class VideoEncoder;

// Makes the WebVTT files of a video's chosen caption tracks, one after
// another (each takes a moment). A track whose file for the same source and
// video length is in the project's cache is taken from there; each new file
// is added to it.
class CaptionPass : public QObject
{
    Q_OBJECT
public:
    using Outcome = ConversionPass::Outcome;

    explicit CaptionPass(QObject* parent = nullptr);
    // Cancels what still runs.
    ~CaptionPass() override;

    // Where new files are written (made when missing), under a hidden name
    // until they are complete; the system's temporary folder unless set.
    void setOutputFolder(const QString& folder);

    // Starts with the convertible tracks for a video of the given length in
    // milliseconds. The cache may be null. Tracks from the cache, and
    // finished() when nothing is left to make, are reported before this
    // returns. Does nothing while a pass runs.
    void start(const QVector<CaptionTrack>& tracks, qint64 videoLength, VideoCache* cache);
    // Stops the running job and removes its output; the cancelled tracks and
    // finished(false) are reported before this returns.
    void cancel();
    bool isRunning() const { return m_running; }

    // The tracks of the last start(), by the index the reports use.
    QVector<CaptionTrack> tracks() const;
    Outcome outcome(int track) const;
    // The made or cached file; empty otherwise.
    QString outputFile(int track) const;
    // Why the track failed: a line for the user and the job's log.
    QString error(int track) const;
    QString errorLog(int track) const;
    // A note for the user on a made track: the encoding of its file had to
    // be assumed (see CaptionWriter::note()); empty otherwise.
    QString note(int track) const;

signals:
    void trackFinished(int track, ConversionPass::Outcome outcome);
    // Every track has ended; converted is true when each one has a file.
    void finished(bool converted);

private:
    struct Track
    {
        CaptionTrack track;
        QVariantMap parameters;
        Outcome outcome = Outcome::Pending;
        // While it is made, the partial name of target.
        QString output;
        QString target;
        QString error;
        QString errorLog;
        QString note;
    };

    void startNext();
    void jobFinished(bool hasError);
    void end(int index, Outcome outcome);
    void retire();

    QString m_outputFolder;
    qint64 m_videoLength = 0;
    VideoCache* m_cache = nullptr;
    QVector<Track> m_tracks;
    int m_current = -1;
    VideoEncoder* m_job = nullptr;
    bool m_running = false;
};

// What the cache keys a track's file by: the "VideoFormat" "vtt", the source
// file with its time and size as they are now, the stream and the video's
// length.
QVariantMap captionCacheParameters(const CaptionTrack& track, qint64 videoLength);
