#pragma once

#include "ftp/qftp.h"
#include "publish/filemanager.h"

#include <QEventLoop>
#include <QFile>
#include <QUrl>

#include <atomic>
#include <memory>

// Publishes to an FTP server. Each operation drives the asynchronous FTP
// client from a private event loop until it is done, so the caller (the
// publish job's thread) simply calls one after the other. The connection is
// opened by the first operation and kept for the next ones.
//
// A file is stored under a temporary name in its folder and renamed into
// place once complete: a visitor never gets half a file, and a failed
// upload leaves the earlier version. A server that will not rename onto an
// existing file has the earlier version set aside first, and put back when
// the new one still cannot take its place. The time limits come from the settings
// (see FtpTimeouts).
class FtpFileManager : public FileManager
{
    Q_OBJECT
public:
    // The address gives host, port, user name and the password in clear;
    // the certificate fingerprint is one the user chose to trust.
    FtpFileManager(const QUrl& server, QFtp::Encryption encryption,
                   const QString& trustedCertificate = QString());
    ~FtpFileManager() override;

    bool mkpath(const QString& path) override;
    bool putfile(const QString& path, const QByteArray& data) override;
    bool putfile(const QString& path, const QString& localFile) override;
    // Why the last operation failed: "Cancelled" after cancel(), the refusal
    // of a file's final name, a local file that cannot be read, or else the
    // FTP client's text.
    QString errorString() const override;
    // Drops the connection at once, without waiting for the server.
    void cancel() override;

    // The name a file is uploaded under before it is renamed to `path`: the
    // same for every attempt, so a leftover of a failed one is overwritten.
    static QString temporaryPath(const QString& path);
    // Where the earlier version waits while the new one takes its place.
    static QString setAsidePath(const QString& path);

signals:
    // Bytes of the running upload sent so far, of `total`.
    void dataTransferProgress(qint64 done, qint64 total);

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
        Sent,
        Renamed,
        Cleared,
        SetAside,
        Replaced,
        Dropped,
        Restored
    };
    enum Operation { MakePath, PutFile };

    bool runOperation(Operation operation);
    void doMkPath(bool error);
    void doPutFile(bool error);
    void replaceAside(bool error);
    void finish(bool success);
    void retryLater(Step next);
    void cutCurrentPath();
    void stopForCancel();
    bool isRetryable() const;

    std::unique_ptr<QFtp> m_ftp;
    QUrl m_server;
    QEventLoop m_loop;
    Step m_step = Start;
    Operation m_operation = MakePath;
    QString m_currentPath;
    int m_attemptsLeft = 0;
    QFile m_file;
    QByteArray m_data;
    bool m_fromFile = false;
    int m_result = -1;
    // Why the operation failed where the client's text would not tell: the
    // refusal of a file's final name (the steps that follow a failed rename
    // overwrite the client's text), or a local file that cannot be read.
    QString m_ownError;
    std::atomic<bool> m_canceled {false};
};
