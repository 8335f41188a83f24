// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/runninginstance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QMetaClassInfo>

const char* const RunningInstance::SERVICE_NAME = "org.tovalabs.TovaLumen";
const char* const RunningInstance::OBJECT_PATH = "/org/tovalabs/TovaLumen";

// The texts are for the terminal of the start that fails to hand over: they
// stay in English, as the window's language is not loaded by then.
namespace {
// The running program only queues the files before it answers; a program
// that takes longer than this is stuck, and the caller had better open a
// window of its own.
const int HAND_OVER_TIMEOUT_MS = 10000;

QString serviceName()
{
    return QString::fromLatin1(RunningInstance::SERVICE_NAME);
}

QString objectPath()
{
    return QString::fromLatin1(RunningInstance::OBJECT_PATH);
}

QString interfaceName()
{
    const QMetaObject& meta = RunningInstance::staticMetaObject;
    return QString::fromLatin1(meta.classInfo(meta.indexOfClassInfo("D-Bus Interface")).value());
}
} // namespace

RunningInstance::RunningInstance(QObject* parent)
    : RunningInstance(QDBusConnection::sessionBus(), parent)
{ }

RunningInstance::RunningInstance(const QDBusConnection& sessionBus, QObject* parent)
    : QObject(parent)
    , m_sessionBus(sessionBus)
{ }

RunningInstance::~RunningInstance()
{
    if (!m_served)
        return;
    m_sessionBus.unregisterService(serviceName());
    m_sessionBus.unregisterObject(objectPath());
}

RunningInstance::Claim RunningInstance::claim(QString* error)
{
    if (m_served)
        return Claim::Served;
    if (!m_sessionBus.isConnected()) {
        *error = QStringLiteral("No session bus: %1").arg(m_sessionBus.lastError().message());
        return Claim::Unavailable;
    }
    if (!m_sessionBus.registerObject(objectPath(), this, QDBusConnection::ExportScriptableSlots)) {
        *error = QStringLiteral("The object %1 is taken on the session bus").arg(objectPath());
        return Claim::Unavailable;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_sessionBus.interface()->registerService(serviceName(),
                                                  QDBusConnectionInterface::DontQueueService,
                                                  QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        m_served = true;
        return Claim::Served;
    }
    m_sessionBus.unregisterObject(objectPath());
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceNotRegistered)
        return Claim::ServedElsewhere;
    *error = QStringLiteral("The session bus refused the name %1: %2")
                 .arg(serviceName(), reply.error().message());
    return Claim::Unavailable;
}

bool RunningInstance::handOver(const QStringList& files, QString* error) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName(), objectPath(), interfaceName(),
                                                       QStringLiteral("Open"));
    call << files;
    // Events go on while it waits: the program that serves the name may be
    // this very process, on another connection.
    const QDBusMessage reply = m_sessionBus.call(call, QDBus::BlockWithGui, HAND_OVER_TIMEOUT_MS);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    *error =
        QStringLiteral("The running program did not take the files: %1").arg(reply.errorMessage());
    return false;
}

void RunningInstance::Open(const QStringList& files)
{
    emit openRequested(files);
}
