// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/childprocess.h"

#include <QCoreApplication>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

ChildProcess::ChildProcess(QObject* parent)
    : QProcess(parent)
    , m_parentId(QCoreApplication::applicationPid())
{
    setChildProcessModifier([this] { prepareChild(); });
}

void ChildProcess::prepareChild()
{
#ifdef Q_OS_LINUX
    // The signal comes when the thread that forked ends; encoders are started
    // from the thread that owns them, which lives as long as the program.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != m_parentId)
        _exit(127);
#endif
}
