// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class QLocale;

// A set of captions that can go with a published video: a subtitle stream of
// the video itself or a SubRip or WebVTT file.
struct CaptionTrack
{
    // The video for a stream, the captions file otherwise.
    QString file;
    // The stream's index in the video; -1 for a captions file.
    int stream = -1;
    // What the captions are stored as, for the user: ffmpeg's name of a
    // stream's codec ("mov_text", "subrip", "ass", "hdmv_pgs_subtitle"),
    // "SubRip" or "WebVTT" for a file.
    QString format;
    // The language tag (captionLanguageTag); empty when unknown.
    QString language;
    // What a page's caption menu shows.
    QString label;
    // The encoding the user named for a captions file; empty: detected (see
    // decodeCaptionText).
    QString encoding;
    // False for subtitles that are pictures (DVD, Blu-ray, DVB) or of a kind
    // ffmpeg cannot read: they cannot become text; reason then says so.
    bool convertible = true;
    QString reason;

    bool isStream() const { return stream >= 0; }
    bool operator==(const CaptionTrack& other) const
    {
        return file == other.file && stream == other.stream && format == other.format &&
            language == other.language && label == other.label && encoding == other.encoding &&
            convertible == other.convertible && reason == other.reason;
    }
};

// The label of a track with the language tag (may be empty) and, for a
// stream, its title: the title when there is one, else the language's own
// name, else a word for captions of unknown language.
QString captionLabel(const QString& language, const QString& title);

// Labels that a menu can tell apart: the second and later tracks with the
// same label get " 2", " 3"… added.
void makeCaptionLabelsDistinct(QVector<CaptionTrack>& tracks);

// The captions file as a track: the language is the given one, else the one
// its name carries before the extension ("talk.de.srt"), else unknown; the
// label follows it unless one is given.
CaptionTrack captionFileTrack(const QString& path, const QString& language = QString(),
                              const QString& label = QString());

// The names of the tracks' WebVTT files beside a video file named baseName
// and an extension: "holiday.de.vtt", "holiday.vtt" for an unknown language;
// a name that would come again gets ".2", ".3"… before the extension.
QStringList captionFileNames(const QString& baseName, const QVector<CaptionTrack>& tracks);

// Which of the tracks a page shows first: the first one in the user's
// language (the locale's language, whatever the country), else the first
// one; -1 when there is none.
int defaultCaptionTrack(const QVector<CaptionTrack>& tracks, const QLocale& user);
