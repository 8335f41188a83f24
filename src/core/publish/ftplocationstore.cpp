// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/ftplocationstore.h"

#include <QSettings>

#include <algorithm>

namespace {
const QString FTP_LIST = QStringLiteral("FtpList");
const QString SFTP = QStringLiteral("sftp");
// A location saved before SFTP existed has no protocol: it is FTP.
const QString SFTP_PROTOCOL = QStringLiteral("SFTP");

// Save omits a port equal to this default, and reading falls back to it: an FTP location on port
// 21 writes no Port key and reads back with 21, while an SFTP one on 2222 stores 2222.
int defaultPort(bool sftp)
{
    return sftp ? 22 : 21;
}

// Builds one location per entry of the FtpList array, in stored order. An absent key reads as an
// empty string, so the host or the user may come back empty.
QList<FtpLocation> readLocations()
{
    QSettings settings;
    QList<FtpLocation> locations;
    const int count = settings.beginReadArray(FTP_LIST);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        FtpLocation location;
        location.name = settings.value(QStringLiteral("Name")).toString();
        // Only the exact text "SFTP" selects SFTP. An absent or different Protocol value gives the
        // ftp scheme and a default port of 21.
        const bool sftp = settings.value(QStringLiteral("Protocol")).toString() == SFTP_PROTOCOL;
        location.url.setScheme(sftp ? SFTP : QStringLiteral("ftp"));
        location.url.setHost(settings.value(QStringLiteral("Host")).toString(), QUrl::DecodedMode);
        location.url.setPort(settings.value(QStringLiteral("Port"), defaultPort(sftp)).toInt());
        location.url.setUserName(settings.value(QStringLiteral("User")).toString(),
                                 QUrl::DecodedMode);
        location.url.setPassword(settings.value(QStringLiteral("Password")).toString(),
                                 QUrl::DecodedMode);
        // An absent Passive key reads as false, not as the struct's default of true; save always
        // writes the key, as 1 or 0.
        location.passive = settings.value(QStringLiteral("Passive")).toBool();
        location.encryption =
            FtpEncryptionName::fromText(settings.value(QStringLiteral("Encryption")).toString());
        location.trustedCertificate =
            settings.value(QStringLiteral("TrustedCertificate")).toString();
        locations.append(location);
    }
    settings.endArray();
    return locations;
}
} // namespace

FtpLocationStore::FtpLocationStore()
    : m_locations(readLocations())
{ }

FtpLocationStore::FtpLocationStore(QList<FtpLocation> locations)
    : m_locations(std::move(locations))
{ }

// A linear search. The pointer points into the list and may dangle once the list is changed
// through locations().
const FtpLocation* FtpLocationStore::find(const QString& name) const
{
    const auto found =
        std::find_if(m_locations.cbegin(), m_locations.cend(),
                     [&name](const FtpLocation& location) { return location.name == name; });
    return found == m_locations.cend() ? nullptr : &*found;
}

void FtpLocationStore::save() const
{
    QSettings settings;
    // A shorter list must not leave the keys of removed entries behind.
    settings.remove(FTP_LIST);
    settings.beginWriteArray(FTP_LIST, m_locations.size());
    for (int i = 0; i < m_locations.size(); ++i) {
        const FtpLocation& location = m_locations.at(i);
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("Name"), location.name);
        const bool sftp = location.url.scheme() == SFTP;
        // Written only for SFTP, because reading takes a missing Protocol key as FTP.
        if (sftp)
            settings.setValue(QStringLiteral("Protocol"), SFTP_PROTOCOL);
        settings.setValue(QStringLiteral("Host"), location.url.host(QUrl::FullyDecoded));
        const int port = location.url.port(defaultPort(sftp));
        if (port != defaultPort(sftp))
            settings.setValue(QStringLiteral("Port"), port);
        const QString user = location.url.userName(QUrl::FullyDecoded);
        // Without a user name, neither the user nor the password is stored, so such a location
        // reads back with an empty password.
        if (!user.isEmpty()) {
            settings.setValue(QStringLiteral("User"), user);
            // Enciphered, as the location holds it.
            settings.setValue(QStringLiteral("Password"),
                              location.url.password(QUrl::FullyDecoded));
        }
        settings.setValue(QStringLiteral("Passive"), location.passive ? 1 : 0);
        settings.setValue(QStringLiteral("Encryption"),
                          FtpEncryptionName::toText(location.encryption));
        // Left out when empty, which reads back as an empty string.
        if (!location.trustedCertificate.isEmpty())
            settings.setValue(QStringLiteral("TrustedCertificate"), location.trustedCertificate);
    }
    settings.endArray();
}
