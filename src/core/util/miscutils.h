// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>
#include <QUrl>
#include <QUuid>

// The folder the program loads its installed data from (ffmpeg, languages,
// publishing files, home.url), without a trailing separator. Worked out on the
// first call, thread-safely, and kept for the life of the process.
QString getResourcesPath();

// How the resource folder is chosen: the folder named by the environment, else
// share/tovalumen beside the executable's bin folder. The build tree has the
// installed layout too, so a build, moved or not, and an installed program
// each find their own, and no build path goes into the program.
QString resolveResourcesPath(const QString& fromEnvironment, const QString& executableDir);

// The address kept in an internet-shortcut file, with "%ver%" and "%os%"
// filled in; empty when the file or its URL key is missing.
QString readShortcutUrl(const QString& path);

// The identifier's text without its braces: 36 lower-case characters 8-4-4-4-12.
QString UUid2String(const QUuid& id);

// Rounds each dimension up to a multiple of the alignment's dimension.
QSize alignSize(const QSize& size, const QSize& alignment);

// The path with its last extension replaced by the given one.
QString changeFileExt(const QString& path, const QString& extension);

// Quotes one argument for the ffmpeg command line: the splitting rule of
// QProcess reads three double quotes inside a quoted run as one literal quote.
QString quotedString(QString text);
