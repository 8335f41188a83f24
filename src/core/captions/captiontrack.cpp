// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/captiontrack.h"

#include "captions/captionlanguage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

QString captionLabel(const QString& language, const QString& title)
{
    // A title made only of spaces counts as no title, so the language name is used: with language
    // "de" and title "  " the label is captionLanguageName("de").
    if (!title.trimmed().isEmpty())
        return title.trimmed();
    if (!language.isEmpty())
        return captionLanguageName(language);
    return QCoreApplication::translate("CaptionTrack", "Captions");
}

void makeCaptionLabelsDistinct(QVector<CaptionTrack>& tracks)
{
    // Counts each label as it comes, comparing exact, case-sensitive text; the first track with a
    // label keeps it unchanged, so "English", "English" becomes "English", "English 2".
    QHash<QString, int> seen;
    for (CaptionTrack& track : tracks) {
        const int count = ++seen[track.label];
        if (count > 1)
            track.label += QStringLiteral(" %1").arg(count);
    }
}

CaptionTrack captionFileTrack(const QString& path, const QString& language, const QString& label)
{
    const QFileInfo file(path);
    CaptionTrack track;
    track.file = file.absoluteFilePath();
    // Only a ".vtt" extension, in any case, is taken as WebVTT; every other extension, ".srt" or
    // not, is taken as SubRip.
    track.format = file.suffix().compare(QLatin1String("vtt"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("WebVTT")
        : QStringLiteral("SubRip");
    track.language = captionLanguageTag(language);
    if (track.language.isEmpty())
        track.language = captionLanguageTag(file.completeBaseName().section(QLatin1Char('.'), -1));
    track.label =
        label.trimmed().isEmpty() ? captionLabel(track.language, QString()) : label.trimmed();
    return track;
}

QStringList captionFileNames(const QString& baseName, const QVector<CaptionTrack>& tracks)
{
    QStringList names;
    QHash<QString, int> seen;
    for (const CaptionTrack& track : tracks) {
        const QString stem =
            track.language.isEmpty() ? baseName : baseName + QLatin1Char('.') + track.language;
        // Names are told apart without regard to case, but each keeps its own case: tracks "de",
        // "DE" and unknown beside "holiday" give "holiday.de.vtt", "holiday.DE.2.vtt",
        // "holiday.vtt".
        const int count = ++seen[stem.toLower()];
        names << (count > 1 ? QStringLiteral("%1.%2.vtt").arg(stem).arg(count)
                            : stem + QStringLiteral(".vtt"));
    }
    return names;
}

int defaultCaptionTrack(const QVector<CaptionTrack>& tracks, const QLocale& user)
{
    // The locale name "de_CH" gives "de", and a track tagged "de-AT" gives "de" too, so the two
    // match; the comparison is case-sensitive.
    const QString language = user.name().section(QLatin1Char('_'), 0, 0);
    for (int i = 0; i < tracks.size(); ++i) {
        if (tracks.at(i).language.section(QLatin1Char('-'), 0, 0) == language)
            return i;
    }
    return tracks.isEmpty() ? -1 : 0;
}
