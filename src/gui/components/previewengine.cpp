// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/previewengine.h"

#include "components/previewschemehandler.h"

#include <QCoreApplication>
#include <QWebEngineUrlScheme>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

void preparePreviewEngine()
{
    QWebEngineUrlScheme scheme(PreviewSchemeHandler::scheme());
    // Host syntax gives the page an origin of its own, so that relative
    // addresses resolve inside the page's folder as they would on disk.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
    // The engine's widgets share the window's OpenGL context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#ifdef Q_OS_UNIX
    // Chromium refuses to start its sandbox as root and the preview would
    // stay empty; the preview runs no page scripts and reaches no network.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}
