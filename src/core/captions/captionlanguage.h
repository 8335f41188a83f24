// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The language tag a caption track is published with ("de", "en-GB", "fil"),
// made from what a video's stream tag or a file name says: a two-letter code,
// a three-letter ISO 639-2 code (the form Matroska and MP4 store, "ger",
// "deu", "eng"), or either with further subtags, "-" or "_" between them.
// Three-letter codes of languages that have a two-letter one become that code,
// as pages and browsers use the shortest tag. Empty when the text names no
// language: empty, "und" (undetermined), "mul", "zxx", a code no locale knows
// or anything that is not a tag.
QString captionLanguageTag(const QString& code);

// The language's own name for a tag made by captionLanguageTag, written as a
// list entry starts: "Deutsch", "Français", "English", "Español", "British
// English" for "en-GB". Empty for an empty tag.
QString captionLanguageName(const QString& tag);
