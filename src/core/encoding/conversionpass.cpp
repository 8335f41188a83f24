// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/conversionpass.h"

#include "encoding/encodedfilecheck.h"
#include "encoding/encoderschedule.h"
#include "encoding/ffmpegfailurereason.h"
#include "encoding/videoencoder.h"
#include "encoding/videoencoderbuilder.h"
#include "encoding/videoencoderparameters.h"
#include "encoding/webformat.h"
#include "project/projectsettings.h"
#include "project/videocache.h"
#include "util/miscutils.h"
#include "video/videofile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUuid>

namespace {
// What tells that a file was cut or replaced: its size and the time of its
// last change.
QPair<qint64, QDateTime> fileStamp(const QString& path)
{
    const QFileInfo file(path);
    return {file.size(), file.lastModified()};
}
} // namespace

struct ConversionPass::Format
{
    QString key;
    QVariantMap parameters;
    // While it is encoded, the partial name of target.
    QString output;
    QString target;
    Outcome outcome = Outcome::Pending;
    FormatProgress progress;
    // Only while it runs; deleted later, as it may be the sender of the
    // signal being handled.
    VideoEncoder* encoder = nullptr;
    QString error;
    QString errorLog;
};

ConversionPass::ConversionPass(QObject* parent)
    : QObject(parent)
    , m_outputFolder(QDir::tempPath())
{
    // For receivers on other threads.
    qRegisterMetaType<OverallProgress>();
    qRegisterMetaType<ConversionPass::Outcome>();
}

ConversionPass::~ConversionPass()
{
    // Silent: nobody should hear from an object being destroyed.
    blockSignals(true);
    cancel();
}

void ConversionPass::setOutputFolder(const QString& folder)
{
    m_outputFolder = folder;
}

void ConversionPass::setMultiThreaded(bool multiThreaded)
{
    m_multiThreaded = multiThreaded;
}

void ConversionPass::start(const QString& video, const QVariantMap& parameters,
                           const QStringList& formats, VideoCache* cache)
{
    if (m_running)
        return;
    m_running = true;
    m_cache = cache;
    m_video = video;
    m_videoStamp = fileStamp(video);
    m_formats.clear();
    m_clock.start();
    m_sourceLength = sourceLength(video);
    QDir().mkpath(m_outputFolder);
    for (const QString& key : formats) {
        if (find(key))
            continue;
        auto format = std::make_unique<Format>();
        format->key = key;
        format->parameters = parameters;
        m_formats.push_back(std::move(format));
    }
    // Every format is set up before the first report, so that a receiver
    // asking about the pass sees all of it.
    for (const auto& format : m_formats)
        prepareFormat(*format, video);
    startEncoders();
    finishIfDone();
}

// Ends a format that cannot or need not be encoded; otherwise gives it an
// encoder, not yet started.
void ConversionPass::prepareFormat(Format& format, const QString& video)
{
    const WebFormat* web = findWebFormat(format.key);
    if (!web) {
        format.error = tr("Unknown video format '%1'.").arg(format.key);
        end(format, Outcome::Failed);
        return;
    }
    format.parameters.insert(VideoEncoderParameters::TARGET_FORMAT, web->extension);
    const QString cached = m_cache ? m_cache->getVideo(format.parameters) : QString();
    // Checked again when handed out: a file removed or damaged since it was
    // cached, or cut short by an earlier version that did not check, is made
    // again and its entry replaced.
    if (!cached.isEmpty() && checkEncodedFile(cached, m_sourceLength).isEmpty()) {
        format.output = cached;
        end(format, Outcome::FromCache);
        return;
    }
    format.target = QStringLiteral("%1/%2.%3")
                        .arg(m_outputFolder, UUid2String(QUuid::createUuid()), web->extension);
    format.output = partialFileName(format.target);
    const std::unique_ptr<VideoEncoderBuilder> builder(web->createBuilder());
    QVariantMap encoderParameters = format.parameters;
    format.encoder = builder->createEncoder(video, format.output, encoderParameters);
    format.encoder->setParent(this);
    format.encoder->multiThreaded = m_multiThreaded;
    connect(
        format.encoder, &VideoEncoder::progress, this,
        [this, &format](qint64 current, qint64 total) { encoderProgress(format, current, total); });
    connect(format.encoder, &VideoEncoder::finished, this,
            [this, &format](bool hasError) { encoderFinished(format, hasError); });
}

// The encoders share the cores as scheduleEncoders() arranges them.
void ConversionPass::startEncoders()
{
    QVector<Format*> encoding;
    QVector<EncoderLoad> loads;
    for (const auto& format : m_formats) {
        if (!format->encoder)
            continue;
        const WebFormat* web = findWebFormat(format->key);
        encoding << format.get();
        // The setting against several threads for VP8 makes its encoder one
        // that cannot spread.
        const bool threaded = web->threaded && (m_multiThreaded || web->key != VIDEO_WEBM_FORMAT);
        loads << EncoderLoad {web->cost, threaded};
    }
    const QVector<EncoderSlot> arranged = scheduleEncoders(loads, QThread::idealThreadCount());
    for (int i = 0; i < encoding.size(); ++i) {
        VideoEncoder* encoder = encoding.at(i)->encoder;
        encoder->threads = arranged.at(i).threads;
        encoder->niceness = arranged.at(i).niceness;
    }
    // An encoder that fails as it starts is let go of at once, and a receiver
    // of that report may cancel the pass: only encoders still held start.
    for (Format* format : encoding) {
        if (format->encoder)
            format->encoder->start();
    }
}

