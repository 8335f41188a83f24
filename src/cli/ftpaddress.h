// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ftp/qftp.h"

#include <QCommandLineOption>
#include <QString>
#include <QUrl>

#include <memory>

class QCommandLineParser;

class FileManager;
struct FtpLocation;

// An FTP server as `upload` and `publish --ftp` take it: "ftps://" requires
// TLS, "ftp://" uses it when the server offers it, "--plain" sends in clear,
// and "--trust SHA256" trusts exactly the certificate with that fingerprint.
// An "sftp://" address names a server reached over SSH; "--trust SHA256:…"
// then trusts exactly the host key with that fingerprint.
// With "--location NAME" the server is an FTP location saved in the desktop
// program, and the address is only the folder on it.
//
// The folder is everything after the host and port, taken as written: "#",
// "?" and spaces are characters like any other in an FTP folder, although
// a web address would cut the folder short at the first two. Only "%" and
// two hexadecimal digits stand for another character, "%25" for "%" itself.
struct FtpAddress
{
    // Scheme ftp (or sftp), host, port, user name and the password in
    // clear, no path.
    QUrl server;
    // Absolute, decoded; "/" when the address names none.
    QString folder;
    QFtp::Encryption encryption = QFtp::RequireTls;
    // Over SFTP: the SSH host key fingerprint ("SHA256:…") the user trusts.
    QString trustedCertificate;

    bool isSftp() const { return server.scheme() == QLatin1String("sftp"); }
    // The publish target for this server.
    std::unique_ptr<FileManager> target() const;

    // The server as a location keeps it: the password enciphered.
    FtpLocation location() const;
};

class FtpAddressOptions
{
public:
    static const char PASSWORD_VARIABLE[];
    static const char SFTP_PASSWORD_VARIABLE[];
    // How the address is written, for the usage texts.
    static QString syntax();

    FtpAddressOptions();
    void addTo(QCommandLineParser& parser) const;
    // Reads the address and the options; on failure returns false and says
    // why in `error`. The password comes from PASSWORD_VARIABLE when it is
    // set, else from the address or the saved location.
    bool read(const QCommandLineParser& parser, const QString& text, FtpAddress& address,
              QString& error) const;

private:
    bool readUrl(const QCommandLineParser& parser, const QString& text, FtpAddress& address,
                 QString& error) const;
    bool readLocation(const QCommandLineParser& parser, const QString& folder, FtpAddress& address,
                      QString& error) const;
    bool readTrust(const QCommandLineParser& parser, bool sftp, QString& trusted,
                   QString& error) const;

    QCommandLineOption m_plain;
    QCommandLineOption m_trust;
    QCommandLineOption m_location;
};
