// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/captionpass.h"

#include "captions/captionencoder.h"
#include "encoding/encodedfilecheck.h"
#include "encoding/videoencoderparameters.h"
#include "project/videocache.h"
#include "util/miscutils.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUuid>

#include <utility>

namespace P = VideoEncoderParameters;

namespace {
// Whether releases that did not detect encodings made the same captions:
// they read a file that is valid UTF-8 as UTF-8, any other as Windows-1252,
// and left the streams to ffmpeg as we do.
bool readAsBefore(const CaptionTrack& track)
{
    // Streams always match, as ffmpeg still reads them. A file with a named encoding never does,
    // and an unreadable one counts as not matching. Any other file matches only when it decodes as
    // UTF-8 without error.
    if (track.isStream())
        return true;
    if (!track.encoding.isEmpty())
        return false;
    QFile file(track.file);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(file.readAll());
    return !utf8.hasError();
}
} // namespace

QVariantMap captionCacheParameters(const CaptionTrack& track, qint64 videoLength)
{
    const QFileInfo source(track.file);
    // Path, stream, modification time, size and video length all go into the parameters, so an
    // edited or replaced file, or another length, gives different parameters.
    QVariantMap parameters = {{P::TARGET_FORMAT, QStringLiteral("vtt")},
                              {P::CAPTION_SOURCE, source.absoluteFilePath()},
                              {P::CAPTION_STREAM, track.stream},
                              {P::CAPTION_SOURCE_TIME, source.lastModified().toMSecsSinceEpoch()},
                              {P::CAPTION_SOURCE_SIZE, source.size()},
                              {P::CAPTION_VIDEO_LENGTH, videoLength}};
    // The captions those releases made of other files may be garbled: only
    // entries made since, which carry the encoding, are handed out for them.
    // Their entries for the rest are still good.
    if (!readAsBefore(track))
        parameters.insert(P::CAPTION_ENCODING,
                          track.encoding.isEmpty() ? QStringLiteral("detected") : track.encoding);
    return parameters;
}

// Captions go to the temporary folder until setOutputFolder() names another.
CaptionPass::CaptionPass(QObject* parent)
    : QObject(parent)
    , m_outputFolder(QDir::tempPath())
{
    // For receivers on other threads.
    qRegisterMetaType<ConversionPass::Outcome>();
}

CaptionPass::~CaptionPass()
{
    // Signals are blocked first, so cancel() marks pending tracks and removes their partial files
    // without telling receivers anything during destruction.
    blockSignals(true);
    cancel();
}

void CaptionPass::setOutputFolder(const QString& folder)
{
    m_outputFolder = folder;
}

void CaptionPass::start(const QVector<CaptionTrack>& tracks, qint64 videoLength, VideoCache* cache)
{
    // A start() while running is ignored. Each start rebuilds the tracks and their cache
    // parameters.
    if (m_running)
        return;
    m_running = true;
    m_videoLength = videoLength;
    m_cache = cache;
    m_current = -1;
    m_tracks.clear();
    for (const CaptionTrack& track : tracks) {
        m_tracks.append(Track());
        m_tracks.last().track = track;
        m_tracks.last().parameters = captionCacheParameters(track, videoLength);
    }
    // Tracks that cannot be converted fail at once, with their reason as both error and log. A
    // cached file that still exists is used as it is. The loop stops if a receiver of
    // trackFinished cancels.
    for (int i = 0; i < m_tracks.size() && m_running; ++i) {
        Track& track = m_tracks[i];
        const QString cached = m_cache ? m_cache->getVideo(track.parameters) : QString();
        if (!track.track.convertible) {
            track.error = track.errorLog = track.track.reason;
            end(i, Outcome::Failed);
        } else if (!cached.isEmpty() && QFile::exists(cached)) {
            track.output = cached;
            end(i, Outcome::FromCache);
        }
    }
    startNext();
}