void ConversionPass::encoderProgress(Format& format, qint64 current, qint64 total)
{
    if (format.outcome != Outcome::Pending)
        return;
    format.progress = {current, total};
    emit formatProgress(format.key, current, total);
    QVector<FormatProgress> encoding;
    for (const auto& each : m_formats) {
        if (each->outcome != Outcome::FromCache)
            encoding.append(each->progress);
    }
    emit progress(overallProgress(encoding, m_clock.elapsed() / 1000));
}

void ConversionPass::encoderFinished(Format& format, bool hasError)
{
    // A runner may tell of one run twice; the first account counts.
    if (format.outcome != Outcome::Pending)
        return;
    // ffmpeg may well end without an error on a source cut short under it,
    // with a short output; whichever way it ends, the change is the cause.
    const bool sourceChanged = fileStamp(m_video) != m_videoStamp;
    if (const QString problem = sourceChanged
            ? tr("The video changed while it was being converted.")
            : outputProblem(format, hasError);
        !problem.isEmpty()) {
        format.error = problem;
        format.errorLog = format.encoder->getErrorLog();
        retire(format);
        end(format, Outcome::Failed);
    } else {
        retire(format);
        if (!putInPlace(format)) {
            end(format, Outcome::Failed);
        } else {
            if (m_cache)
                m_cache->addVideo(format.parameters, format.output);
            end(format, Outcome::Converted);
        }
    }
    finishIfDone();
}

// Why the encoder's output is not whole; empty when it is. ffmpeg 5.1 ends
// with success after failing to write its output's last part, with the
// system's reason in its log ("Error writing trailer of ...", "Error closing
// file ...: No space left on device"), and a step after it (the fast-start
// rewrite) then fails on the cut file for a reason of its own: the log's
// reason comes first, whatever the exit. Where the log tells nothing, the
// encoder's own error, else the file's own packets.
QString ConversionPass::outputProblem(const Format& format, bool hasError) const
{
    const FFmpegFileError fileError = ffmpegFileError(format.encoder->getErrorLog(), format.output);
    if (!fileError.reason.isEmpty())
        return tr("Failed to convert the video file: %1 ('%2').")
            .arg(fileError.reason, fileError.file);
    if (hasError) {
        // A failure is one, whether the encoder says why or not.
        const QString error = format.encoder->getError();
        return error.isEmpty() ? tr("Failed to convert the video file '%1'.").arg(format.output)
                               : error;
    }
    return checkEncodedFile(format.output, m_sourceLength);
}

// In milliseconds; 0 when the video cannot be read or does not tell.
qint64 ConversionPass::sourceLength(const QString& video)
{
    VideoFile file;
    return file.openFile(video, nullptr) ? file.getInfo().length : 0;
}

// Lets go of the format's encoder; the output stays only when it is complete.
void ConversionPass::retire(Format& format)
{
    if (!format.encoder)
        return;
    // ffmpeg's log is kept in the pass's error log; the file would only pile
    // up in the output folder.
    QFile::remove(changeFileExt(format.output, QStringLiteral("log")));
    format.encoder->disconnect(this);
    format.encoder->deleteLater();
    format.encoder = nullptr;
}

// Gives the checked output its own name; false, with the reason, when it
// cannot be renamed.
bool ConversionPass::putInPlace(Format& format)
{
    format.error = finishPartialFile(format.target);
    if (!format.error.isEmpty())
        return false;
    format.output = format.target;
    return true;
}

void ConversionPass::end(Format& format, Outcome outcome)
{
    format.outcome = outcome;
    if (outcome == Outcome::Failed || outcome == Outcome::Cancelled) {
        if (!format.output.isEmpty())
            QFile::remove(format.output);
        format.output.clear();
    }
    emit formatFinished(format.key, outcome);
}

void ConversionPass::finishIfDone()
{
    if (!m_running)
        return;
    bool converted = true;
    for (const auto& format : m_formats) {
        if (format->outcome == Outcome::Pending)
            return;
        converted = converted &&
            (format->outcome == Outcome::Converted || format->outcome == Outcome::FromCache);
    }
    m_running = false;
    emit finished(converted);
}

void ConversionPass::cancel()
{
    if (!m_running)
        return;
    for (const auto& format : m_formats) {
        if (format->outcome != Outcome::Pending)
            continue;
        if (format->encoder)
            format->encoder->cancel();
        retire(*format);
        end(*format, Outcome::Cancelled);
    }
    finishIfDone();
}

QStringList ConversionPass::formats() const
{
    QStringList keys;
    for (const auto& format : m_formats)
        keys << format->key;
    return keys;
}

const ConversionPass::Format* ConversionPass::find(const QString& key) const
{
    for (const auto& format : m_formats) {
        if (format->key == key)
            return format.get();
    }
    return nullptr;
}

// A format the pass does not have reads as one that has not ended.
const ConversionPass::Format& ConversionPass::formatOf(const QString& key) const
{
    static const Format none;
    const Format* found = find(key);
    return found ? *found : none;
}

ConversionPass::Outcome ConversionPass::outcome(const QString& format) const
{
    return formatOf(format).outcome;
}

QString ConversionPass::outputFile(const QString& format) const
{
    return formatOf(format).output;
}

QString ConversionPass::error(const QString& format) const
{
    return formatOf(format).error;
}

QString ConversionPass::errorLog(const QString& format) const
{
    return formatOf(format).errorLog;
}

QString ConversionPass::failure(const QString& format) const
{
    const WebFormat* web = findWebFormat(format);
    return tr("The video '%1' was not converted to %2: %3")
        .arg(QFileInfo(m_video).fileName(), web ? web->label : format, error(format));
}

QVariantMap ConversionPass::parameters(const QString& format) const
{
    return formatOf(format).parameters;
}
