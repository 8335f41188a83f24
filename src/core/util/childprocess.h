// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>

// A child process that does not outlive this program: on Linux it is killed
// when the program ends in any way, a crash or SIGKILL included, so that no
// encoder goes on writing for a program that is gone.
class ChildProcess : public QProcess
{
    Q_OBJECT
public:
    explicit ChildProcess(QObject* parent = nullptr);

protected:
    // Runs in the child between fork and exec: only async-signal-safe calls.
    virtual void prepareChild();

private:
    // Taken before the fork: the child compares it with its parent after it
    // asked for the signal, in case the parent died in between.
    const qint64 m_parentId;
};
