// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

// Serves the wizard's preview: the page's annotated text under its own file
// name, the other files of the page's folder (so that relative addresses
// resolve as on disk), and the poster picture the placeholder shows. Nothing
// outside the folder is served: an address that leads out of it, also
// through a symbolic link, is refused. The text is served from memory, so a
// page of any size loads (a document set with setHtml is limited to 2 MB).
class PreviewSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    explicit PreviewSchemeHandler(QObject* parent = nullptr);

    static QByteArray scheme();

    // Serves text (UTF-8) as the page at pagePath; returns the page's address.
    QUrl setDocument(const QString& pagePath, const QString& text);
    // The address of the poster picture; empty when there is none.
    QUrl setPoster(const QString& posterPath);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    QString m_folder;
    QString m_documentPath;
    QByteArray m_document;
    QString m_posterPath;
};
