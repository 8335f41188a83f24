// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

// One conversion step that produces one output file, run asynchronously. Every
// kind of job keeps the same contract, which the conversion pass and the
// window rely on:
// - progress(current, total) tells how far the job is, 0 <= current <= total,
//   in units of the job's choosing (seconds of media, percent). A total of 0
//   means the job cannot tell its length (a busy bar, never 100 %); current
//   then says nothing.
// - finished(hasError) is emitted exactly once per start(), after the last
//   progress; on an error, getError() and getErrorLog() say why and the output
//   file is gone.
// - After cancel() the job emits nothing more and changes its output no more;
//   a job that makes a new file removes it (the rewriter, which works in
//   place, leaves the file as it was or completely rewritten). cancel()
//   returns without waiting for a process to wind down.
class VideoEncoder : public QObject
{
    Q_OBJECT
public:
    explicit VideoEncoder(const QString& outputFile, QObject* parent = nullptr);
    ~VideoEncoder() override;

    QString outputFile() const { return m_outputFile; }

    // Whether ffmpeg may use several threads for VP8; read when the run starts.
    bool multiThreaded = true;
    // The encoding threads ffmpeg is asked for, whatever the codec; 0 leaves
    // them to the flag above and ffmpeg. Read when the run starts.
    int threads = 0;
    // How far the job's processes stand back for other work, as an increment
    // of their nice value (0: not at all); read when the run starts.
    int niceness = 0;

signals:
    void progress(qint64 current, qint64 total);
    void finished(bool hasError);

public slots:
    virtual void start() = 0;
    // Stops the job silently: no further signals, the output file is removed.
    virtual void cancel() = 0;
    virtual QString getError() const = 0;
    virtual QString getErrorLog() const = 0;

private:
    const QString m_outputFile;
};
