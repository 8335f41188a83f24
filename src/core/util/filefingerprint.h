// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A cheap mark of a file's content, to tell a replaced file that kept the
// size and modification time of the old one (restored from a backup, copied
// with its times): the size and a hash of the first and the last mebibyte.
// Changes only in between go unseen; a re-encoded or edited video changes its
// ends (headers, index). Empty when the file cannot be read.
QString fileFingerprint(const QString& path);
