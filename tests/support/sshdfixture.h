// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/ftplocation.h"
#include "temporaryfolder.h"

#include <QProcess>
#include <QString>

// A real OpenSSH server for tests: Debian's sshd in the foreground on a free
// loopback port, with a host key, a configuration and an account it makes,
// from start() until stop() or the end of the object (it also ends when the
// test process dies). It serves one user, "tovalumen", by key (the key of
// the client folder sshFolder()) or, in the second configuration, by
// password only.
//
// The account lives in a private mount namespace of the server, where the
// fixture's own passwd and shadow files are laid over the system's: nothing
// of the machine changes. That needs root; tests skip without it. The
// server does not shut the user in: a server path is the full local path
// (serverPath()).
class SshdFixture
{
public:
    enum Login { ByKey, ByPassword };

    explicit SshdFixture(Login login = ByKey);
    ~SshdFixture();
    SshdFixture(const SshdFixture&) = delete;
    SshdFixture& operator=(const SshdFixture&) = delete;

    static bool canRun();
    bool start();
    // Stops and starts again on the same port (a changed host key).
    bool restart();
    void stop();
    bool isRunning() const;
    QString errorString() const { return m_errorString; }

    QString host() const { return QStringLiteral("127.0.0.1"); }
    quint16 port() const { return m_port; }
    QString user() const { return QStringLiteral("tovalumen"); }
    QString password() const { return QStringLiteral("s3cret pass"); }

    // The client's SSH folder: its key (id_ed25519) and, once trusted, the
    // server in known_hosts.
    QString sshFolder() const;
    // The server's host key as OpenSSH prints it ("SHA256:…").
    QString hostKeyFingerprint() const { return m_fingerprint; }
    // A saved SFTP location of this server (after start()), its password
    // enciphered as the settings keep it.
    FtpLocation location(const QString& name, const QString& password = QString(),
                         const QString& trustedKey = QString()) const;
    // Writes the host key into the client's known_hosts (for the port it
    // runs on: after start()), with the host name hashed as ssh's
    // HashKnownHosts does, or in clear.
    bool trustHostKey(bool hashed);
    // Gives the server a new host key; takes effect at the next start().
    // known_hosts keeps the old one.
    bool replaceHostKey();

    // Lets a further key in (the line of its ".pub" file); sshd reads the
    // list at each login.
    bool authorizeKey(const QByteArray& publicKey);

    QString serverPath(const QString& path) const;
    QString localPath(const QString& path) const;
    bool putFile(const QString& path, const QByteArray& content) const;

private:
    bool prepare();
    bool writeConfiguration(quint16 port);
    bool launch(quint16 port);

    Login m_login;
    TemporaryFolder m_folder;
    QProcess m_process;
    qint64 m_serverPid = 0;
    quint16 m_port = 0;
    QString m_fingerprint;
    QString m_errorString;
};
