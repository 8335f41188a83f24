// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "linguistfile.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {
// Fills the type and translations of a message from its translation element, on whose start the
// reader stands. A plain message takes the element's text as its single translation; a plural
// message takes one entry per numerusform child, in order, and skips other children.
void readTranslation(QXmlStreamReader& reader, LinguistMessage& message)
{
    message.type = reader.attributes().value(QStringLiteral("type")).toString();
    // numerus has to be set already, which readMessage does from the message's attribute before
    // reading any child.
    if (!message.numerus) {
        message.translations = QStringList(reader.readElementText());
        return;
    }
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("numerusform"))
            message.translations.append(reader.readElementText());
        else
            reader.skipCurrentElement();
    }
}

// Unknown children are skipped whole so the reader stays in step; a message without a translation
// element keeps an empty type and an empty list.
LinguistMessage readMessage(QXmlStreamReader& reader, const QString& context)
{
    LinguistMessage message;
    message.context = context;
    message.numerus = reader.attributes().value(QStringLiteral("numerus")) == QLatin1String("yes");
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("source"))
            message.source = reader.readElementText();
        else if (reader.name() == QLatin1String("comment"))
            message.comment = reader.readElementText();
        else if (reader.name() == QLatin1String("translation"))
            readTranslation(reader, message);
        else
            reader.skipCurrentElement();
    }
    return message;
}
} // namespace

// Walks TS, then context, then message elements, skipping anything else at each level; a root
// other than TS gives an empty list and no error.
QVector<LinguistMessage> readLinguistFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    QVector<LinguistMessage> messages;
    QXmlStreamReader reader(&file);
    if (reader.readNextStartElement() && reader.name() == QLatin1String("TS")) {
        while (reader.readNextStartElement()) {
            if (reader.name() != QLatin1String("context")) {
                reader.skipCurrentElement();
                continue;
            }
            // The context's name is taken as it is read, so messages ahead of the name element in
            // the same context get a null context.
            QString context;
            while (reader.readNextStartElement()) {
                if (reader.name() == QLatin1String("name"))
                    context = reader.readElementText();
                else if (reader.name() == QLatin1String("message"))
                    messages.append(readMessage(reader, context));
                else
                    reader.skipCurrentElement();
            }
        }
    }
    if (reader.hasError()) {
        if (error)
            *error =
                QStringLiteral("%1 at line %2").arg(reader.errorString()).arg(reader.lineNumber());
        return {};
    }
    return messages;
}

QString linguistTranslation(const QVector<LinguistMessage>& messages, const QString& context,
                            const QString& source)
{
    // The first match wins when context and source repeat; value(0) gives a null string when the
    // match has no entries, such as a plural message without numerusform children.
    for (const LinguistMessage& message : messages) {
        if (message.context == context && message.source == source)
            return message.translations.value(0);
    }
    return QString();
}
