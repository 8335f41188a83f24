// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/ftpfilemanager.h"

#include "ftp/ftplisting.h"
#include "ftp/ftpsecurity.h"
#include "publish/serverpath.h"

#include <QRandomGenerator>
#include <QSettings>

namespace {
const int CONNECTION_ATTEMPTS = 3;
// The most a removal of a temporary file after a failure or a cancel may
// take, time limits permitting: the user is waiting for the end.
const int CLEANUP_MS = 5000;
} // namespace

FtpFileManager::FtpFileManager(const QUrl& server, QFtp::Encryption encryption,
                               const QString& trustedCertificate)
    : m_ftp(new QFtp)
    , m_server(server)
    , m_runTag(QString::number(QRandomGenerator::global()->generate(), 36))
{
    const FtpTimeouts timeouts = FtpTimeouts::fromSettings(QSettings());
    m_ftp->setEncryption(encryption, trustedCertificate);
    m_ftp->setTimeouts(timeouts);
    m_cleanupLimit.setSingleShot(true);
    m_cleanupLimit.setInterval(qMin(CLEANUP_MS, timeouts.replyMs));
    connect(&m_cleanupLimit, &QTimer::timeout, this, [this] {
        m_ftp->disconnectNow(tr("The temporary file could not be removed in time."));
        finish(false);
    });
    connect(m_ftp.get(), &QFtp::done, this, &FtpFileManager::done1);
    connect(m_ftp.get(), &QFtp::dataTransferProgress, this, [this](qint64 done, qint64 total) {
        m_bytesSent = done;
        emit dataTransferProgress(done, total);
    });
    connect(m_ftp.get(), &QFtp::unencrypted, this, [this] {
        if (m_warnedUnencrypted)
            return;
        m_warnedUnencrypted = true;
        emit warning(tr("The server %1 does not offer TLS: the password and the files travel "
                        "unencrypted.")
                         .arg(m_server.host()));
    });
}

FtpFileManager::~FtpFileManager()
{
    // The client aborts and closes as it goes; this object is no longer
    // there to hear about it.
    m_ftp->disconnect(this);
}

QString FtpFileManager::errorString() const
{
    if (m_canceled)
        return tr("Cancelled");
    return m_error.isEmpty() ? m_ftp->errorString() : m_error;
}

void FtpFileManager::cancel()
{
    m_canceled = true;
    // Runs on this object's thread, in the loop of the running operation
    // (or in the next one, which the flag already stops).
    QMetaObject::invokeMethod(
        this, [this] { stopForCancel(); }, Qt::QueuedConnection);
}

void FtpFileManager::stopForCancel()
{
    // The removal of the temporary file has a time limit of its own.
    if (m_result >= 0 || m_cleaning)
        return;
    // The client tells its running operation's end, which fails the file
    // (see done1); between operations nothing would.
    m_ftp->disconnectNow(tr("Cancelled"));
    if (m_result < 0 && !m_cleaning)
        fail();
}

FileManager::Presence FtpFileManager::presence(const QString& path)
{
    m_currentPath = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    m_presence = Presence::Unknown;
    runOperation(LookUp);
    return m_presence;
}

bool FtpFileManager::mkpath(const QString& path)
{
    // The walk up below cuts at "/" and rebuilds from the root: it needs
    // the absolute form.
    m_server.setPath(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path,
                     QUrl::DecodedMode);
    return runOperation(MakePath);
}

bool FtpFileManager::putfile(const QString& path, const QByteArray& data)
{
    m_currentPath = path;
    m_data = data;
    m_fromFile = false;
    m_localSize = data.size();
    return runOperation(PutFile);
}

bool FtpFileManager::putfile(const QString& path, const QString& localFile)
{
    m_file.setFileName(localFile);
    if (!m_file.open(QIODevice::ReadOnly)) {
        m_error = tr("Failed to read the file '%1'").arg(localFile);
        return false;
    }
    m_currentPath = path;
    m_fromFile = true;
    m_localSize = m_file.size();
    const bool stored = runOperation(PutFile);
    m_file.close();
    return stored;
}

bool FtpFileManager::runOperation(Operation operation)
{
    if (m_canceled)
        return false;
    m_operation = operation;
    m_step = Start;
    m_result = -1;
    m_error.clear();
    m_stored = false;
    m_cleaning = false;
    done1(false);
    // A step may already have ended the operation; the loop would then
    // miss its exit.
    if (m_result < 0)
        m_loop.exec();
    m_data.clear();
    return m_result == 1;
}

void FtpFileManager::finish(bool success)
{
    if (m_result >= 0)
        return;
    m_cleanupLimit.stop();
    m_result = success ? 1 : 0;
    m_loop.exit(m_result);
}

void FtpFileManager::retryLater(Step next)
{
    m_step = next;
    QTimer::singleShot(0, this, &FtpFileManager::cont1);
}

void FtpFileManager::cont1()
{
    done1(false);
}

