// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/disaccessnetworkmanager.h"

#include <QDebug>
#include <QNetworkRequest>

DisAccessNetworkManager::DisAccessNetworkManager(QObject* parent)
    : QNetworkAccessManager(parent)
{ }

QNetworkReply* DisAccessNetworkManager::createRequest(Operation operation,
                                                      const QNetworkRequest& request,
                                                      QIODevice* outgoingData)
{
    const QUrl url = request.url();
    // Only a URL that yields a local file path, as a file URL does, is passed on with its own
    // operation and outgoing data.
    if (!url.toLocalFile().isEmpty())
        return QNetworkAccessManager::createRequest(operation, request, outgoingData);
    qDebug().noquote() << "skipping" << QStringLiteral("\"%1\"").arg(url.toString())
                       << QStringLiteral("\"%1\"").arg(url.scheme());
    // Any other request is replaced by a GET of an empty URL, so the base manager never sees the
    // original address or the data meant to go with it.
    return QNetworkAccessManager::createRequest(GetOperation, QNetworkRequest(QUrl()));
}
