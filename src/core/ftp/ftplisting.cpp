// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ftplisting.h"

#include <QRegularExpression>

namespace {
// "drwxr-xr-x 2 owner group 4096 Dec 13 23:00 name" (owner or group may be
// missing, the time may be a year): the name is all after the date, spaces
// included; a link's " -> target" is not part of it.
const QRegularExpression UNIX_LINE(QStringLiteral(
    R"(^([-dlbcps])[-rwxsStTl]{9}\S*\s.*?\s[A-Za-z]{3}\s+\d{1,2}\s+(?:\d{1,2}:\d{2}|\d{4}) (.+)$)"));
// "12-13-26  11:00PM       <DIR>          name" or "... 1234 name".
const QRegularExpression DOS_LINE(
    QStringLiteral(R"(^\d{2}-\d{2}-\d{2,4}\s+\d{1,2}:\d{2}(?:[AP]M)?\s+(<DIR>|\d+)\s+(.+)$)"),
    QRegularExpression::CaseInsensitiveOption);

FtpListing::Entry entryOf(const QString& line, const QString& name)
{
    const QString trimmed = line.trimmed();
    QRegularExpressionMatch match = UNIX_LINE.match(trimmed);
    if (match.hasMatch()) {
        const QChar type = match.captured(1).at(0);
        QString entry = match.captured(2);
        if (type == QLatin1Char('l'))
            entry = entry.section(QStringLiteral(" -> "), 0, 0);
        if (entry != name)
            return FtpListing::Entry::None;
        return type == QLatin1Char('d') ? FtpListing::Entry::Folder : FtpListing::Entry::File;
    }
    match = DOS_LINE.match(trimmed);
    if (!match.hasMatch() || match.captured(2) != name)
        return FtpListing::Entry::None;
    return match.captured(1).startsWith(QLatin1Char('<')) ? FtpListing::Entry::Folder
                                                          : FtpListing::Entry::File;
}
} // namespace

FtpListing::Entry FtpListing::find(const QString& listing, const QString& name)
{
    const QStringList lines = listing.split(QRegularExpression(QStringLiteral("\r?\n")));
    for (const QString& line : lines) {
        const Entry entry = entryOf(line, name);
        if (entry != Entry::None)
            return entry;
    }
    return Entry::None;
}
