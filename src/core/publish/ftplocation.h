// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ftp/qftp.h"

#include <QString>
#include <QUrl>

// A named FTP account the user defined once and picks when publishing. The
// password in the address is always the enciphered one (see passwordcipher.h).
// An address with the scheme "sftp" is a server reached over SSH: its
// trusted "certificate" is then the host key fingerprint ("SHA256:…") the
// user chose to trust, and the encryption and passive choices do not apply.
struct FtpLocation
{
    QString name;
    QUrl url;
    bool passive = true;
    QFtp::Encryption encryption = QFtp::RequireTls;
    // The SHA-256 fingerprint of a certificate the user chose to trust for
    // this server although the system does not; empty when none.
    QString trustedCertificate {};
};

// The names of the encryption choices in the settings and the publish
// parameters: "RequireTls", "TlsWhenOffered" and "Plain".
namespace FtpEncryptionName {
QString toText(QFtp::Encryption encryption);
// A missing or unknown name was stored before the choice existed: such a
// location worked in clear, and keeps working with TLS when it is offered.
QFtp::Encryption fromText(const QString& text);
} // namespace FtpEncryptionName
