// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the signals that ask a program to end into a Qt signal, delivered by
// the event loop, for as long as it lives, so that the program ends through
// its usual path: SIGINT (Ctrl+C in a terminal), SIGTERM (a kill, or the
// desktop session ending) and SIGHUP (the terminal closed). The default
// handling comes back when it is destroyed. One at a time.
class InterruptNotifier : public QObject
{
    Q_OBJECT
public:
    explicit InterruptNotifier(QObject* parent = nullptr);
    ~InterruptNotifier() override;

    // The exit code of a program ended by the signal, as shells report it:
    // 128 plus the signal's number (129 for SIGHUP, 130 for SIGINT, 143 for
    // SIGTERM).
    static int exitCodeFor(int signalNumber);

signals:
    void interrupted(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
};
