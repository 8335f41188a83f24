// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>
#include <QWebPage>

// The page in the wizard's preview. Its main frame shows only the documents
// the wizard loads into it: a form submitted by a click in the preview or a
// refresh that the page asks for would replace the document whose elements the
// wizard has mapped to the page text, so such navigation is refused.
class PreviewPage : public QWebPage
{
    Q_OBJECT
public:
    explicit PreviewPage(QObject* parent = nullptr);

    void loadDocument(const QUrl& url);
    // Shows the markup as the document at baseUrl (relative addresses in it
    // are resolved against that).
    void loadHtml(const QString& html, const QUrl& baseUrl);

protected:
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request,
                                 NavigationType type) override;

private:
    QUrl m_expected;
};
