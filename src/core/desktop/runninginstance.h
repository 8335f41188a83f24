// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

// One program per desktop session. The first start serves the program's name
// on the session bus; a later start (a file opened from the file manager, the
// launcher clicked again) gives its files to that one rather than opening a
// second window over the same projects and settings. Without a session bus
// every start is a program of its own, as before.
class RunningInstance : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tovalabs.TovaLumen")
public:
    // The program's name on the bus, and the object that takes the files.
    static const char* const SERVICE_NAME;
    static const char* const OBJECT_PATH;

    enum class Claim {
        // This process serves the name: later starts reach it.
        Served,
        // Another process serves it: handOver() reaches that one.
        ServedElsewhere,
        // No bus, or the bus refused: nothing to reach and nobody to hand to.
        Unavailable,
    };

    // Talks to the desktop's session bus.
    explicit RunningInstance(QObject* parent = nullptr);
    explicit RunningInstance(const QDBusConnection& sessionBus, QObject* parent = nullptr);
    ~RunningInstance() override;

    // Serves the name unless another process does. The object is on the bus
    // before the name is, so that a start right after this one is answered.
    // `error` tells why the claim is Unavailable.
    Claim claim(QString* error);

    // Gives the files (absolute paths; none only brings the window to the
    // front) to the process that serves the name. False, with the reason in
    // `error`, when it did not take them.
    bool handOver(const QStringList& files, QString* error) const;

public slots:
    // The bus method; the name follows the bus's convention.
    Q_SCRIPTABLE void Open(const QStringList& files);

signals:
    // Another start asked for these files (maybe none) and for the window.
    void openRequested(const QStringList& files);

private:
    QDBusConnection m_sessionBus;
    bool m_served = false;
};