bool FtpFileManager::isRetryable() const
{
    // A refused login would be refused again, a silent server would stay
    // silent, and a certificate stays untrusted: only a connection that
    // failed is tried anew.
    const QFtp::Error reason = m_ftp->error();
    return m_ftp->state() != QFtp::Connected && reason != QFtp::TimedOut &&
        reason != QFtp::SecurityError;
}

void FtpFileManager::logIn()
{
    if (m_ftp->state() != QFtp::Connected)
        m_ftp->connectToHost(m_server.host(QUrl::FullyDecoded),
                             static_cast<quint16>(m_server.port(21)));
    const QString user = m_server.userName(QUrl::FullyDecoded);
    m_ftp->login(user.isEmpty() ? QStringLiteral("anonymous") : user,
                 m_server.password(QUrl::FullyDecoded));
}

bool FtpFileManager::serverLacksCommand() const
{
    // 500 and 502: unknown or not implemented; 504: not for this argument.
    const int code = m_ftp->lastReplyCode();
    return code == 500 || code == 502 || code == 504;
}

void FtpFileManager::done1(bool error)
{
    if (m_result >= 0)
        return;
    if (m_cleaning) {
        // Whatever became of the removal, the operation has failed.
        finish(false);
        return;
    }
    if (m_canceled) {
        fail();
        return;
    }
    switch (m_step) {
    case Start:
        m_attemptsLeft = CONNECTION_ATTEMPTS;
        m_step = Connect;
        Q_FALLTHROUGH();
    case Connect:
        if (m_ftp->state() != QFtp::LoggedIn) {
            logIn();
            m_step = LoggedIn;
            return;
        }
        m_step = LoggedIn;
        Q_FALLTHROUGH();
    case LoggedIn:
        if (error) {
            if (!isRetryable() || --m_attemptsLeft <= 0)
                fail();
            else
                retryLater(Connect);
            return;
        }
        m_step = Ready;
        break;
    default:
        break;
    }
    if (m_operation == MakePath)
        doMkPath(error);
    else if (m_operation == PutFile)
        doPutFile(error);
    else
        doLookUp(error);
}

void FtpFileManager::cutCurrentPath()
{
    m_currentPath.truncate(qMax(0, m_currentPath.lastIndexOf(QLatin1Char('/'))));
}

void FtpFileManager::doMkPath(bool error)
{
    const QString target = m_server.path(QUrl::FullyDecoded);
    switch (m_step) {
    case Ready:
        if (error) {
            finish(false);
            return;
        }
        m_ftp->cd(target);
        m_step = TryWhole;
        return;
    case TryWhole:
    case CheckUp:
        if (error) {
            if (m_step == TryWhole)
                m_currentPath = target;
            cutCurrentPath();
            retryLater(m_currentPath.isEmpty() ? Root : WalkUp);
            return;
        }
        if (m_step == TryWhole) {
            finish(true); // the folder exists and is now the current one
            return;
        }
        m_step = Create;
        break;
    case WalkUp:
        m_ftp->cd(m_currentPath);
        m_step = CheckUp;
        return;
    case Root:
        // The commands of Create queue up behind this one.
        m_ftp->cd(QStringLiteral("/"));
        m_step = Create;
        error = false;
        break;
    case Create:
        break;
    default:
        return;
    }

    if (error) {
        finish(false);
        return;
    }
    if (m_currentPath == target) {
        finish(true);
        return;
    }
    const int start = m_currentPath.size() + 1;
    const int slash = target.indexOf(QLatin1Char('/'), start);
    const QString name = target.mid(start, slash < 0 ? -1 : slash - start);
    m_ftp->mkdir(name);
    m_ftp->cd(name);
    m_currentPath += QLatin1Char('/') + name;
}

void FtpFileManager::doPutFile(bool error)
{
    switch (m_step) {
    case Ready:
        if (error) {
            fail();
            return;
        }
        // A leftover of an earlier run under this name would be refused as
        // a target, or make the server store to a new name; that there is
        // none is no failure.
        m_temporary = ServerPath::temporary(m_currentPath);
        m_ftp->remove(m_temporary);
        m_step = Freed;
        return;
    case Freed:
        if (!error) {
            upload();
        } else if (m_ftp->state() != QFtp::LoggedIn) {
            failPut(m_ftp->errorString());
        } else {
            // Refused: is there a file the server will not let go?
            m_ftp->size(m_temporary);
            m_step = Probed;
        }
        return;
    case Probed:
        if (m_ftp->state() != QFtp::LoggedIn) {
            failPut(m_ftp->errorString());
            return;
        }
        // Only a server that says there is no such file leaves the name
        // free for sure.
        if (!error || serverLacksCommand())
            m_temporary = ServerPath::temporary(m_currentPath, m_runTag);
        upload();
        return;
    case Sent:
        if (error) {
            failPut(m_ftp->errorString());
            return;
        }
        m_ftp->size(m_temporary);
        m_step = Measured;
        return;
    case Measured:
        checkUploadedSize(error);
        return;
    case Renamed:
        if (!error) {
            finish(true);
            return;
        }
        m_error = storingFailed(m_ftp->errorString());
        // A set-aside copy left by an earlier attempt would stop the next
        // rename on such a server; that there is none is no failure.
        m_ftp->remove(ServerPath::setAside(m_currentPath));
        m_step = Cleared;
        return;
    default:
        replaceAside(error);
        return;
    }
}

