// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "captions/captiontrack.h"

#include <QString>

// Reads a --captions argument: FILE, FILE:LANG, FILE:LANG:ENCODING or, where
// labels are taken, FILE:LANG:LABEL and FILE:LANG:LABEL:ENCODING (a last part
// that names no encoding belongs to the label, which may hold colons). FILE
// is the longest part before a colon that names an existing file, so that
// file names with colons work; an empty LANG leaves the language to the file
// name, no ENCODING leaves it to be detected. False, with *error set, when
// no file is named, LANG is not a language tag, ENCODING names no encoding
// or a label comes where none is taken.
bool parseCaptionArgument(const QString& argument, bool takesLabel, CaptionTrack* track,
                          QString* error);
