// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

#include <functional>

// Stands in for a desktop service on a test bus: owns the service's name,
// records every method call to its object (and the objects below it) and
// answers each with what the test gives for the method's name; a method
// without an answer gets the bus's "unknown method" error.
class RecordingDBusService : public QDBusVirtualObject
{
public:
    struct Call
    {
        QString path;
        QString interface;
        QString member;
        QVariantList arguments;
    };
    using Answer = std::function<QVariantList(const Call&)>;

    // Owns the name and serves the path on the connection; isRegistered()
    // tells whether that worked.
    RecordingDBusService(const QDBusConnection& connection, const QString& serviceName,
                         const QString& objectPath);
    ~RecordingDBusService() override;

    bool isRegistered() const { return m_registered; }
    void answer(const QString& member, const Answer& answer) { m_answers.insert(member, answer); }
    // Keeps the answers back until sendHeldAnswers(), so a test can act while
    // its callers still wait.
    void holdAnswers() { m_holdingAnswers = true; }
    void sendHeldAnswers();

    const QList<Call>& calls() const { return m_calls; }
    // The calls of the given method, in order.
    QList<Call> callsOf(const QString& member) const;

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    void reply(const QDBusMessage& message, const Call& call);

    QDBusConnection m_connection;
    QString m_serviceName;
    QString m_objectPath;
    bool m_registered = false;
    QHash<QString, Answer> m_answers;
    QList<Call> m_calls;
    bool m_holdingAnswers = false;
    QList<QPair<QDBusMessage, Call>> m_heldCalls;
};
