// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "i18n/translate.h"
#include "temporaryfolder.h"

#include <QMap>
#include <QString>

// A translation of one context's texts, written as a ".ts" file, loaded and
// installed for as long as the object lives. Installing and removing it
// deliver the language change widgets retranslate on at once.
class InstalledTranslation
{
public:
    InstalledTranslation(const QString& context, const QMap<QString, QString>& translations);
    ~InstalledTranslation();

    bool isInstalled() const { return m_installed; }

private:
    TemporaryFolder m_folder;
    TSTranslator m_translator;
    bool m_installed = false;
};
