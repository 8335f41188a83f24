// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qftp.h"

#include "qftpcommand.h"
#include "qftppi.h"

#include <QTimer>
#include <QtDebug>

#include <deque>

// Runs queued operations one at a time on the interpreter pi. While running is true, the front of
// pending is the running operation, and it leaves the queue only in finishRunning or piError.
class QFtpPrivate
{
public:
    explicit QFtpPrivate(QFtp* q);

    int addCommand(const QFtpCommand& command);
    void startNextCommand();
    void piFinished();
    void piError(int code, const QString& text);
    void piConnectState(int state);

    QFtp* const q;
    std::deque<QFtpCommand> pending;
    bool running = false;
    QFtp::State state = QFtp::Unconnected;
    QFtp::Error error = QFtp::NoError;
    QString errorString;
    // Set when a Close has had its QUIT answered but the connection has not yet reported
    // Unconnected; piConnectState then finishes the Close.
    bool closeWaitForStateChange = false;
    QFtpPI pi;

    void dropQueuedAfterRunning();

private:
    void setState(QFtp::State newState);
    void finishRunning();
    static QString errorTemplate(QFtp::Command command);
};

QFtpPrivate::QFtpPrivate(QFtp* q)
    : q(q)
    , errorString(QFtp::tr("Unknown error"))
{ }

// Returns the operation's id at once; commandStarted and commandFinished carry that same id later.
// Only the first operation added to an empty queue schedules a start, and later ones are started
// by finishRunning.
int QFtpPrivate::addCommand(const QFtpCommand& command)
{
    pending.push_back(command);
    // Deferred, so that a caller may queue several operations before any runs.
    if (pending.size() == 1)
        QTimer::singleShot(0, q, [this] { startNextCommand(); });
    return command.id();
}

void QFtpPrivate::startNextCommand()
{
    // Guards against the deferred start arriving while an operation already runs, or after the
    // queue has been emptied.
    if (pending.empty() || running)
        return;
    // Error state is reset for each operation, so error() and errorString() describe only the
    // latest one.
    error = QFtp::NoError;
    errorString = QFtp::tr("Unknown error");
    running = true;
    const QFtpCommand command = pending.front();
    emit q->commandStarted(command.id());

    switch (command.command()) {
    case QFtp::ConnectToHost:
        // Sends no command lines: the connection reports back through pi's connectState and
        // finished signals.
        pi.connectToHost(command.host(), command.port());
        return;
    case QFtp::Close:
        // The state moves to Closing only from a connected state; QUIT is still sent either way.
        if (state != QFtp::Unconnected)
            setState(QFtp::Closing);
        break;
    case QFtp::Put:
        if (command.isByteArray()) {
            pi.dtp()->setData(command.data());
            pi.dtp()->setBytesTotal(command.data().size());
        } else {
            QIODevice* device = command.device();
            pi.dtp()->setDevice(device);
            // A null or sequential device has no size that can be read up front, so the total is
            // given as 0.
            pi.dtp()->setBytesTotal(device && !device->isSequential() ? device->size() : 0);
        }
        break;
    default:
        break;
    }
    // sendCommands fails while pi still has lines of its own; that is reported as an error of this
    // operation.
    if (!pi.sendCommands(command.lines()))
        piError(QFtp::UnknownError, QFtp::tr("The previous command has not finished"));
}

void QFtpPrivate::piFinished()
{
    if (!running)
        return;
    // The reply to QUIT alone does not finish a Close. It waits until the connection reports
    // Unconnected.
    if (pending.front().command() == QFtp::Close && state != QFtp::Unconnected) {
        closeWaitForStateChange = true;
        return;
    }
    finishRunning();
}

void QFtpPrivate::finishRunning()
{
    running = false;
    closeWaitForStateChange = false;
    // The signal goes out while the operation is still at the front, and the next operation starts
    // straight away rather than deferred.
    emit q->commandFinished(pending.front().id(), false);
    pending.pop_front();
    if (pending.empty())
        emit q->done(false);
    else
        startNextCommand();
}

