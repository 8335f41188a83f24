// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "captions/captiontrack.h"

#include <QString>

// Reads a --captions argument: FILE, FILE:LANG or, where labels are taken,
// FILE:LANG:LABEL. FILE is the longest part before a colon that names an
// existing file, so that file names with colons work; an empty LANG leaves
// the language to the file name. False, with *error set, when no file is
// named, LANG is not a language tag or a label comes where none is taken.
bool parseCaptionArgument(const QString& argument, bool takesLabel, CaptionTrack* track,
                          QString* error);
