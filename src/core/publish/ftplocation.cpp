// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/ftplocation.h"

namespace {
const QString REQUIRE_TLS = QStringLiteral("RequireTls");
const QString TLS_WHEN_OFFERED = QStringLiteral("TlsWhenOffered");
const QString PLAIN = QStringLiteral("Plain");
} // namespace

QString FtpEncryptionName::toText(QFtp::Encryption encryption)
{
    // TlsWhenOffered and any value not named above take the default branch, so every value that is
    // written reads back through fromText as one of the three choices.
    switch (encryption) {
    case QFtp::RequireTls:
        return REQUIRE_TLS;
    case QFtp::PlainFtp:
        return PLAIN;
    default:
        return TLS_WHEN_OFFERED;
    }
}

QFtp::Encryption FtpEncryptionName::fromText(const QString& text)
{
    // The comparison is exact and case-sensitive: "requiretls" yields TlsWhenOffered.
    if (text == REQUIRE_TLS)
        return QFtp::RequireTls;
    if (text == PLAIN)
        return QFtp::PlainFtp;
    return QFtp::TlsWhenOffered;
}