void QFtpPrivate::piError(int code, const QString& text)
{
    if (!running) {
        qWarning("QFtpPrivate::_q_piError was called without pending command!");
        return;
    }
    const QFtp::Command command = pending.front().command();
    // The line being answered; a refused ALLO returns here with the operation still running.
    const QString line = pi.currentCommand();
    // A server need not support ALLO; the upload goes on without it.
    if (command == QFtp::Put && line.startsWith(QLatin1String("ALLO ")))
        return;

    // The code is cast straight to QFtp::Error, so pi must report values of that enum.
    error = static_cast<QFtp::Error>(code);
    const QString errorPattern = errorTemplate(command);
    // For example, a failed Login with text T gives "Login failed:\nT"; commands without a
    // template keep T alone.
    errorString = errorPattern.isEmpty() ? text : errorPattern.arg(text);

    // An error ends the whole batch: pi's remaining lines and every queued operation are dropped,
    // and done(true) follows this operation's commandFinished(true).
    pi.clearPendingCommands();
    dropQueuedAfterRunning();
    running = false;
    closeWaitForStateChange = false;
    emit q->commandFinished(pending.front().id(), true);
    pending.pop_front();
    emit q->done(true);
    // Operations queued by the slots above would otherwise never start.
    if (!pending.empty())
        QTimer::singleShot(0, q, [this] { startNextCommand(); });
}

void QFtpPrivate::piConnectState(int newState)
{
    setState(static_cast<QFtp::State>(newState));
    // A Close also ends when the connection drops before QUIT has been answered.
    const bool closeEnded =
        newState == QFtp::Unconnected && running && pending.front().command() == QFtp::Close;
    if (closeWaitForStateChange || closeEnded)
        finishRunning();
}

void QFtpPrivate::setState(QFtp::State newState)
{
    // stateChanged fires only on a real change, so a repeated state is silent.
    if (state == newState)
        return;
    state = newState;
    emit q->stateChanged(newState);
}

void QFtpPrivate::dropQueuedAfterRunning()
{
    // Keeps only the front entry, which is the running operation when there is one; a queue of one
    // entry is left as it is.
    if (!pending.empty())
        pending.erase(pending.begin() + 1, pending.end());
}

QString QFtpPrivate::errorTemplate(QFtp::Command command)
{
    // Not translated: callers show them as they are.
    switch (command) {
    case QFtp::ConnectToHost:
        return QStringLiteral("Connecting to host failed:\n%1");
    case QFtp::Login:
        return QStringLiteral("Login failed:\n%1");
    case QFtp::List:
        return QStringLiteral("Listing directory failed:\n%1");
    case QFtp::Cd:
        return QStringLiteral("Changing directory failed:\n%1");
    case QFtp::Get:
        return QStringLiteral("Downloading file failed:\n%1");
    case QFtp::Put:
        return QStringLiteral("Uploading file failed:\n%1");
    case QFtp::Remove:
        return QStringLiteral("Removing file failed:\n%1");
    case QFtp::Mkdir:
        return QStringLiteral("Creating directory failed:\n%1");
    case QFtp::Rmdir:
        return QStringLiteral("Removing directory failed:\n%1");
    case QFtp::Rename:
        return QStringLiteral("Renaming file failed:\n%1");
    case QFtp::Size:
        return QStringLiteral("Asking the size of a file failed:\n%1");
    default:
        return QString();
    }
}

QFtp::QFtp(QObject* parent)
    : QObject(parent)
    , d(new QFtpPrivate(this))
{
    QFtpPrivate* const p = d.data();
    // pi's signals are routed to the private handlers, and the data transfer's progress is passed
    // straight on to this object's signal.
    connect(&p->pi, &QFtpPI::finished, this, [p] { p->piFinished(); });
    connect(&p->pi, &QFtpPI::error, this,
            [p](int code, const QString& text) { p->piError(code, text); });
    connect(&p->pi, &QFtpPI::connectState, this, [p](int state) { p->piConnectState(state); });
    connect(&p->pi, &QFtpPI::unencrypted, this, &QFtp::unencrypted);
    connect(p->pi.dtp(), &QFtpDTP::dataTransferProgress, this, &QFtp::dataTransferProgress);
}

QFtp::~QFtp()
{
    // Whoever listens may be going away with us.
    blockSignals(true);
    // abort drops every queued operation except the running one and asks pi to abort that one.
    abort();
}

void QFtp::setEncryption(Encryption encryption, const QString& trustedCertificate)
{
    d->pi.setEncryption(encryption, trustedCertificate);
}

void QFtp::setTimeouts(const FtpTimeouts& timeouts)
{
    d->pi.setTimeouts(timeouts);
}

int QFtp::connectToHost(const QString& host, quint16 port)
{
    return d->addCommand(QFtpCommand::connection(host, port));
}

