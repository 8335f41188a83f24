// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/translate.h"

#include <QDebug>
#include <QFile>
#include <QXmlStreamReader>

namespace {
QString readText(QXmlStreamReader& reader)
{
    // SkipChildElements keeps the text around nested elements but drops theirs, and leaves the
    // reader on this element's end tag.
    return reader.readElementText(QXmlStreamReader::SkipChildElements);
}

// The first plural form; the others are passed over.
QString readFirstNumerusForm(QXmlStreamReader& reader)
{
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("numerusform")) {
            const QString form = readText(reader);
            // The reader is on the numerusform's end tag, so this skips the other forms up to the
            // end of the translation element, and readMessage's loop goes on from there.
            reader.skipCurrentElement();
            return form;
        }
        reader.skipCurrentElement();
    }
    // A plural translation without any numerusform comes back empty, so readMessage drops the
    // message.
    return {};
}
} // namespace

TSTranslator::TSTranslator(QObject* parent)
    : QTranslator(parent)
{ }

bool TSTranslator::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Cleared only once the file has opened, so a path that cannot be read leaves the earlier
    // table in use.
    m_translations.clear();
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        // Only top-level TS elements are read; readTs consumes each one to its end tag.
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("TS"))
            readTs(reader);
        else
            reader.skipCurrentElement();
    }
    // The table is not rolled back, so it keeps every message stored before the fault.
    if (reader.hasError()) {
        qDebug().noquote() << QStringLiteral("%1 at line %2 column %3")
                                  .arg(reader.errorString())
                                  .arg(reader.lineNumber())
                                  .arg(reader.columnNumber());
        return false;
    }
    return true;
}

void TSTranslator::readTs(QXmlStreamReader& reader)
{
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("context"))
            readContext(reader);
        else
            reader.skipCurrentElement();
    }
}

void TSTranslator::readContext(QXmlStreamReader& reader)
{
    // Messages before the context's name have no context to go to.
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("name"))
            break;
        reader.skipCurrentElement();
    }
    // No name element was found: the loop stopped on the context's end tag, and the whole context
    // is dropped.
    if (!reader.isStartElement())
        return;
    const QString context = readText(reader);
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("message"))
            readMessage(reader, context);
        else
            reader.skipCurrentElement();
    }
}

void TSTranslator::readMessage(QXmlStreamReader& reader, const QString& context)
{
    // A missing attribute reads as empty and so counts as singular.
    const bool plural = reader.attributes()
                            .value(QLatin1String("numerus"))
                            .compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
    QString source;
    QString translation;
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("source"))
            source = readText(reader);
        else if (reader.name() == QLatin1String("translation"))
            translation = plural ? readFirstNumerusForm(reader) : readText(reader);
        else
            reader.skipCurrentElement();
    }
    // A message missing its source or its translation text is dropped rather than mapped to an
    // empty string.
    if (!source.isEmpty() && !translation.isEmpty())
        m_translations[context].insert(source, translation);
}

QString TSTranslator::translate(const char* context, const char* sourceText, const char*, int) const
{
    // The disambiguation and the count are not used: lookup is by context, then source text only.
    const QString source = QString::fromUtf8(sourceText);
    const auto found = m_translations.constFind(QString::fromUtf8(context));
    if (found != m_translations.cend()) {
        const auto translation = found->constFind(source);
        if (translation != found->cend())
            return *translation;
    }
    // Never a null string: the application would go on asking other
    // translators.
    return source.isNull() ? QLatin1String("") : source;
}

bool TSTranslator::isEmpty() const
{
    // True when no message was stored, whether or not a file was loaded.
    return m_translations.isEmpty();
}
