// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ftppassivereply.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
// Gives 0 for text that is not a number or lies outside 1..65535; port 0 cannot be connected to,
// so 0 also serves as the failure value.
int validPort(const QString& digits)
{
    bool ok = false;
    const int port = digits.toInt(&ok);
    return ok && port > 0 && port <= 65535 ? port : 0;
}
} // namespace

int FtpPassiveReply::passivePort(const QString& text)
{
    // Matches the first six comma-separated numbers anywhere in the text, so the parentheses
    // around them are not required.
    static const QRegularExpression numbers(
        QStringLiteral("(\\d+),(\\d+),(\\d+),(\\d+),(\\d+),(\\d+)"));
    const QRegularExpressionMatch match = numbers.match(text);
    if (!match.hasMatch())
        return 0;
    bool highOk = false;
    bool lowOk = false;
    const int high = match.captured(5).toInt(&highOk);
    const int low = match.captured(6).toInt(&lowOk);
    // Each port byte must fit in 0..255; digit strings too long for an int also fail here through
    // toInt.
    if (!highOk || !lowOk || high > 255 || low > 255)
        return 0;
    // For example, "195,80" gives 195 * 256 + 80 = 50000, while "0,0" gives 0, which validPort
    // rejects.
    return validPort(QString::number(high * 256 + low));
}

int FtpPassiveReply::extendedPassivePort(const QString& text)
{
    const int open = text.indexOf(QLatin1Char('('));
    if (open < 0 || open + 1 >= text.size())
        return 0;
    const QChar delimiter = text.at(open + 1);
    // The character right after "(" is the delimiter. "(|||50000|)" becomes "|||50000|)", which
    // splits into "", "", "", "50000", ")", so index 3 holds the port.
    const QStringList parts = text.mid(open + 1).split(delimiter, Qt::KeepEmptyParts);
    return parts.size() > 3 ? validPort(parts.at(3)) : 0;
}
