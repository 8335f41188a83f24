// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>
#include <QWebEnginePage>

// The page in the wizard's preview. Its main frame shows only the documents
// the wizard loads into it: a link followed, a form submitted or a refresh
// that the page asks for would replace the document whose elements the
// wizard has mapped to the page text, so such navigation is refused; frames
// inside the page keep the documents they were loaded with. No window opens.
class PreviewPage : public QWebEnginePage
{
    Q_OBJECT
public:
    PreviewPage(QWebEngineProfile* profile, QObject* parent = nullptr);

    void loadDocument(const QUrl& url);

signals:
    // The main frame was asked to leave its document, and stayed.
    void navigationRefused(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    QUrl m_expected;
};
