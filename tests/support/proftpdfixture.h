// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "temporaryfolder.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

// A real proftpd (Debian's, with mod_tls) for tests, configured as hosting
// providers do: TLS 1.3 required on the control and the data connections
// (a data connection must resume the control connection's session),
// uploads never overwrite a file (AllowOverwrite off), one user with a
// password. It runs in the foreground on a free loopback port with a
// configuration written for it, from start() until stop() or the end of the
// object, and also ends when the test process dies.
//
// Run by root, it shuts the user into the served folder and serves it as
// "nobody"; run by anyone else, it serves as that user and cannot shut
// anyone in, so that a folder's server path is its full local path: tests
// name server paths through serverPath().
class ProftpdFixture
{
public:
    ProftpdFixture();
    ~ProftpdFixture();
    ProftpdFixture(const ProftpdFixture&) = delete;
    ProftpdFixture& operator=(const ProftpdFixture&) = delete;

    // Starts the server and waits until it greets; on failure returns false
    // and errorString() tells why.
    bool start();
    void stop();
    bool isRunning() const;
    QString errorString() const { return m_errorString; }

    QString host() const { return QStringLiteral("127.0.0.1"); }
    quint16 port() const { return m_port; }
    QString user() const { return QStringLiteral("tovalumen"); }
    QString password() const { return QStringLiteral("s3cret pass"); }
    QString certificateFingerprint() const { return m_fingerprint; }
    // "ftp://user@host:port", without the password and the path.
    QUrl url() const;

    // The server path of a path inside the served folder ("/site/a.m4v").
    QString serverPath(const QString& path) const;
    // The local path of a path inside the served folder.
    QString localPath(const QString& path) const;
    // Writes a file inside the served folder, with its missing folders, as
    // the server's user would own it.
    bool putFile(const QString& path, const QByteArray& content) const;

    // The commands of the sessions so far with their reply codes, such as
    // "STOR /site/.a.m4v.part 226" (passwords hidden).
    QStringList commands() const;

private:
    bool writeConfiguration(quint16 port);
    bool launch(quint16 port);

    TemporaryFolder m_folder; // the served folder, the configuration and the logs
    QProcess m_process;
    qint64 m_serverPid = 0;
    quint16 m_port = 0;
    QString m_fingerprint;
    QString m_errorString;
    bool m_asRoot;
};
