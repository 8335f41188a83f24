// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

// Lets the preview's requests through only when they go to the preview's own
// scheme (the page's folder, served by PreviewSchemeHandler); http, https,
// ftp, file and every other scheme are refused, so the preview never
// reaches the network nor a file outside the page's folder.
class PreviewRequestInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    explicit PreviewRequestInterceptor(QObject* parent = nullptr);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

signals:
    // A request was refused; emitted on the thread that asked.
    void refused(const QUrl& url);
};
