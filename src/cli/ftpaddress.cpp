#include "ftpaddress.h"

#include "ftp/ftpsecurity.h"

#include <QCommandLineParser>

const char FtpAddressOptions::PASSWORD_VARIABLE[] = "TOVALUMEN_FTP_PASSWORD";

QString FtpAddressOptions::syntax()
{
    return QStringLiteral("ftp[s]://USER@HOST[:PORT]/FOLDER");
}

FtpAddressOptions::FtpAddressOptions()
    : m_plain(QStringLiteral("plain"),
              QStringLiteral("Use plain FTP: the password and the files travel unencrypted. "
                             "Only with an ftp:// address."))
    , m_trust(QStringLiteral("trust"),
              QStringLiteral("Trust the server's certificate with this SHA-256 fingerprint, "
                             "although the system does not (a self-signed one)."),
              QStringLiteral("SHA256"))
{ }

void FtpAddressOptions::addTo(QCommandLineParser& parser) const
{
    parser.addOptions({m_plain, m_trust});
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
    const QString trusted = parser.value(m_trust);
    if (parser.isSet(m_trust) && !FtpCertificate::isFingerprint(trusted)) {
        error =
            QStringLiteral("Not a SHA-256 fingerprint (64 hexadecimal digits): %1").arg(trusted);
        return false;
    }
    address.encryption = scheme == QLatin1String("ftps") ? QFtp::RequireTls
        : parser.isSet(m_plain)                          ? QFtp::PlainFtp
                                                         : QFtp::TlsWhenOffered;
    address.trustedCertificate = trusted;
    address.server = url;
    address.server.setScheme(QStringLiteral("ftp"));
    address.server.setPath(QString());
    address.folder =
        start < 0 ? QStringLiteral("/") : QUrl::fromPercentEncoding(text.mid(start).toUtf8());
    address.server.setPassword(qEnvironmentVariableIsSet(PASSWORD_VARIABLE)
                                   ? qEnvironmentVariable(PASSWORD_VARIABLE)
                                   : url.password(QUrl::FullyDecoded),
                               QUrl::DecodedMode);
    return true;
}
