// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sftp/sshfingerprint.h"

#include <QByteArray>
#include <QRegularExpression>

namespace SshFingerprint {

namespace {
const QLatin1String PREFIX("SHA256:");
}

QString of(const QByteArray& hash)
{
    // A 32-byte hash gives 44 Base64 characters ending in one "=". Omitting it leaves 43.
    return PREFIX + QString::fromLatin1(hash.toBase64(QByteArray::OmitTrailingEquals));
}

QString normalized(const QString& text)
{
    const QString trimmed = text.trimmed();
    // An empty text stays empty, so an unset trusted key never becomes a bare "SHA256:".
    if (trimmed.isEmpty() || trimmed.startsWith(PREFIX))
        return trimmed;
    return PREFIX + trimmed;
}

bool isFingerprint(const QString& text)
{
    // 32 bytes are 256 bits, and 43 characters carry 258. The last character's two low bits are
    // therefore zero, which limits it to this set.
    static const QRegularExpression form(
        QStringLiteral("^SHA256:[A-Za-z0-9+/]{42}[AEIMQUYcgkosw048]$"));
    return form.match(normalized(text)).hasMatch();
}

} // namespace SshFingerprint
