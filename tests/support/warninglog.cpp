// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "warninglog.h"

namespace {
// Lets the static collect() reach the live log; the constructor asserts that only one exists at a
// time.
WarningLog* g_active = nullptr;
} // namespace

WarningLog::WarningLog()
{
    Q_ASSERT(!g_active);
    g_active = this;
    m_previous = qInstallMessageHandler(collect);
}

WarningLog::~WarningLog()
{
    // Restores the earlier handler first, so collect() never runs without a live log.
    qInstallMessageHandler(m_previous);
    g_active = nullptr;
}

void WarningLog::collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        g_active->m_messages.append(message);
    g_active->m_previous(type, context, message);
}
