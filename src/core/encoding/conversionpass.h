// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "encoding/conversionprogress.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

#include <memory>

class VideoCache;
class VideoEncoder;
struct WebFormat;

// Converts one video into a set of web formats at once, one encoder per
// format, all started together. A format whose output for the same parameters
// is in the project's cache is taken from there and starts nothing; each
// encoded output is added to the cache once it has been found whole (not
// empty, readable and as long as the source), and counts as failed otherwise. Formats are named by
// their settings keys ("WebM", "Mpeg4", "Theora", "LowMpeg").
class ConversionPass : public QObject
{
    Q_OBJECT
public:
    enum class Outcome { Pending, Converted, Failed, Cancelled, FromCache };
    Q_ENUM(Outcome)

    explicit ConversionPass(QObject* parent = nullptr);
    // Cancels what still runs.
    ~ConversionPass() override;

    // Where new outputs are written (made when missing); the system's
    // temporary folder unless set. Each is encoded there under a hidden name
    // and given its own once it has been found whole.
    void setOutputFolder(const QString& folder);
    // Whether ffmpeg may use several threads for VP8.
    void setMultiThreaded(bool multiThreaded);

    // Starts the pass for the video with the encoder parameter map (without
    // "VideoFormat", which each format sets). The cache may be null: then
    // every format is encoded and nothing is remembered. Formats served from
    // the cache, and an unknown format (a failure), are reported before this
    // returns; so is finished() when nothing had to be encoded. Does nothing
    // while a pass runs.
    void start(const QString& video, const QVariantMap& parameters, const QStringList& formats,
               VideoCache* cache);
    // Stops every encoder and removes their outputs; the cancelled formats and
    // finished(false) are reported before this returns.
    void cancel();
    bool isRunning() const { return m_running; }

    // The formats of the last start(), in the order given.
    QStringList formats() const;
    Outcome outcome(const QString& format) const;
    // The converted or cached output of the format; empty otherwise.
    QString outputFile(const QString& format) const;
    // Why the format failed: a line for the user and the encoder's log.
    QString error(const QString& format) const;
    QString errorLog(const QString& format) const;
    // The failure told as a whole, naming the video and the format: what a
    // list of several videos' failures needs.
    QString failure(const QString& format) const;
    // The encoder parameters the format was (or is being) made with, as the
    // cache keys them.
    QVariantMap parameters(const QString& format) const;

signals:
    // total 0: the encoder cannot tell the length (show a busy bar).
    void formatProgress(const QString& format, qint64 current, qint64 total);
    void formatFinished(const QString& format, ConversionPass::Outcome outcome);
    // Over the formats being encoded (not those from the cache).
    void progress(const OverallProgress& overall);
    // Every format has ended; converted is true when each one has an output.
    void finished(bool converted);

private:
    struct Format;

    void prepareFormat(Format& format, const QString& video);
    void startEncoders();
    void encoderProgress(Format& format, qint64 current, qint64 total);
    void encoderFinished(Format& format, bool hasError);
    void end(Format& format, Outcome outcome);
    QString outputProblem(const Format& format, bool hasError) const;
    void retire(Format& format);
    bool putInPlace(Format& format);
    void finishIfDone();
    static qint64 sourceLength(const QString& video);
    const Format* find(const QString& key) const;
    const Format& formatOf(const QString& key) const;

    QString m_outputFolder;
    bool m_multiThreaded = true;
    VideoCache* m_cache = nullptr;
    // What each output must play, in milliseconds; 0 when not known.
    qint64 m_sourceLength = 0;
    // The source as it was when the pass started.
    QString m_video;
    QPair<qint64, QDateTime> m_videoStamp;
    std::vector<std::unique_ptr<Format>> m_formats;
    QElapsedTimer m_clock;
    bool m_running = false;
};
