// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "captions/captiontrack.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

// Which caption tracks a project publishes, as its settings keep it: the
// tracks left out ("CaptionsLeftOut", so that a track found later is in
// unless the user takes it out) and the captions files the user added from
// elsewhere ("CaptionFiles"). A track is named by captionTrackId().

// "stream:2" for a stream, "file:" and the absolute path for a file.
QString captionTrackId(const CaptionTrack& track);

// The tracks the window lists for the project's video: those found with it
// (findCaptionTracks), then the added files that still exist and are not
// among them.
QVector<CaptionTrack> projectCaptionTracks(const QString& video, const QVariantMap& settings);

// Whether the track goes with the published video: it can become text and
// is not left out.
bool isCaptionTrackChosen(const CaptionTrack& track, const QVariantMap& settings);

// The convertible tracks that are chosen, in the order given.
QVector<CaptionTrack> chosenCaptionTracks(const QVector<CaptionTrack>& tracks,
                                          const QVariantMap& settings);

// Records whether the track is chosen.
void chooseCaptionTrack(QVariantMap& settings, const CaptionTrack& track, bool chosen);

// Adds a captions file from elsewhere, chosen; false when it is listed
// already (found with the video or added before).
bool addCaptionFile(QVariantMap& settings, const QString& video, const QString& file);
