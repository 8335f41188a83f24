// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Host key fingerprints as OpenSSH prints them: "SHA256:" and the Base64 of
// the key's SHA-256 hash without its "=" padding (43 characters).
namespace SshFingerprint {
// The fingerprint of a key blob.
QString of(const QByteArray& hash);
// The text as a fingerprint: trimmed, with "SHA256:" added when it was left
// out; empty for an empty text.
QString normalized(const QString& text);
// Whether the text (normalized) is a SHA-256 fingerprint. Base64 tells
// upper and lower case apart: so does the comparison.
bool isFingerprint(const QString& text);
} // namespace SshFingerprint
