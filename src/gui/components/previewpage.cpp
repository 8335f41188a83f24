// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/previewpage.h"

PreviewPage::PreviewPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{ }

void PreviewPage::loadDocument(const QUrl& url)
{
    // Remembered so that acceptNavigationRequest lets this one main-frame load through.
    m_expected = url;
    load(url);
}

bool PreviewPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // Frames inside the page may load their documents but follow no link and submit no form.
    if (!isMainFrame)
        return type != NavigationTypeLinkClicked && type != NavigationTypeFormSubmitted;
    if (m_expected.isEmpty() || url != m_expected) {
        emit navigationRefused(url);
        return false;
    }
    // Cleared once taken, so a later request for the same address is refused.
    m_expected.clear();
    return true;
}

QWebEnginePage* PreviewPage::createWindow(WebWindowType type)
{
    Q_UNUSED(type)
    return nullptr;
}
