// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QSettings;
class QSslCertificate;

// How long a client waits before it gives up on a server: for a reply (and
// for a connection or a handshake to be made), and for an upload to make
// progress.
struct FtpTimeouts
{
    static constexpr int DEFAULT_MS = 30000;
    int replyMs = DEFAULT_MS;
    int transferMs = DEFAULT_MS;

    // From the keys "FtpReplyTimeout" and "FtpTransferTimeout" (seconds);
    // a missing key, or one that is not a positive number, gives the default.
    static FtpTimeouts fromSettings(const QSettings& settings);
};

namespace FtpCertificate {
// The SHA-256 fingerprint of a certificate as the openssl tool prints it:
// upper-case hexadecimal bytes separated by ":".
QString fingerprint(const QSslCertificate& certificate);
// The same fingerprint whatever the letter case and the ":" or spaces between
// the bytes; an empty or malformed text matches nothing.
bool matches(const QString& fingerprint, const QString& trusted);
// Whether the text is a SHA-256 fingerprint in any of those forms.
bool isFingerprint(const QString& text);
} // namespace FtpCertificate
