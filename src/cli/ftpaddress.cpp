// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ftpaddress.h"

#include "ftp/ftpsecurity.h"
#include "publish/ftplocationstore.h"
#include "publish/passwordcipher.h"

#include <QCommandLineParser>

const char FtpAddressOptions::PASSWORD_VARIABLE[] = "TOVALUMEN_FTP_PASSWORD";

QString FtpAddressOptions::syntax()
{
    return QStringLiteral("ftp[s]://USER@HOST[:PORT]/FOLDER");
}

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

bool FtpAddressOptions::read(const QCommandLineParser& parser, const QString& text,
                             FtpAddress& address, QString& error) const
{
    if (!(parser.isSet(m_location) ? readLocation(parser, text, address, error)
                                   : readUrl(parser, text, address, error)))
        return false;
    if (qEnvironmentVariableIsSet(PASSWORD_VARIABLE))
        address.server.setPassword(qEnvironmentVariable(PASSWORD_VARIABLE), QUrl::DecodedMode);
    return true;
}

bool FtpAddressOptions::readTrust(const QCommandLineParser& parser, QString& trusted,
                                  QString& error) const
{
    if (!parser.isSet(m_trust))
        return true;
    trusted = parser.value(m_trust);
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
    if (!url.isValid() || (scheme != QLatin1String("ftp") && scheme != QLatin1String("ftps")) ||
        url.host().isEmpty()) {
        error = QStringLiteral("Not an address of the form ftp://USER@HOST[:PORT]/FOLDER or "
                               "ftps://USER@HOST[:PORT]/FOLDER: %1")
                    .arg(QUrl(text).toString(QUrl::RemovePassword));
        return false;
    }
    if (parser.isSet(m_plain) && scheme == QLatin1String("ftps")) {
        error = QStringLiteral("--plain contradicts an ftps:// address, which requires TLS.");
        return false;
    }
    if (!readTrust(parser, address.trustedCertificate, error))
        return false;
    address.encryption = scheme == QLatin1String("ftps") ? QFtp::RequireTls
        : parser.isSet(m_plain)                          ? QFtp::PlainFtp
                                                         : QFtp::TlsWhenOffered;
    address.server = url;
    address.server.setScheme(QStringLiteral("ftp"));
    address.server.setPath(QString());
    address.folder =
        start < 0 ? QStringLiteral("/") : QUrl::fromPercentEncoding(text.mid(start).toUtf8());
    address.server.setPassword(url.password(QUrl::FullyDecoded), QUrl::DecodedMode);
    return true;
}

bool FtpAddressOptions::readLocation(const QCommandLineParser& parser, const QString& folder,
                                     FtpAddress& address, QString& error) const
{
    if (folder.contains(QLatin1String("://"))) {
        error = QStringLiteral("With --location, give the folder on the server instead of an "
                               "address: %1")
                    .arg(QUrl(folder).toString(QUrl::RemovePassword));
        return false;
    }
    const FtpLocationStore store;
    const QString name = parser.value(m_location);
    const FtpLocation* location = store.find(name);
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
    address.trustedCertificate = location->trustedCertificate;
    if (!readTrust(parser, address.trustedCertificate, error))
        return false;
    address.encryption = parser.isSet(m_plain) ? QFtp::PlainFtp : location->encryption;
    address.server = location->url;
    const QString password = location->url.password(QUrl::FullyDecoded);
    address.server.setPassword(password.isEmpty() ? QString() : decrypt(password),
                               QUrl::DecodedMode);
    address.server.setPath(QString());
    address.folder = folder.startsWith(QLatin1Char('/')) ? folder : QLatin1Char('/') + folder;
    return true;
}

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
