// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ftp/qftp.h"
#include "publish/filemanager.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <memory>

// Publishes to an FTP server. Each operation drives the asynchronous FTP
// client from a private event loop until it is done, so the caller (the
// publish job's thread) simply calls one after the other. The connection is
// opened by the first operation and kept for the next ones.
//
// A file is stored under a temporary name in its folder and renamed into
// place once the server holds all of it: a visitor never gets half a file,
// and a failed upload leaves the earlier version. The temporary name is
// freed before the upload (a leftover would make some servers refuse it,
// others store to a new name); when the server will not free it, the run
// uses a name of its own. The server's size of the upload (the bytes sent,
// where it cannot tell) must be the local size before the rename. A server
// that will not rename onto an existing file has the earlier version set
// aside first, and put back when the new one still cannot take its place.
// Whatever ends an upload early (a failure, a time limit, a cancel), the
// temporary file is removed as far as the server lets us within moments.
// The time limits come from the settings (see FtpTimeouts).
class FtpFileManager : public FileManager
{
    Q_OBJECT
public:
    // The address gives host, port, user name and the password in clear;
    // the certificate fingerprint is one the user chose to trust.
    FtpFileManager(const QUrl& server, QFtp::Encryption encryption,
                   const QString& trustedCertificate = QString());
    ~FtpFileManager() override;

    // Asks the server for the file's size: a file it can tell no size of
    // is no file there. A server without SIZE is asked for the folder's
    // listing instead.
    Presence presence(const QString& path) override;
    bool mkpath(const QString& path) override;
    bool putfile(const QString& path, const QByteArray& data) override;
    bool putfile(const QString& path, const QString& localFile) override;
    // Why the last operation failed: "Cancelled" after cancel(); for a file,
    // its name and folder with the reason, or that the local file cannot be
    // read; else the FTP client's text.
    QString errorString() const override;
    // Drops the connection at once, without waiting for the server.
    void cancel() override;

private slots:
    void done1(bool error);
    void cont1();

private:
    enum Step {
        Start,
        Connect,
        LoggedIn,
        Ready,
        TryWhole,
        WalkUp,
        CheckUp,
        Root,
        Create,
        Freed,
        Probed,
        Sent,
        Measured,
        Renamed,
        Cleared,
        SetAside,
        Replaced,
        Dropped,
        Restored,
        CleanedUp,
        Looked,
        Listed
    };
    enum Operation { MakePath, PutFile, LookUp };

    bool runOperation(Operation operation);
    void doMkPath(bool error);
    void doPutFile(bool error);
    void doLookUp(bool error);
    void upload();
    void checkUploadedSize(bool error);
    void replaceAside(bool error);
    void failPut(const QString& reason);
    void fail();
    void cleanUp();
    void finish(bool success);
    void retryLater(Step next);
    void cutCurrentPath();
    void stopForCancel();
    // Queues connecting (unless connected) and logging in.
    void logIn();
    bool isRetryable() const;
    bool serverLacksCommand() const;
    QString storingFailed(const QString& reason) const;

    std::unique_ptr<QFtp> m_ftp;
    QUrl m_server;
    QEventLoop m_loop;
    Step m_step = Start;
    Operation m_operation = MakePath;
    QString m_currentPath;
    Presence m_presence = Presence::Unknown;
    int m_attemptsLeft = 0;
    QFile m_file;
    QByteArray m_data;
    bool m_fromFile = false;
    qint64 m_localSize = 0;
    qint64 m_bytesSent = 0;
    // The temporary name of the running upload, and whether it may be on
    // the server (the upload was queued).
    QString m_temporary;
    bool m_stored = false;
    bool m_cleaning = false;
    QTimer m_cleanupLimit;
    // Tells the temporary names of this run apart from other runs'.
    const QString m_runTag;
    bool m_warnedUnencrypted = false;
    int m_result = -1;
    // Why the running file failed (or its local
    // file cannot be read): the steps that follow a failure (putting
    // back the earlier version, removing the temporary file) overwrite the
    // client's text.
    QString m_error;
    std::atomic<bool> m_canceled {false};
};
