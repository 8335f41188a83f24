// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "captions/captioncues.h"
#include "captions/captiontrack.h"
#include "encoding/videoencoder.h"

#include <QString>
#include <QVector>

// Writes a UTF-8 WebVTT file from a SubRip or WebVTT file (its syntax told by
// its header, its encoding by decodeCaptionText, with the captions' language
// and the encoding named for them) with the cues fitted to the
// video's length (fitCaptionCues). The work is small: it is done in one go
// from the event loop, after start() has returned. The input may be the
// output itself, which is then rewritten in place.
class CaptionWriter : public VideoEncoder
{
    Q_OBJECT
public:
    // Largest captions file read; anything bigger is not captions.
    static const qint64 MaximumInputSize;

    // simpleMarkup: the input's cue texts carry only simple markup and plain
    // text (ffmpeg's WebVTT), which is made into WebVTT's form (plainCueText).
    CaptionWriter(const QString& input, const QString& output, qint64 videoLength,
                  bool simpleMarkup, QObject* parent = nullptr);

    // The captions' language tag and the encoding the user named (empty:
    // detected), for reading the input's text.
    void readAs(const QString& language, const QString& encoding);
    // Where the input's encoding had to be assumed, a note for the user that
    // names the file and the encoding; empty otherwise.
    QString note() const;

    // The same work at once, for a caller that waits for it (a videoLength
    // of 0: nothing is dropped at the end); the error text, empty when the
    // file is written. *note (when given) is set as note() is.
    static QString convert(const QString& input, const QString& output, qint64 videoLength,
                           bool simpleMarkup, const QString& language = QString(),
                           const QString& encoding = QString(), QString* note = nullptr);
    // Reads the cues of a SubRip or WebVTT file in the language and the
    // encoding (see readAs()); the error text, naming the file, empty when it
    // holds captions.
    static QString read(const QString& input, QVector<CaptionCue>* cues,
                        const QString& language = QString(), const QString& encoding = QString(),
                        QString* note = nullptr);

public slots:
    void start() override;
    void cancel() override;
    QString getError() const override;
    QString getErrorLog() const override;

private slots:
    void write();

private:
    const QString m_input;
    const qint64 m_videoLength;
    const bool m_simpleMarkup;
    QString m_language;
    QString m_encoding;
    QString m_note;
    bool m_cancelled = false;
    bool m_pending = false;
    QString m_error;
};

// The job that makes the WebVTT file of a convertible track for a video of the
// given length in milliseconds (0: unknown), its cue times counted from the
// time the converted video starts at. A stream is taken out of the video by
// ffmpeg, whose converted videos start where the source starts, then fitted;
// a captions file is fitted alone, its times being those of the video as it
// plays. The caller owns the job.
VideoEncoder* createCaptionEncoder(const CaptionTrack& track, const QString& output,
                                   qint64 videoLength);
