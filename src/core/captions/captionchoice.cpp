// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/captionchoice.h"

#include "captions/captionfinder.h"
#include "project/projectsettings.h"

#include <QFileInfo>

#include <utility>

QString captionTrackId(const CaptionTrack& track)
{
    // A file's path is made absolute so relative and absolute names of one file give the same id;
    // stream 2 gives "stream:2".
    return track.isStream() ? QStringLiteral("stream:%1").arg(track.stream)
                            : QStringLiteral("file:") + QFileInfo(track.file).absoluteFilePath();
}

QVector<CaptionTrack> projectCaptionTracks(const QString& video, const QVariantMap& settings)
{
    // Tracks found with the video come first; the ids in listed keep an added file that duplicates
    // a found track, or an earlier addition, from being listed twice.
    QVector<CaptionTrack> tracks = findCaptionTracks(video);
    QStringList listed;
    for (const CaptionTrack& track : std::as_const(tracks))
        listed << captionTrackId(track);
    for (const QString& file : settings.value(VIDEO_CAPTION_FILES).toStringList()) {
        const CaptionTrack track = captionFileTrack(file);
        // An added file gone from disk is not listed but stays in the settings.
        if (QFileInfo(file).isFile() && !listed.contains(captionTrackId(track))) {
            tracks.append(track);
            listed << captionTrackId(track);
        }
    }
    // Labels are made distinct only after the found and added tracks are merged.
    makeCaptionLabelsDistinct(tracks);
    return tracks;
}

bool isCaptionTrackChosen(const CaptionTrack& track, const QVariantMap& settings)
{
    // A track that is not convertible is never chosen; a track not in the left-out list, such as a
    // newly found one, is.
    return track.convertible &&
        !settings.value(VIDEO_CAPTIONS_LEFT_OUT).toStringList().contains(captionTrackId(track));
}

QVector<CaptionTrack> chosenCaptionTracks(const QVector<CaptionTrack>& tracks,
                                          const QVariantMap& settings)
{
    QVector<CaptionTrack> chosen;
    for (const CaptionTrack& track : tracks) {
        if (isCaptionTrackChosen(track, settings))
            chosen.append(track);
    }
    return chosen;
}

void chooseCaptionTrack(QVariantMap& settings, const CaptionTrack& track, bool chosen)
{
    QStringList leftOut = settings.value(VIDEO_CAPTIONS_LEFT_OUT).toStringList();
    // Removing first keeps the id in the list at most once, however often this is called.
    leftOut.removeAll(captionTrackId(track));
    if (!chosen)
        leftOut << captionTrackId(track);
    settings.insert(VIDEO_CAPTIONS_LEFT_OUT, leftOut);
}

bool addCaptionFile(QVariantMap& settings, const QString& video, const QString& file)
{
    const CaptionTrack track = captionFileTrack(file);
    // The file is marked chosen before the duplicate check, so re-adding a listed but left-out
    // file chooses it even though false is returned.
    chooseCaptionTrack(settings, track, true);
    for (const CaptionTrack& listed : projectCaptionTracks(video, settings)) {
        if (captionTrackId(listed) == captionTrackId(track))
            return false;
    }
    QStringList added = settings.value(VIDEO_CAPTION_FILES).toStringList();
    added << track.file;
    settings.insert(VIDEO_CAPTION_FILES, added);
    return true;
}
