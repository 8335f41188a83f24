// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// One message of a Qt Linguist source file, as the file holds it.
struct LinguistMessage
{
    QString context;
    QString source;
    QString comment;
    bool numerus = false;
    // The translation's type attribute: empty when finished, else
    // "unfinished", "vanished" or "obsolete".
    QString type;
    // The translation, or each plural form of a plural message.
    QStringList translations;
};

// Every message of the file in the file's order; an empty list and the
// reader's complaint in *error when the file cannot be read.
QVector<LinguistMessage> readLinguistFile(const QString& path, QString* error = nullptr);

// The file's translation of one message, or a null string when it has none.
QString linguistTranslation(const QVector<LinguistMessage>& messages, const QString& context,
                            const QString& source);
