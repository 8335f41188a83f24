// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ftpsecurity.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSettings>
#include <QSslCertificate>

namespace {
// Reads seconds and returns milliseconds. For example, 45 gives 45000, while 0, -5, 100000, text
// or a missing key all give DEFAULT_MS.
int milliseconds(const QSettings& settings, const QString& key)
{
    bool isNumber = false;
    const int seconds = settings.value(key).toInt(&isNumber);
    // Beyond a day the milliseconds would overflow a timer's int.
    return isNumber && seconds > 0 && seconds <= 86400 ? seconds * 1000 : FtpTimeouts::DEFAULT_MS;
}

// The 64 hexadecimal digits alone, upper case; empty when the text is not a
// SHA-256 fingerprint.
QString bareDigits(QString text)
{
    // Removes the separators first, so "AB:CD..." and "ab cd..." reduce to the same digits; the
    // upper-casing below makes letter case irrelevant.
    text.remove(QRegularExpression(QStringLiteral("[:\\s]")));
    static const QRegularExpression digits(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    return digits.match(text).hasMatch() ? text.toUpper() : QString();
}
} // namespace

FtpTimeouts FtpTimeouts::fromSettings(const QSettings& settings)
{
    FtpTimeouts timeouts;
    timeouts.replyMs = milliseconds(settings, QStringLiteral("FtpReplyTimeout"));
    timeouts.transferMs = milliseconds(settings, QStringLiteral("FtpTransferTimeout"));
    return timeouts;
}

QString FtpCertificate::fingerprint(const QSslCertificate& certificate)
{
    if (certificate.isNull())
        return QString();
    // toHex(':') puts a colon between each pair of digits. A null certificate gives an empty text,
    // which matches nothing.
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper());
}

bool FtpCertificate::matches(const QString& fingerprint, const QString& trusted)
{
    const QString digits = bareDigits(fingerprint);
    // Checking that the first text is non-empty keeps two malformed texts from matching each
    // other, since both reduce to an empty string.
    return !digits.isEmpty() && digits == bareDigits(trusted);
}

bool FtpCertificate::isFingerprint(const QString& text)
{
    // Accepts the same forms as matches, with or without colons or spaces and in either case.
    return !bareDigits(text).isEmpty();
}
