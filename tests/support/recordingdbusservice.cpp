// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordingdbusservice.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>

namespace {
// Dictionaries arrive still marshalled; tests compare them as plain maps.
QVariantList plainArguments(const QVariantList& arguments)
{
    QVariantList plain;
    for (const QVariant& argument : arguments) {
        // Only a{sv} dictionaries are converted; other structured arguments stay QDBusArgument.
        if (argument.userType() == qMetaTypeId<QDBusArgument>() &&
            argument.value<QDBusArgument>().currentSignature() == QLatin1String("a{sv}"))
            plain.append(qdbus_cast<QVariantMap>(argument));
        else
            plain.append(argument);
    }
    return plain;
}
} // namespace

RecordingDBusService::RecordingDBusService(const QDBusConnection& connection,
                                           const QString& serviceName, const QString& objectPath)
    : m_connection(connection)
    , m_serviceName(serviceName)
    , m_objectPath(objectPath)
{
    // SubPath also routes calls for paths below objectPath here; the service name is claimed only
    // if the object registered.
    m_registered = m_connection.registerVirtualObject(objectPath, this, QDBusConnection::SubPath) &&
        m_connection.registerService(serviceName);
}

RecordingDBusService::~RecordingDBusService()
{
    // The name is released before the object tree is removed.
    m_connection.unregisterService(m_serviceName);
    m_connection.unregisterObject(m_objectPath, QDBusConnection::UnregisterTree);
}

QList<RecordingDBusService::Call> RecordingDBusService::callsOf(const QString& member) const
{
    QList<Call> found;
    for (const Call& call : m_calls) {
        if (call.member == member)
            found.append(call);
    }
    return found;
}

QString RecordingDBusService::introspect(const QString& path) const
{
    // No introspection data is offered.
    Q_UNUSED(path)
    return QString();
}

bool RecordingDBusService::handleMessage(const QDBusMessage& message, const QDBusConnection&)
{
    // Non-call messages are left unhandled.
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    const Call call {message.path(), message.interface(), message.member(),
                     plainArguments(message.arguments())};
    m_calls.append(call);
    // Calls that need no reply are recorded but never answered.
    if (!message.isReplyRequired())
        return true;
    // While holding, replies wait in arrival order, so a test can observe a caller that is still
    // waiting.
    if (m_holdingAnswers)
        m_heldCalls.append(qMakePair(message, call));
    else
        reply(message, call);
    return true;
}

void RecordingDBusService::sendHeldAnswers()
{
    // Later calls are answered at once; the held list is copied and cleared before replying, so
    // each held call is answered exactly once.
    m_holdingAnswers = false;
    const QList<QPair<QDBusMessage, Call>> held = m_heldCalls;
    m_heldCalls.clear();
    for (const auto& call : held)
        reply(call.first, call.second);
}

void RecordingDBusService::reply(const QDBusMessage& message, const Call& call)
{
    // A registered Answer builds the reply from the recorded call; without one the caller gets
    // UnknownMethod naming the member.
    const Answer answer = m_answers.value(call.member);
    m_connection.send(answer ? message.createReply(answer(call))
                             : message.createErrorReply(QDBusError::UnknownMethod, call.member));
}
