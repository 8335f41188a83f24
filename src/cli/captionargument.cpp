// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captionargument.h"

#include "captions/captioncharset.h"
#include "captions/captionlanguage.h"

#include <QFileInfo>

bool parseCaptionArgument(const QString& argument, bool takesLabel, CaptionTrack* track,
                          QString* error)
{
    // Starts with the whole argument and cuts it back to each earlier colon until the part before
    // it is a file. Example: for "my:clip.vtt:de" the whole text is no file, then lastIndexOf
    // gives 11 and "my:clip.vtt" is one. With no colon left it gives -1, ending the loop.
    int end = argument.size();
    while (end > 0 && !QFileInfo(argument.left(end)).isFile())
        end = argument.lastIndexOf(QLatin1Char(':'), end - 1);
    if (end <= 0) {
        *error = QStringLiteral("The captions file '%1' does not exist.")
                     .arg(argument.section(QLatin1Char(':'), 0, 0));
        return false;
    }
    const QString rest = argument.mid(end + 1);
    const QString language = rest.section(QLatin1Char(':'), 0, 0);
    QString label = rest.section(QLatin1Char(':'), 1);
    QString encoding;
    const int last = label.lastIndexOf(QLatin1Char(':'));
    // Without labels everything after LANG is the encoding, so a surplus part leaves a colon in it
    // and is rejected below. With labels only a last part that names a known encoding is split
    // off.
    if (!takesLabel) {
        encoding = label;
        label.clear();
    } else if (last >= 0 && isKnownEncoding(label.mid(last + 1))) {
        encoding = label.mid(last + 1);
        label.truncate(last);
    }
    if (!language.isEmpty() && captionLanguageTag(language).isEmpty()) {
        *error = QStringLiteral("'%1' is not a language tag such as de or en-GB.").arg(language);
        return false;
    }
    if (!takesLabel && encoding.contains(QLatin1Char(':'))) {
        *error = QStringLiteral("--captions takes FILE, FILE:LANG or FILE:LANG:ENCODING, not '%1'.")
                     .arg(argument);
        return false;
    }
    if (!encoding.isEmpty() && !isKnownEncoding(encoding)) {
        *error = QStringLiteral("'%1' is not an encoding such as windows-1251 or ISO-8859-2.")
                     .arg(encoding);
        return false;
    }
    *track = captionFileTrack(argument.left(end), language, label);
    track->encoding = encoding;
    return true;
}
