#include "publish/ftpfilemanager.h"

#include "ftp/ftpsecurity.h"

#include <QSettings>
#include <QTimer>

namespace {
const int CONNECTION_ATTEMPTS = 3;
}

FtpFileManager::FtpFileManager(const QUrl& server, QFtp::Encryption encryption,
                               const QString& trustedCertificate)
    : m_ftp(new QFtp)
    , m_server(server)
{
    m_ftp->setEncryption(encryption, trustedCertificate);
    m_ftp->setTimeouts(FtpTimeouts::fromSettings(QSettings()));
    connect(m_ftp.get(), &QFtp::done, this, &FtpFileManager::done1);
    connect(m_ftp.get(), &QFtp::dataTransferProgress, this, &FtpFileManager::dataTransferProgress);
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
    return m_ownError.isEmpty() ? m_ftp->errorString() : m_ownError;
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
    if (m_result >= 0)
        return;
    m_ftp->disconnectNow(tr("Cancelled"));
    finish(false);
}

namespace {
// A hidden file beside the path: ".name.suffix".
QString hiddenSibling(const QString& path, const QString& suffix)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return path.left(slash + 1) + QLatin1Char('.') + path.mid(slash + 1) + QLatin1Char('.') +
        suffix;
}
} // namespace

QString FtpFileManager::temporaryPath(const QString& path)
{
    return hiddenSibling(path, QStringLiteral("part"));
}

QString FtpFileManager::setAsidePath(const QString& path)
{
    return hiddenSibling(path, QStringLiteral("old"));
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
    return runOperation(PutFile);
}

bool FtpFileManager::putfile(const QString& path, const QString& localFile)
{
    m_file.setFileName(localFile);
    if (!m_file.open(QIODevice::ReadOnly)) {
        m_ownError = tr("Failed to read the file '%1'").arg(localFile);
        return false;
    }
    m_currentPath = path;
    m_fromFile = true;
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
    m_ownError.clear();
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

void FtpFileManager::done1(bool error)
{
    if (m_canceled) {
        finish(false);
        return;
    }
    switch (m_step) {
    case Start:
        m_attemptsLeft = CONNECTION_ATTEMPTS;
        m_step = Connect;
        Q_FALLTHROUGH();
    case Connect:
        if (m_ftp->state() != QFtp::LoggedIn) {
            if (m_ftp->state() != QFtp::Connected)
                m_ftp->connectToHost(m_server.host(QUrl::FullyDecoded),
                                     static_cast<quint16>(m_server.port(21)));
            const QString user = m_server.userName(QUrl::FullyDecoded);
            m_ftp->login(user.isEmpty() ? QStringLiteral("anonymous") : user,
                         m_server.password(QUrl::FullyDecoded));
            m_step = LoggedIn;
            return;
        }
        m_step = LoggedIn;
        Q_FALLTHROUGH();
    case LoggedIn:
        if (error) {
            if (!isRetryable() || --m_attemptsLeft <= 0)
                finish(false);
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
    else
        doPutFile(error);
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
            finish(false);
            return;
        }
        if (m_fromFile)
            m_ftp->put(&m_file, temporaryPath(m_currentPath), QFtp::Binary);
        else
            m_ftp->put(m_data, temporaryPath(m_currentPath), QFtp::Binary);
        m_step = Sent;
        return;
    case Sent:
        if (error) {
            finish(false);
            return;
        }
        m_ftp->rename(temporaryPath(m_currentPath), m_currentPath);
        m_step = Renamed;
        return;
    case Renamed:
        if (!error) {
            finish(true);
            return;
        }
        m_ownError = m_ftp->errorString();
        // A set-aside copy left by an earlier attempt would stop the next
        // rename on such a server; that there is none is no failure.
        m_ftp->remove(setAsidePath(m_currentPath));
        m_step = Cleared;
        return;
    default:
        replaceAside(error);
        return;
    }
}

void FtpFileManager::replaceAside(bool error)
{
    const QString aside = setAsidePath(m_currentPath);
    switch (m_step) {
    case Cleared:
        m_ftp->rename(m_currentPath, aside);
        m_step = SetAside;
        return;
    case SetAside:
        // Nothing to set aside: the first rename failed for another reason,
        // and its text is the one told.
        if (error) {
            finish(false);
            return;
        }
        m_ftp->rename(temporaryPath(m_currentPath), m_currentPath);
        m_step = Replaced;
        return;
    case Replaced:
        if (error) {
            m_ownError = m_ftp->errorString();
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
        finish(false);
        return;
    default:
        return;
    }
}
