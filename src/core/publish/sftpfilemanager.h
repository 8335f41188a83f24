// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/filemanager.h"
#include "sftp/sftpclient.h"

class QIODevice;
class QUrl;

// The server of an "sftp://" address (host, port, user name, password in
// clear) and the host key the user trusts for it.
SftpServer sftpServer(const QUrl& address, const QString& trustedKey);

// Publishes to a server reached over SSH (SFTP). The connection is opened
// by the first operation, after the host key has been checked, and kept for
// the next ones.
//
// As on FTP, a file is written under a temporary name in its folder and
// renamed into place once the server has acknowledged every byte and holds
// the local size: a visitor never gets half a file, and a failed or
// cancelled upload leaves the earlier version and takes its temporary file
// with it. The time limits are those of FTP (see FtpTimeouts).
class SftpFileManager : public FileManager
{
    Q_OBJECT
public:
    explicit SftpFileManager(const SftpServer& server);

    bool mkpath(const QString& path) override;
    bool putfile(const QString& path, const QByteArray& data) override;
    bool putfile(const QString& path, const QString& localFile) override;
    QString errorString() const override;
    void cancel() override { m_client.cancel(); }

    // The host key as the connection found it: known, trusted, unknown or
    // changed, and its fingerprint.
    SftpClient::HostKey hostKey() const { return m_client.hostKey(); }
    const QString& hostKeyFingerprint() const { return m_client.hostKeyFingerprint(); }

private:
    bool connectClient();
    bool store(const QString& path, QIODevice& source);
    bool storeFailed(const QString& path, const QString& temporary);
    bool fail(const QString& text);
    static QString storingFailed(const QString& path, const QString& reason);

    SftpClient m_client;
    QString m_error;
};
