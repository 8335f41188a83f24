// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The names a server target gives its files while it replaces them, the
// same over FTP and SFTP: a visitor never sees them (they are hidden files
// beside the file), and a later run finds and removes what an earlier one
// left. Paths are absolute, with "/" separators.
namespace ServerPath {
// The name a file is uploaded under before it is renamed to `path`
// (".NAME.part"): the same for every run, so that the next run removes a
// leftover, or, with a run's tag, a name no other run uses.
QString temporary(const QString& path, const QString& runTag = QString());
// Where the earlier version waits while the new one takes its place
// (".NAME.old").
QString setAside(const QString& path);
// The folder of a path, "/" for the root.
QString folderOf(const QString& path);
// The last part of a path.
QString fileName(const QString& path);
} // namespace ServerPath
