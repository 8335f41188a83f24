// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Reads the listing a server sends for a folder (to STAT with a path, as to
// LIST): one entry per line, in the "ls -l" form most servers use or in the
// DOS form of Windows servers. Lines of neither form (a heading, the
// closing words of the reply) are no entries.
namespace FtpListing {
enum class Entry { None, File, Folder };
// What the listing holds under exactly this name; a symbolic link counts as
// a file, as the server serves it like one.
Entry find(const QString& listing, const QString& name);
} // namespace FtpListing
