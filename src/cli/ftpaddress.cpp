// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ftpaddress.h"

#include "ftp/ftpsecurity.h"
#include "publish/ftpfilemanager.h"
#include "publish/ftplocationstore.h"
#include "publish/passwordcipher.h"
#include "publish/sftpfilemanager.h"
#include "sftp/sshfingerprint.h"

#include <QCommandLineParser>

// When set, the variable's value replaces any password given by the address or the saved location.
// The SFTP variable is used only for sftp servers.
const char FtpAddressOptions::PASSWORD_VARIABLE[] = "TOVALUMEN_FTP_PASSWORD";
const char FtpAddressOptions::SFTP_PASSWORD_VARIABLE[] = "TOVALUMEN_SFTP_PASSWORD";

QString FtpAddressOptions::syntax()
{
    return QStringLiteral("ftp[s]://USER@HOST[:PORT]/FOLDER or sftp://USER@HOST[:PORT]/FOLDER");
}

// --plain is a flag, --trust takes the fingerprint, and --location takes the saved location's
// name.
FtpAddressOptions::FtpAddressOptions()
    : m_plain(QStringLiteral("plain"),
              QStringLiteral("Use plain FTP: the password and the files travel unencrypted. "
                             "Not with an ftps:// address."))
    , m_trust(QStringLiteral("trust"),
              QStringLiteral("Trust the server's certificate with this SHA-256 fingerprint, "
                             "although the system does not (a self-signed one)."),
              QStringLiteral("SHA256"))
    , m_location(QStringLiteral("location"),
                 QStringLiteral("The FTP location NAME saved in the desktop program: its "
                                "server, user, password, encryption and trusted certificate. "
                                "The address is then only the folder on the server."),
                 QStringLiteral("NAME"))
{ }

void FtpAddressOptions::addTo(QCommandLineParser& parser) const
{
    parser.addOptions({m_plain, m_trust, m_location});
}

namespace {
// The folder part of an address: from the first "/" after "://".
int folderStart(const QString& text)
{
    const int scheme = text.indexOf(QLatin1String("://"));
    return scheme < 0 ? -1 : text.indexOf(QLatin1Char('/'), scheme + 3);
}
} // namespace

// The password variable is chosen only after the address is read, so a saved SFTP location also
// uses SFTP_PASSWORD_VARIABLE.
bool FtpAddressOptions::read(const QCommandLineParser& parser, const QString& text,
                             FtpAddress& address, QString& error) const
{
    if (!(parser.isSet(m_location) ? readLocation(parser, text, address, error)
                                   : readUrl(parser, text, address, error)))
        return false;
    const char* variable = address.isSftp() ? SFTP_PASSWORD_VARIABLE : PASSWORD_VARIABLE;
    if (qEnvironmentVariableIsSet(variable))
        address.server.setPassword(qEnvironmentVariable(variable), QUrl::DecodedMode);
    return true;
}

// Without --trust, this returns true and leaves `trusted` as it was, so a saved location's
// fingerprint stays. An SSH fingerprint is normalized before it is checked, but the error shows
// the text as typed.
bool FtpAddressOptions::readTrust(const QCommandLineParser& parser, bool sftp, QString& trusted,
                                  QString& error) const
{
    if (!parser.isSet(m_trust))
        return true;
    trusted = parser.value(m_trust);
    if (sftp) {
        trusted = SshFingerprint::normalized(trusted);
        if (SshFingerprint::isFingerprint(trusted))
            return true;
        error = QStringLiteral("Not an SSH host key fingerprint (SHA256: and 43 Base64 "
                               "characters, as ssh-keygen -l prints it): %1")
                    .arg(parser.value(m_trust));
        return false;
    }
    if (FtpCertificate::isFingerprint(trusted))
        return true;
    error = QStringLiteral("Not a SHA-256 fingerprint (64 hexadecimal digits): %1").arg(trusted);
    return false;
}

