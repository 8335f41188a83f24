// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11usertime.h"

#include <QGuiApplication>
#include <QScreen>
#include <qpa/qplatformnativeinterface.h>

#include <cstdint>

void takeX11UserTimeNow()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!native || !screen)
        return;
    // The xcb plug-in asks the server for its time by a round trip; the
    // answer comes as the resource's value.
    const auto now = std::uintptr_t(native->nativeResourceForScreen("gettimestamp", screen));
    if (now == 0)
        return;
    using SetTime = void (*)(QScreen*, std::uint32_t);
    for (const char* name : {"setapptime", "setappusertime"}) {
        // The plug-in hands out its functions under one generic type.
        void* function = reinterpret_cast<void*>(native->nativeResourceFunctionForScreen(name));
        if (function)
            reinterpret_cast<SetTime>(function)(screen, std::uint32_t(now));
    }
}
