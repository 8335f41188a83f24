// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/captionencoder.h"

#include "captions/captioncharset.h"
#include "captions/captioncues.h"
#include "encoding/compositevideoencoder.h"
#include "encoding/ffmpegencoder.h"
#include "project/xmlfile.h"
#include "util/miscutils.h"

#include <QFile>
#include <QLocale>
#include <QSharedPointer>
#include <QVariantMap>

// 16 << 20 is 16,777,216 bytes (16 MiB). read() compares the file's size with it before reading
// any of the file.
const qint64 CaptionWriter::MaximumInputSize = 16 << 20;

CaptionWriter::CaptionWriter(const QString& input, const QString& output, qint64 videoLength,
                             bool simpleMarkup, QObject* parent)
    : VideoEncoder(output, parent)
    , m_input(input)
    , m_videoLength(videoLength)
    , m_simpleMarkup(simpleMarkup)
{ }

void CaptionWriter::readAs(const QString& language, const QString& encoding)
{
    m_language = language;
    m_encoding = encoding;
}

QString CaptionWriter::note() const
{
    return m_note;
}

// write() is queued, so it runs from the event loop after start() returns. m_pending turns a
// second start() before then into a no-op instead of a second queued write, and each fresh start
// clears an earlier cancel.
void CaptionWriter::start()
{
    if (m_pending)
        return;
    m_pending = true;
    m_cancelled = false;
    QMetaObject::invokeMethod(this, &CaptionWriter::write, Qt::QueuedConnection);
}

void CaptionWriter::cancel()
{
    // Nothing is written after this; what was written stays, as the writing
    // is one step and finished() has told of it.
    m_cancelled = true;
}

QString CaptionWriter::getError() const
{
    return m_error;
}

// Gives the same text as getError(), as this one-step work keeps no separate log.
QString CaptionWriter::getErrorLog() const
{
    return m_error;
}

// If cancel() came before this ran, it returns with no signal emitted and no file written.
void CaptionWriter::write()
{
    m_pending = false;
    if (m_cancelled)
        return;
    m_error = convert(m_input, outputFile(), m_videoLength, m_simpleMarkup, m_language, m_encoding,
                      &m_note);
    // On failure the output is removed. For a stream job the input is the output, so that is also
    // the file ffmpeg wrote. finished(true) reports the error.
    if (!m_error.isEmpty()) {
        QFile::remove(outputFile());
        emit finished(true);
        return;
    }
    emit progress(1, 1);
    emit finished(false);
}

QString CaptionWriter::convert(const QString& inputFile, const QString& output, qint64 videoLength,
                               bool simpleMarkup, const QString& language, const QString& encoding,
                               QString* note)
{
    QVector<CaptionCue> cues;
    const QString error = read(inputFile, &cues, language, encoding, note);
    if (!error.isEmpty())
        return error;
    if (simpleMarkup) {
        for (CaptionCue& cue : cues)
            cue.text = plainCueText(cue.text);
    }
    if (!saveFileAtomically(output, writeWebVtt(fitCaptionCues(cues, videoLength))))
        return tr("Failed to write the file '%1'.").arg(output);
    return QString();
}

QString CaptionWriter::read(const QString& inputFile, QVector<CaptionCue>* cues,
                            const QString& language, const QString& encoding, QString* note)
{
    QFile input(inputFile);
    if (!input.open(QIODevice::ReadOnly))
        return tr("Failed to read the captions file '%1'.").arg(inputFile);
    // Checked after opening, so a missing file is reported as unreadable rather than too large.
    if (input.size() > MaximumInputSize)
        return tr("The file '%1' is too large to hold captions.").arg(inputFile);
    // The system locale's name goes along with the captions' language and the named encoding. The
    // result holds the text, the encoding used and whether that encoding was assumed.
    const CaptionText decoded =
        decodeCaptionText(input.readAll(), language, QLocale().name(), encoding);
    input.close();
    // Cleared when nothing was assumed, so a note from an earlier read never stays in a reused
    // string.
    if (note)
        *note = decoded.assumed ? tr("The encoding of the captions file '%1' is not known for "
                                     "certain: it is read as %2. If its text looks wrong, name "
                                     "its encoding.")
                                      .arg(inputFile, decoded.encoding)
                                : QString();
    const QString& text = decoded.text;
    // The start of the decoded text decides: text beginning with WEBVTT is parsed as WebVTT and
    // anything else as SubRip, so a WebVTT file with something before its header goes to the
    // SubRip parser.
    const CaptionSyntax syntax =
        text.startsWith(QLatin1String("WEBVTT")) ? CaptionSyntax::WebVtt : CaptionSyntax::SubRip;
    QString error;
    if (!parseCaptionCues(text, syntax, cues, &error))
        return tr("Failed to read captions from '%1': %2").arg(inputFile, error);
    return QString();
}

VideoEncoder* createCaptionEncoder(const CaptionTrack& track, const QString& output,
                                   qint64 videoLength)
{
    // A captions file only needs reading, decoding and fitting, so a lone writer does it with the
    // track's language and encoding.
    if (!track.isStream()) {
        auto* writer = new CaptionWriter(track.file, output, videoLength, false);
        writer->readAs(track.language, track.encoding);
        return writer;
    }
    // ffmpeg counts the times from the source's start, as it does for the
    // converted videos; its WebVTT carries ASS styling as <b>, <i>, <u> and
    // the rest as plain text.
    const QStringList arguments {QStringLiteral("-y"),
                                 QStringLiteral("-i"),
                                 quotedString(track.file),
                                 QStringLiteral("-map"),
                                 QStringLiteral("0:%1").arg(track.stream),
                                 QStringLiteral("-c:s"),
                                 QStringLiteral("webvtt"),
                                 QStringLiteral("-f"),
                                 QStringLiteral("webvtt")};
    auto* job = new CompositeVideoEncoder(output);
    job->add(QSharedPointer<VideoEncoder>(new FFmpegEncoder(arguments, output)), 0.9);
    job->add(QSharedPointer<VideoEncoder>(new CaptionWriter(output, output, videoLength, true)),
             0.1);
    return job;
}