void CaptionPass::startNext()
{
    if (!m_running)
        return;
    // Skips every track already ended by start() or by earlier jobs.
    do {
        ++m_current;
    } while (m_current < m_tracks.size() && m_tracks.at(m_current).outcome != Outcome::Pending);
    // When all are done, finished(true) is emitted only if each track was converted or came from
    // the cache, which an empty list also satisfies.
    if (m_current >= m_tracks.size()) {
        m_running = false;
        bool converted = true;
        for (const Track& track : std::as_const(m_tracks))
            converted = converted &&
                (track.outcome == Outcome::Converted || track.outcome == Outcome::FromCache);
        emit finished(converted);
        return;
    }
    Track& track = m_tracks[m_current];
    QDir().mkpath(m_outputFolder);
    // Each job writes to the partial name of a new UUID-named file in the output folder, which is
    // created if missing. The target name becomes the output only once the job succeeds.
    track.target =
        QStringLiteral("%1/%2.vtt").arg(m_outputFolder, UUid2String(QUuid::createUuid()));
    track.output = partialFileName(track.target);
    m_job = createCaptionEncoder(track.track, track.output, m_videoLength);
    m_job->setParent(this);
    connect(m_job, &VideoEncoder::finished, this, &CaptionPass::jobFinished);
    m_job->start();
}

void CaptionPass::jobFinished(bool hasError)
{
    // A runner may tell of one run twice; the first account counts.
    if (!m_job || sender() != m_job)
        return;
    // The note is read only when the job is a CaptionWriter. Error and log are copied before
    // retire() lets go of the job.
    Track& track = m_tracks[m_current];
    if (const auto* writer = qobject_cast<const CaptionWriter*>(m_job))
        track.note = writer->note();
    if (hasError) {
        track.error = m_job->getError();
        track.errorLog = m_job->getErrorLog();
    }
    retire();
    // finishPartialFile on the target gives an error text, empty when it worked. Only then does
    // the output become the target and, when there is a cache, get added to it.
    if (!hasError) {
        track.error = finishPartialFile(track.target);
        if (track.error.isEmpty())
            track.output = track.target;
    }
    const bool made = !hasError && track.error.isEmpty();
    if (made && m_cache)
        m_cache->addVideo(track.parameters, track.output);
    end(m_current, made ? Outcome::Converted : Outcome::Failed);
    startNext();
}

// Lets go of the running job, later: it may be the sender of the signal
// being handled.
void CaptionPass::retire()
{
    if (!m_job)
        return;
    // The job's log is kept in the track's error log.
    QFile::remove(changeFileExt(m_job->outputFile(), QStringLiteral("log")));
    // Disconnected, so a late second finished signal from this job is never handled.
    m_job->disconnect(this);
    m_job->deleteLater();
    m_job = nullptr;
}

void CaptionPass::end(int index, Outcome outcome)
{
    Track& track = m_tracks[index];
    track.outcome = outcome;
    // A failed or cancelled track loses its output file. A cached file belongs to a track that
    // ends as FromCache, so it is never removed here.
    if (outcome == Outcome::Failed || outcome == Outcome::Cancelled) {
        if (!track.output.isEmpty())
            QFile::remove(track.output);
        track.output.clear();
    }
    emit trackFinished(index, outcome);
}

void CaptionPass::cancel()
{
    if (!m_running)
        return;
    // The running job is told to stop and is let go. Every track still pending becomes Cancelled,
    // including the current one, whose partial file end() removes.
    if (m_job)
        m_job->cancel();
    retire();
    m_running = false;
    for (int i = 0; i < m_tracks.size(); ++i) {
        if (m_tracks.at(i).outcome == Outcome::Pending)
            end(i, Outcome::Cancelled);
    }
    emit finished(false);
}

QVector<CaptionTrack> CaptionPass::tracks() const
{
    QVector<CaptionTrack> tracks;
    for (const Track& track : m_tracks)
        tracks.append(track.track);
    return tracks;
}

// Indexes out of range give Pending here and empty strings in the accessors below.
CaptionPass::Outcome CaptionPass::outcome(int track) const
{
    return track >= 0 && track < m_tracks.size() ? m_tracks.at(track).outcome : Outcome::Pending;
}

QString CaptionPass::outputFile(int track) const
{
    return track >= 0 && track < m_tracks.size() ? m_tracks.at(track).output : QString();
}

QString CaptionPass::error(int track) const
{
    return track >= 0 && track < m_tracks.size() ? m_tracks.at(track).error : QString();
}

QString CaptionPass::errorLog(int track) const
{
    return track >= 0 && track < m_tracks.size() ? m_tracks.at(track).errorLog : QString();
}

QString CaptionPass::note(int track) const
{
    return track >= 0 && track < m_tracks.size() ? m_tracks.at(track).note : QString();
}
