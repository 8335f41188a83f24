// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/sleepinhibitor.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDebug>
#include <QVariantMap>

namespace {
// Long enough for a service that is started on demand, short enough that the
// next one is asked while the conversion has barely begun.
const int CALL_TIMEOUT_MS = 5000;

// The portal's flags for suspending and for going idle.
const quint32 PORTAL_SUSPEND_AND_IDLE = 4 | 8;

// One way of asking for the inhibition: the service decides which arguments inhibitCall sends and
// how grantedBy reads the answer.
struct Attempt
{
    SleepInhibitor::Service service;
    bool onSystemBus;
    const char* name;
    const char* path;
    const char* interface;
};

// In the order they are tried. Older screen savers serve the same interface at
// the shorter path only.
const Attempt ATTEMPTS[] = {
    {SleepInhibitor::Service::Portal, false, "org.freedesktop.portal.Desktop",
     "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Inhibit"},
    {SleepInhibitor::Service::Login, true, "org.freedesktop.login1", "/org/freedesktop/login1",
     "org.freedesktop.login1.Manager"},
    {SleepInhibitor::Service::ScreenSaver, false, "org.freedesktop.ScreenSaver",
     "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver"},
    {SleepInhibitor::Service::ScreenSaver, false, "org.freedesktop.ScreenSaver", "/ScreenSaver",
     "org.freedesktop.ScreenSaver"},
};
const int ATTEMPT_COUNT = int(sizeof(ATTEMPTS) / sizeof(ATTEMPTS[0]));

// Builds the Inhibit call with the arguments each service expects; Service::None never appears in
// ATTEMPTS and only shares the screen saver's branch.
QDBusMessage inhibitCall(const Attempt& attempt, const QString& reason)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(attempt.name), QString::fromLatin1(attempt.path),
        QString::fromLatin1(attempt.interface), QStringLiteral("Inhibit"));
    const QString application = QCoreApplication::applicationName();
    switch (attempt.service) {
    case SleepInhibitor::Service::Portal:
        // The empty string is the portal's parent-window identifier, for a request with no window.
        call << QString() << PORTAL_SUSPEND_AND_IDLE
             << QVariantMap {{QStringLiteral("reason"), reason}};
        break;
    case SleepInhibitor::Service::Login:
        // What is inhibited, who asks, why, and the "block" mode that holds the inhibition until
        // its file is closed.
        call << QStringLiteral("sleep:idle") << application << reason << QStringLiteral("block");
        break;
    case SleepInhibitor::Service::ScreenSaver:
    case SleepInhibitor::Service::None:
        call << application << reason;
        break;
    }
    return call;
}
} // namespace

SleepInhibitor::SleepInhibitor(QObject* parent)
    : SleepInhibitor(QDBusConnection::sessionBus(), QDBusConnection::systemBus(), parent)
{ }

SleepInhibitor::SleepInhibitor(const QDBusConnection& sessionBus, const QDBusConnection& systemBus,
                               QObject* parent)
    : QObject(parent)
    , m_sessionBus(sessionBus)
    , m_systemBus(systemBus)
{ }

SleepInhibitor::~SleepInhibitor()
{
    // release() clears m_wanted and gives back what is held; an answer still on its way is then
    // handed to a watcher that outlives this object.
    release();
    if (m_watcher)
        handOverPendingAnswer();
}

void SleepInhibitor::acquire(const QString& reason)
{
    m_wanted = true;
    m_reason = reason;
    // While an answer is awaited only the reason changes, and later attempts carry it; m_wanted
    // being true again keeps a grant that arrives after an earlier release().
    if (!isHeld() && !isPending())
        request(0);
}

void SleepInhibitor::release()
{
    m_wanted = false;
    // With nothing held yet, clearing m_wanted is enough: answered() gives back a grant that comes
    // later and stops trying further services.
    if (!isHeld())
        return;
    giveBack(m_sessionBus, m_held);
    // Resetting m_held also drops this object's copy of logind's file.
    m_held = Inhibition();
    emit heldChanged(false);
}

