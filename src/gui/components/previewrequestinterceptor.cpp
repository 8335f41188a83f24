// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/previewrequestinterceptor.h"

#include "components/previewschemehandler.h"

#include <QDebug>

PreviewRequestInterceptor::PreviewRequestInterceptor(QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent)
{ }

void PreviewRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const QUrl url = info.requestUrl();
    // Requests on the preview's own scheme are left to PreviewSchemeHandler, which serves only the
    // page's folder and the poster; any other scheme, an empty one included, falls through to be
    // blocked, logged and reported.
    if (url.scheme().toLatin1() == PreviewSchemeHandler::scheme())
        return;
    info.block(true);
    qDebug().noquote() << "skipping" << QStringLiteral("\"%1\"").arg(url.toString())
                       << QStringLiteral("\"%1\"").arg(url.scheme());
    emit refused(url);
}