void FtpFileManager::doLookUp(bool error)
{
    switch (m_step) {
    case Ready:
        if (error) {
            finish(false);
            return;
        }
        m_ftp->size(m_currentPath);
        m_step = Looked;
        return;
    case Looked:
        // A refusal tells nothing when the connection failed or the server
        // does not know the command; else there is no file of that name
        // (550), or a folder, which has no size either.
        if (!error) {
            m_presence = Presence::Present;
        } else if (m_ftp->state() == QFtp::LoggedIn && serverLacksCommand()) {
            // Servers of RFC 959 alone: the folder's listing tells.
            m_ftp->status(ServerPath::folderOf(m_currentPath));
            m_step = Listed;
            return;
        } else if (m_ftp->state() == QFtp::LoggedIn) {
            m_presence = Presence::Absent;
        }
        finish(m_presence != Presence::Unknown);
        return;
    case Listed:
        if (!error)
            m_presence = FtpListing::find(m_ftp->listing(), ServerPath::fileName(m_currentPath)) ==
                    FtpListing::Entry::File
                ? Presence::Present
                : Presence::Absent;
        else if (m_ftp->state() == QFtp::LoggedIn && m_ftp->lastReplyCode() == 550)
            // No such folder, so no such file.
            m_presence = Presence::Absent;
        finish(m_presence != Presence::Unknown);
        return;
    default:
        return;
    }
}

void FtpFileManager::upload()
{
    m_bytesSent = 0;
    m_stored = true;
    if (m_fromFile)
        m_ftp->put(&m_file, m_temporary, QFtp::Binary);
    else
        m_ftp->put(m_data, m_temporary, QFtp::Binary);
    m_step = Sent;
}

void FtpFileManager::checkUploadedSize(bool error)
{
    if (error && m_ftp->state() != QFtp::LoggedIn) {
        failPut(m_ftp->errorString());
        return;
    }
    if (error && !serverLacksCommand()) {
        // Not under its name (a server that stores to a new name when the
        // name is taken does that).
        failPut(tr("The server does not hold the uploaded copy %1:\n%2")
                    .arg(m_temporary, m_ftp->errorString()));
        return;
    }
    // A server without SIZE: what went out must do.
    const qint64 held = error ? m_bytesSent : m_ftp->remoteSize();
    if (held != m_localSize) {
        failPut(tr("The server holds %1 bytes of the %2 bytes of the file.")
                    .arg(held)
                    .arg(m_localSize));
        return;
    }
    m_ftp->rename(m_temporary, m_currentPath);
    m_step = Renamed;
}

void FtpFileManager::replaceAside(bool error)
{
    const QString aside = ServerPath::setAside(m_currentPath);
    switch (m_step) {
    case Cleared:
        m_ftp->rename(m_currentPath, aside);
        m_step = SetAside;
        return;
    case SetAside:
        // Nothing to set aside: the first rename failed for another reason,
        // and its text is the one told.
        if (error) {
            fail();
            return;
        }
        m_ftp->rename(m_temporary, m_currentPath);
        m_step = Replaced;
        return;
    case Replaced:
        if (error) {
            m_error = storingFailed(m_ftp->errorString());
            m_ftp->rename(aside, m_currentPath);
            m_step = Restored;
            return;
        }
        m_ftp->remove(aside);
        m_step = Dropped;
        return;
    case Dropped:
        // The new version is in place; a copy of the old one left behind
        // harms nobody.
        finish(true);
        return;
    case Restored:
        fail();
        return;
    default:
        return;
    }
}

QString FtpFileManager::storingFailed(const QString& reason) const
{
    return tr("Storing %1 in the folder %2 failed:\n%3")
        .arg(ServerPath::fileName(m_currentPath), ServerPath::folderOf(m_currentPath), reason);
}

void FtpFileManager::failPut(const QString& reason)
{
    m_error = storingFailed(reason);
    fail();
}

void FtpFileManager::fail()
{
    if (m_operation == PutFile && m_error.isEmpty() && !m_canceled)
        m_error = storingFailed(m_ftp->errorString());
    if (m_operation == PutFile && m_stored)
        cleanUp();
    else
        finish(false);
}

void FtpFileManager::cleanUp()
{
    // A cut or unchecked copy must not stay behind, least of all under a
    // name that the next run could take for its own.
    m_cleaning = true;
    m_step = CleanedUp;
    m_cleanupLimit.start();
    // One attempt on a new connection where the old one failed or was cut.
    if (m_ftp->state() != QFtp::LoggedIn)
        logIn();
    m_ftp->remove(m_temporary);
}
