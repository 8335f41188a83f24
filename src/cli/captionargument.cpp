// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captionargument.h"

#include "captions/captionlanguage.h"

#include <QFileInfo>

bool parseCaptionArgument(const QString& argument, bool takesLabel, CaptionTrack* track,
                          QString* error)
{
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
    const QString label = rest.section(QLatin1Char(':'), 1);
    if (!language.isEmpty() && captionLanguageTag(language).isEmpty()) {
        *error = QStringLiteral("'%1' is not a language tag such as de or en-GB.").arg(language);
        return false;
    }
    if (!takesLabel && rest.contains(QLatin1Char(':'))) {
        *error = QStringLiteral("--captions takes FILE or FILE:LANG, not '%1'.").arg(argument);
        return false;
    }
    *track = captionFileTrack(argument.left(end), language, label);
    return true;
}