int QFtp::login(const QString& user, const QString& password)
{
    // Only a null name or password falls back to anonymous; an empty one is sent as it is.
    const QString name = user.isNull() ? QStringLiteral("anonymous") : user;
    const QString secret = password.isNull() ? QStringLiteral("anonymous@") : password;
    // USER and PASS form one operation, so if either is refused the login fails, and piError drops
    // whatever lines pi still has pending.
    return d->addCommand(QFtpCommand(Login,
                                     {QStringLiteral("USER ") + name + QStringLiteral("\r\n"),
                                      QStringLiteral("PASS ") + secret + QStringLiteral("\r\n")}));
}

int QFtp::cd(const QString& directory)
{
    return d->addCommand(
        QFtpCommand(Cd, {QStringLiteral("CWD ") + directory + QStringLiteral("\r\n")}));
}

int QFtp::mkdir(const QString& directory)
{
    return d->addCommand(
        QFtpCommand(Mkdir, {QStringLiteral("MKD ") + directory + QStringLiteral("\r\n")}));
}

namespace {
QStringList uploadLines(const QString& file, QFtp::TransferType type, qint64 size)
{
    // Each upload sets the transfer type and asks for a passive data connection before STOR.
    QStringList lines {type == QFtp::Ascii ? QStringLiteral("TYPE A\r\n")
                                           : QStringLiteral("TYPE I\r\n"),
                       QStringLiteral("PASV\r\n")};
    // A size of -1 means unknown and leaves ALLO out; a size of 0 still sends "ALLO 0".
    if (size >= 0)
        lines << QStringLiteral("ALLO ") + QString::number(size) + QStringLiteral("\r\n");
    lines << QStringLiteral("STOR ") + file + QStringLiteral("\r\n");
    return lines;
}
} // namespace

int QFtp::put(const QByteArray& data, const QString& file, TransferType type)
{
    return d->addCommand(QFtpCommand::upload(uploadLines(file, type, data.size()), data));
}

int QFtp::put(QIODevice* device, const QString& file, TransferType type)
{
    // A null or sequential device has no size to announce, so -1 leaves ALLO out.
    const qint64 size = device && !device->isSequential() ? device->size() : -1;
    return d->addCommand(QFtpCommand::upload(uploadLines(file, type, size), device));
}

int QFtp::remove(const QString& file)
{
    return d->addCommand(
        QFtpCommand(Remove, {QStringLiteral("DELE ") + file + QStringLiteral("\r\n")}));
}

int QFtp::size(const QString& file)
{
    // The size is asked in binary type; both lines run as one Size operation.
    return d->addCommand(QFtpCommand(
        Size,
        {QStringLiteral("TYPE I\r\n"), QStringLiteral("SIZE ") + file + QStringLiteral("\r\n")}));
}

int QFtp::status(const QString& path)
{
    // STAT with a path is queued as a List operation, so its failure reads "Listing directory
    // failed".
    return d->addCommand(
        QFtpCommand(List, {QStringLiteral("STAT ") + path + QStringLiteral("\r\n")}));
}

int QFtp::rename(const QString& from, const QString& to)
{
    // RNFR and RNTO run as one operation; if RNFR is refused, piError clears the RNTO that pi
    // still has pending.
    return d->addCommand(QFtpCommand(Rename,
                                     {QStringLiteral("RNFR ") + from + QStringLiteral("\r\n"),
                                      QStringLiteral("RNTO ") + to + QStringLiteral("\r\n")}));
}

int QFtp::close()
{
    return d->addCommand(QFtpCommand(Close, {QStringLiteral("QUIT\r\n")}));
}

QFtp::State QFtp::state() const
{
    return d->state;
}

QFtp::Error QFtp::error() const
{
    return d->error;
}

QString QFtp::errorString() const
{
    return d->errorString;
}

QString QFtp::untrustedCertificate() const
{
    return d->pi.untrustedCertificate();
}

qint64 QFtp::remoteSize() const
{
    return d->pi.remoteSize();
}

QString QFtp::listing() const
{
    return d->pi.listing();
}

int QFtp::lastReplyCode() const
{
    return d->pi.lastReplyCode();
}

void QFtp::abort()
{
    // With nothing queued there is nothing to abort.
    if (d->pending.empty())
        return;
    // Only the running operation is left, and pi's abort then decides how it ends.
    d->dropQueuedAfterRunning();
    d->pi.abort();
}

void QFtp::disconnectNow(const QString& reason)
{
    // With an operation running, the connection drops with UnknownError and the given reason.
    // Otherwise the whole queue is emptied and the connection drops with NoError and no text.
    if (d->running) {
        d->dropQueuedAfterRunning();
        d->pi.dropConnection(UnknownError, reason);
    } else {
        d->pending.clear();
        d->pi.dropConnection(NoError, QString());
    }
}