bool FtpAddressOptions::readUrl(const QCommandLineParser& parser, const QString& text,
                                FtpAddress& address, QString& error) const
{
    const int start = folderStart(text);
    // Read by QUrl, "#" and "?" would end the host part; a password may
    // hold them.
    QString server = start < 0 ? text : text.left(start);
    server.replace(QLatin1Char('#'), QLatin1String("%23"))
        .replace(QLatin1Char('?'), QLatin1String("%3F"));
    const QUrl url(server);
    const QString scheme = url.scheme();
    const bool sftp = scheme == QLatin1String("sftp");
    if (!url.isValid() ||
        (scheme != QLatin1String("ftp") && scheme != QLatin1String("ftps") && !sftp) ||
        url.host().isEmpty()) {
        error =
            QStringLiteral("Not an address of the form ftp://USER@HOST[:PORT]/FOLDER, "
                           "ftps://USER@HOST[:PORT]/FOLDER or sftp://USER@HOST[:PORT]/FOLDER: %1")
                .arg(QUrl(text).toString(QUrl::RemovePassword));
        return false;
    }
    if (parser.isSet(m_plain) && scheme != QLatin1String("ftp")) {
        error = sftp
            ? QStringLiteral("--plain does not apply to an sftp:// address: SSH always "
                             "encrypts.")
            : QStringLiteral("--plain contradicts an ftps:// address, which requires TLS.");
        return false;
    }
    if (!readTrust(parser, sftp, address.trustedCertificate, error))
        return false;
    // ftps gives RequireTls, ftp with --plain gives PlainFtp, and plain ftp gives TlsWhenOffered.
    // An sftp address also gets TlsWhenOffered, which target() does not pass to the SFTP manager.
    address.encryption = scheme == QLatin1String("ftps") ? QFtp::RequireTls
        : parser.isSet(m_plain)                          ? QFtp::PlainFtp
                                                         : QFtp::TlsWhenOffered;
    address.server = url;
    // An ftps scheme is stored as ftp, and the TLS requirement is carried by `encryption` instead.
    address.server.setScheme(sftp ? QStringLiteral("sftp") : QStringLiteral("ftp"));
    address.server.setPath(QString());
    // Only %XX sequences are decoded. "/a%20b/c#d" becomes "/a b/c#d", and an address without a
    // folder gives "/".
    address.folder =
        start < 0 ? QStringLiteral("/") : QUrl::fromPercentEncoding(text.mid(start).toUtf8());
    // Stores the password decoded, so the "%23" added above is again "#".
    address.server.setPassword(url.password(QUrl::FullyDecoded), QUrl::DecodedMode);
    return true;
}

bool FtpAddressOptions::readLocation(const QCommandLineParser& parser, const QString& folder,
                                     FtpAddress& address, QString& error) const
{
    // With --location the argument is only a folder, so any text holding "://" is rejected.
    if (folder.contains(QLatin1String("://"))) {
        error = QStringLiteral("With --location, give the folder on the server instead of an "
                               "address: %1")
                    .arg(QUrl(folder).toString(QUrl::RemovePassword));
        return false;
    }
    const FtpLocationStore store;
    const QString name = parser.value(m_location);
    const FtpLocation* location = store.find(name);
    // The error lists the saved names, or says that none exist.
    if (!location) {
        QStringList names;
        for (const FtpLocation& saved : store.locations())
            names << saved.name;
        error = names.isEmpty()
            ? QStringLiteral("No FTP location is saved; the desktop program's publish dialog "
                             "saves them.")
            : QStringLiteral("No FTP location is named '%1'; the saved ones are: %2.")
                  .arg(name, names.join(QStringLiteral(", ")));
        return false;
    }
    // The saved fingerprint is the default, and --trust replaces it. Whether it is checked as an
    // SSH fingerprint depends on the saved URL's scheme.
    address.trustedCertificate = location->trustedCertificate;
    if (!readTrust(parser, location->url.scheme() == QLatin1String("sftp"),
                   address.trustedCertificate, error))
        return false;
    // --plain overrides the saved encryption.
    address.encryption = parser.isSet(m_plain) ? QFtp::PlainFtp : location->encryption;
    address.server = location->url;
    const QString password = location->url.password(QUrl::FullyDecoded);
    // Saved passwords are enciphered, so a non-empty one is deciphered here. An empty password
    // stays empty.
    address.server.setPassword(password.isEmpty() ? QString() : decrypt(password),
                               QUrl::DecodedMode);
    address.server.setPath(QString());
    // The folder is taken as written, without percent decoding, and gets a leading "/": "videos"
    // becomes "/videos".
    address.folder = folder.startsWith(QLatin1Char('/')) ? folder : QLatin1Char('/') + folder;
    return true;
}

// The inverse of readLocation: the password is enciphered again, and an empty one stays empty. The
// folder is not part of the location.
FtpLocation FtpAddress::location() const
{
    FtpLocation location;
    location.url = server;
    const QString password = server.password(QUrl::FullyDecoded);
    location.url.setPassword(password.isEmpty() ? QString() : encrypt(password), QUrl::DecodedMode);
    location.encryption = encryption;
    location.trustedCertificate = trustedCertificate;
    return location;
}

// An sftp server gets an SFTP manager built from the server and its host key fingerprint. Any
// other server gets an FTP manager with the encryption and trusted certificate.
std::unique_ptr<FileManager> FtpAddress::target() const
{
    if (isSftp())
        return std::make_unique<SftpFileManager>(sftpServer(server, trustedCertificate));
    return std::make_unique<FtpFileManager>(server, encryption, trustedCertificate);
}
