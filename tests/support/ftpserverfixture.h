// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "temporaryfolder.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

// A real FTP server for tests: pyftpdlib run by the system Python on a free
// loopback port, serving a temporary root folder to one user with a
// password. The server runs from start() until stop() or the end of the
// object, and also ends when the test process dies.
//
// In TLS mode it speaks explicit FTP over TLS only, with a self-signed
// certificate made for it, and refuses data connections that do not resume
// the control connection's TLS session (see refusedDataLine()).
class FtpServerFixture
{
public:
    FtpServerFixture();
    ~FtpServerFixture();
    FtpServerFixture(const FtpServerFixture&) = delete;
    FtpServerFixture& operator=(const FtpServerFixture&) = delete;

    // Takes effect at the next start().
    void setCredentials(const QString& user, const QString& password);
    // Takes effect at the next start(): uploads are received at no more than
    // this many bytes a second (0: no limit). Plain mode only.
    void setReadLimit(int bytesPerSecond) { m_readLimit = bytesPerSecond; }
    // Which renames the server refuses, as some hosting servers do: none
    // (pyftpdlib, like most servers, replaces an existing file), those onto
    // an existing file, or those of a file whose name ends in ".part".
    enum class RenameRefusal { None, OntoExisting, FromPartial };
    // Takes effect at the next start().
    void setRenameRefusal(RenameRefusal refusal) { m_renameRefusal = refusal; }
    // Ways of servers that pyftpdlib does not have by itself.
    enum Quirk {
        // An upload onto an existing name is stored as name.1 (name.2...),
        // as pure-ftpd with automatic renaming (-r) does.
        StoresToNewName = 1,
        // DELE is refused.
        NoDelete = 2,
        // SIZE is an unknown command.
        NoSize = 4,
        // Each received file loses its second half once the transfer is
        // complete and answered.
        CutsUploads = 8,
        // STAT is an unknown command.
        NoStat = 16
    };
    Q_DECLARE_FLAGS(Quirks, Quirk)
    // Take effect at the next start().
    void setQuirks(Quirks quirks) { m_quirks = quirks; }
    // No file of the server can grow beyond this many bytes (0: no limit);
    // a write past it fails as on a full disk.
    void setFileSizeLimit(qint64 bytes) { m_fileSizeLimit = bytes; }
    // Takes effect at the next start(); the certificate is made once.
    void setTls(bool tls) { m_tls = tls; }
    // The certificate's SHA-256 fingerprint as the openssl tool prints it
    // ("AB:CD:..."), once started in TLS mode.
    QString certificateFingerprint() const { return m_fingerprint; }
    // Logged among the commands when a data connection was refused for not
    // resuming the TLS session.
    static QString refusedDataLine()
    {
        return QStringLiteral("# data connection without TLS session reuse");
    }

    // Starts the server and waits until it listens; on failure returns false
    // and errorString() tells why.
    bool start();
    void stop();
    bool isRunning() const;
    QString errorString() const { return m_errorString; }

    QString host() const { return QStringLiteral("127.0.0.1"); }
    quint16 port() const { return m_port; }
    QString user() const { return m_user; }
    QString password() const { return m_password; }
    // "ftp://user@host:port/", without the password.
    QUrl url() const;

    // The folder served as "/", and the local path of a server path in it.
    QString rootPath() const { return m_root.path(); }
    QString localPath(const QString& serverPath) const;

    // Every command line the server received since it was made, in order,
    // such as "USER tovalumen" or "CWD /a" (passwords included).
    QStringList commands() const;

private:
    QString commandLogPath() const;
    QString certificatePath() const;
    bool makeCertificate();

    TemporaryFolder m_root;
    TemporaryFolder m_log; // outside the served root
    QProcess m_process;
    QString m_user = QStringLiteral("tovalumen");
    QString m_password = QStringLiteral("s3cret pass");
    quint16 m_port = 0;
    QString m_errorString;
    bool m_tls = false;
    int m_readLimit = 0;
    RenameRefusal m_renameRefusal = RenameRefusal::None;
    Quirks m_quirks;
    qint64 m_fileSizeLimit = 0;
    QString m_fingerprint;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FtpServerFixture::Quirks)
