// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/launcherentry.h"

#include <QDBusMessage>

#include <algorithm>
#include <cmath>

namespace {
// The desktop entry the task bar knows the program by.
const char* const APPLICATION_URI = "application://tovalumen.desktop";
} // namespace

LauncherEntry::LauncherEntry(QObject* parent)
    : LauncherEntry(QDBusConnection::sessionBus(), parent)
{ }

LauncherEntry::LauncherEntry(const QDBusConnection& sessionBus, QObject* parent)
    : QObject(parent)
    , m_sessionBus(sessionBus)
{ }

void LauncherEntry::setProgress(double done)
{
    // Values outside 0 to 1 are pinned to its ends: 1.3 is reported as 1.
    const double share = std::clamp(done, 0.0, 1.0);
    // In thousandths, rounded: 0.4996 and 0.5004 both give 500, so the second sends nothing. As
    // m_shown starts at -1, the first call after construction or clear() always sends.
    const int shown = int(std::lround(share * 1000));
    if (shown == m_shown)
        return;
    m_shown = shown;
    update({{QStringLiteral("progress"), share}, {QStringLiteral("progress-visible"), true}});
}

void LauncherEntry::clear()
{
    // Nothing is sent when no progress shows, so repeated calls cost no bus traffic.
    if (m_shown < 0)
        return;
    m_shown = -1;
    update({{QStringLiteral("progress-visible"), false}});
}

void LauncherEntry::update(const QVariantMap& properties)
{
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/com/tovalabs/TovaLumen/LauncherEntry"),
        QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    // The entry's URI tells the task bar which program the properties belong to.
    signal << QString::fromLatin1(APPLICATION_URI) << properties;
    m_sessionBus.send(signal);
}
