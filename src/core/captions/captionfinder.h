// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "captions/captiontrack.h"

#include <QString>
#include <QVector>

// The captions that go with a video: its subtitle streams (text ones, and
// picture ones marked as not convertible), then the captions files beside it
// in name order. A video that cannot be read yields its files alone.
QVector<CaptionTrack> findCaptionTracks(const QString& video);

// Whether the file name (no folder) is one of the video's captions files: the
// video's name without its extension, optionally a language tag, then ".srt"
// or ".vtt" in any case ("holiday.srt", "holiday.de.vtt" for "holiday.mp4").
// *language gets the tag, empty when the name carries none.
bool isCaptionFileOf(const QString& video, const QString& fileName, QString* language);
