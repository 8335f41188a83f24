// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// One caption: when it shows, in milliseconds of the video, and its text in
// WebVTT's cue-text form (<b>, <i> and <u> kept, "&" and "<" as character
// references, one line per line shown, none of them empty).
struct CaptionCue
{
    qint64 start = 0;
    qint64 end = 0;
    // WebVTT cue settings ("line:0 align:start"), empty when there are none.
    QString settings;
    QString text;

    bool operator==(const CaptionCue& other) const
    {
        return start == other.start && end == other.end && settings == other.settings &&
            text == other.text;
    }
};

enum class CaptionSyntax { SubRip, WebVtt };

// The cues of a SubRip or WebVTT text, in the order of their start times.
// SubRip's markup is reduced to what WebVTT knows (<b>, <i>, <u>); other
// tags, and style overrides in braces ("{\an8}"), are dropped; "&", "<" and
// ">" become text. WebVTT cues keep their settings and markup; style, region
// and note blocks are dropped. Blocks without a valid timing line are passed
// over. False, with *error set, when a text that is not blank holds no cue
// (a WebVTT header alone is an empty file of captions).
bool parseCaptionCues(const QString& text, CaptionSyntax syntax, QVector<CaptionCue>* cues,
                      QString* error);

// Cue text that carries only simple markup, as ffmpeg writes it and SubRip
// files hold: <b>, <i> and <u> stay, other tags and "{\...}" overrides go,
// the other "&", "<" and ">" become character references, empty lines go.
QString plainCueText(const QString& text);

// The cues as they fit a video of the given length in milliseconds: cues that
// start at or after its end are dropped, a cue that outlasts it ends with it,
// and a cue that starts before 0 starts at 0 (gone when it ends by then).
// A length of 0 or less means unknown: nothing is dropped at the end.
QVector<CaptionCue> fitCaptionCues(const QVector<CaptionCue>& cues, qint64 length);

// The cues as a UTF-8 WebVTT file.
QByteArray writeWebVtt(const QVector<CaptionCue>& cues);

// "HH:MM:SS.mmm" or "MM:SS.mmm" (WebVTT), "HH:MM:SS,mmm" (SubRip), with one or
// more digits of hours and one to three of fraction; -1 when the text is not a
// time.
qint64 parseCueTime(const QString& text);
