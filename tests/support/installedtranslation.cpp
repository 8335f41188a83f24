// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "installedtranslation.h"

#include <QCoreApplication>
#include <QEvent>

// Builds a Qt Linguist source document in memory, writes it into the object's temporary folder,
// then loads and installs it; isInstalled() tells whether all three steps worked.
InstalledTranslation::InstalledTranslation(const QString& context,
                                           const QMap<QString, QString>& translations)
{
    // Each key becomes a message's source and its value the translation, both escaped so that "<"
    // or "&" in a text keep the XML well formed; an empty map gives a context with no messages.
    QString messages;
    for (auto it = translations.cbegin(); it != translations.cend(); ++it) {
        messages += QStringLiteral("<message><source>%1</source><translation>%2</translation>"
                                   "</message>")
                        .arg(it.key().toHtmlEscaped(), it.value().toHtmlEscaped());
    }
    const QString ts = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                      "<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"de\">"
                                      "<context><name>%1</name>%2</context></TS>\n")
                           .arg(context, messages);
    const QString path = m_folder.writeFile(QStringLiteral("test.ts"), ts.toUtf8());
    // Short-circuits: a failed write (empty path) skips loading, a failed load skips installing,
    // and m_installed stays false.
    m_installed = !path.isEmpty() && m_translator.load(path) &&
        QCoreApplication::installTranslator(&m_translator);
    // The language change is posted; deliver it before the test looks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

InstalledTranslation::~InstalledTranslation()
{
    // Only what was installed is removed, but the posted language change is delivered either way.
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}