void SleepInhibitor::request(int attempt)
{
    const auto busOf = [this](int index) -> const QDBusConnection& {
        return ATTEMPTS[index].onSystemBus ? m_systemBus : m_sessionBus;
    };
    // Attempts on a bus that is not connected are skipped without a call: with no system bus,
    // logind is passed over and the screen saver is asked next.
    while (attempt < ATTEMPT_COUNT && !busOf(attempt).isConnected())
        ++attempt;
    // Nothing is pending or held now, so a later acquire() starts again from the first service.
    if (attempt == ATTEMPT_COUNT) {
        qDebug() << "No desktop service keeps the session awake";
        return;
    }
    // Remembered so that answered() reads the reply as this attempt's service and knows which
    // attempt follows it.
    m_attempt = attempt;
    const QDBusMessage call = inhibitCall(ATTEMPTS[attempt], m_reason);
    // A non-null m_watcher is what makes isPending() true until the answer comes.
    m_watcher = new QDBusPendingCallWatcher(busOf(attempt).asyncCall(call, CALL_TIMEOUT_MS), this);
    connect(m_watcher, &QDBusPendingCallWatcher::finished, this, &SleepInhibitor::answered);
}

void SleepInhibitor::answered(QDBusPendingCallWatcher* watcher)
{
    // Cleared first so that a request() for the next service can set a new watcher; the old one is
    // deleted later because it is the one emitting.
    m_watcher = nullptr;
    watcher->deleteLater();
    const Inhibition granted = grantedBy(m_attempt, watcher->reply());
    if (granted.service == Service::None) {
        qDebug() << "Not kept awake by" << ATTEMPTS[m_attempt].name << ATTEMPTS[m_attempt].path
                 << watcher->error().message();
        // Each refusal, error or timeout moves to the next attempt, but only while the inhibition
        // is still wanted.
        if (m_wanted)
            request(m_attempt + 1);
        return;
    }
    if (!m_wanted) {
        // release() came while the answer was awaited: the grant is given back at once and never
        // reported as held.
        giveBack(m_sessionBus, granted);
        return;
    }
    m_held = granted;
    emit heldChanged(true);
}

// The answer may still grant an inhibition after this object is gone; the
// watcher outlives it, parented to the application, to give that back.
void SleepInhibitor::handOverPendingAnswer()
{
    // Without this, answered() would be called on an object that no longer exists.
    disconnect(m_watcher, nullptr, this, nullptr);
    // With the application as parent, the watcher is not deleted along with this object.
    m_watcher->setParent(QCoreApplication::instance());
    const int attempt = m_attempt;
    // The attempt index and the bus are copied into the lambda, since neither this nor its members
    // exist when the answer comes.
    const QDBusConnection sessionBus = m_sessionBus;
    connect(m_watcher, &QDBusPendingCallWatcher::finished, m_watcher,
            [attempt, sessionBus](QDBusPendingCallWatcher* watcher) {
                giveBack(sessionBus, grantedBy(attempt, watcher->reply()));
                watcher->deleteLater();
            });
    m_watcher = nullptr;
}

SleepInhibitor::Inhibition SleepInhibitor::grantedBy(int attempt, const QDBusMessage& reply)
{
    Inhibition granted;
    // An error reply, a timeout or an answer without arguments grants nothing.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return granted;
    const Attempt& asked = ATTEMPTS[attempt];
    const QVariant answer = reply.arguments().constFirst();
    switch (asked.service) {
    case Service::Portal:
        // The portal answers with its request object's path, which Close is later sent to.
        granted.objectPath = answer.value<QDBusObjectPath>().path();
        if (granted.objectPath.isEmpty())
            return granted;
        break;
    case Service::Login:
        granted.file = answer.value<QDBusUnixFileDescriptor>();
        if (!granted.file.isValid())
            return granted;
        break;
    case Service::ScreenSaver:
    case Service::None:
        // The screen saver's cookie must be an unsigned integer; the path that was asked, long or
        // short, is kept so that UnInhibit goes to the same object.
        if (answer.userType() != QMetaType::UInt)
            return granted;
        granted.objectPath = QString::fromLatin1(asked.path);
        granted.cookie = answer.toUInt();
        break;
    }
    granted.service = asked.service;
    return granted;
}

// Nobody waits for the answers: a refusal to give back leaves nothing to do.
void SleepInhibitor::giveBack(const QDBusConnection& sessionBus, const Inhibition& inhibition)
{
    switch (inhibition.service) {
    case Service::Portal:
        // Closing the portal's request object ends the inhibition.
        sessionBus.send(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.portal.Desktop"), inhibition.objectPath,
            QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Close")));
        break;
    case Service::ScreenSaver:
        sessionBus.send(QDBusMessage::createMethodCall(
                            QStringLiteral("org.freedesktop.ScreenSaver"), inhibition.objectPath,
                            QStringLiteral("org.freedesktop.ScreenSaver"),
                            QStringLiteral("UnInhibit"))
                        << inhibition.cookie);
        break;
    case Service::Login:
        // The inhibition's copy of the file closes with the last copy of it.
    case Service::None:
        break;
    }
}
