// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/serialize.h"

#include <QDataStream>
#include <QDebug>
#include <QIODevice>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {
const QString TypeAttribute = QStringLiteral("type");

// The stream form of the files written before the move to Qt 6, kept so that
// those files read as they did and new files read the same in both.
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_5_15;

// Far deeper than any settings map goes; a file that nests further is damaged,
// and following it would exhaust the stack.
constexpr int MaximumNesting = 32;

// Asks the XML reader itself, so that the rule is exactly the one that will
// read the file back.
bool isXmlName(const QString& key)
{
    QXmlStreamReader reader(QLatin1Char('<') + key + QLatin1String("/>"));
    QString name;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && name.isNull())
            name = reader.qualifiedName().toString();
    }
    return !reader.hasError() && name == key;
}

// Whether values of the type are kept as text. String lists are not, so that
// an empty list and a list of one empty string stay apart; nor are the
// character types, whose text is the character itself while reading expects
// its number.
bool hasTextForm(int type)
{
    return type != QMetaType::QStringList && type != QMetaType::Char && type != QMetaType::SChar &&
        type != QMetaType::UChar;
}

// Whether a value of the type is written as text, and so read. Asked of the
// type, not of the value: Qt 6 converts text into more types than it
// converts into text (into a list of its characters, for one), so asking a
// text whether it converts would take a list's stream form for its text.
bool isWrittenAsText(int type)
{
    return hasTextForm(type) &&
        QMetaType::canConvert(QMetaType(type), QMetaType::fromType<QString>());
}

QString streamForm(const QVariant& value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(StreamVersion);
    stream << value;
    return QString::fromLatin1(bytes.toBase64());
}

// Value types whose stream form is decoded by Qt's own reader. Qt's readers of
// other types need a GUI application (pixmaps, icons, cursors) or trust counts
// and nesting taken from the data (regions, polygons, variant containers), so a
// damaged file could abort the program through them. Containers of variants
// and string lists are decoded here, with their counts checked against the
// data.
bool isPlainStreamType(quint32 type)
{
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::QChar:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QBitArray:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QUrl:
    case QMetaType::QUuid:
    case QMetaType::QSize:
    case QMetaType::QSizeF:
    case QMetaType::QPoint:
    case QMetaType::QPointF:
    case QMetaType::QRect:
    case QMetaType::QRectF:
    case QMetaType::QLine:
    case QMetaType::QLineF:
    case QMetaType::QColor:
    case QMetaType::QImage:
        return true;
    default:
        return false;
    }
}

class StreamFormReader
{
public:
    explicit StreamFormReader(const QByteArray& bytes)
        : m_stream(bytes)
    {
        m_stream.setVersion(StreamVersion);
    }

    bool isOk() const { return m_stream.status() == QDataStream::Ok; }

    QVariant readValue(int depth)
    {
        const qint64 start = m_stream.device()->pos();
        quint32 type = QMetaType::UnknownType;
        qint8 isNull = 0;
        m_stream >> type >> isNull;
        if (!isOk())
            return {};
        // The numbers of the GUI types moved in Qt 6; the stream keeps Qt 5's,
        // which Qt's own reader moves the same way.
        if (type >= FirstGuiTypeBeforeQt6 && type <= LastGuiTypeBeforeQt6)
            type += QMetaType::FirstGuiType - FirstGuiTypeBeforeQt6;
        if (type == QMetaType::QStringList)
            return readStringList();
        if (type == QMetaType::QVariantList || type == QMetaType::QVariantMap ||
            type == QMetaType::QVariantHash) {
            if (depth >= MaximumNesting)
                return fail();
            if (type == QMetaType::QVariantList)
                return readList(depth);
            if (type == QMetaType::QVariantMap)
                return readMap<QVariantMap>(depth);
            return readMap<QVariantHash>(depth);
        }
        if (!isPlainStreamType(type))
            return fail();
        m_stream.device()->seek(start);
        QVariant value;
        m_stream >> value;
        return value;
    }

private:
    QVariant fail()
    {
        m_stream.setStatus(QDataStream::ReadCorruptData);
        return {};
    }

    // Reads an item count and checks that the rest of the data can hold that
    // many items of at least the given size, so that a damaged count cannot
    // make us reserve gigabytes.
    bool readCount(quint32& count, int minimumItemSize)
    {
        m_stream >> count;
        if (isOk() && count > m_stream.device()->bytesAvailable() / minimumItemSize)
            fail();
        return isOk();
    }

    QVariant readStringList()
    {
        quint32 count = 0;
        if (!readCount(count, sizeof(quint32)))
            return {};
        QStringList list;
        list.reserve(static_cast<int>(count));
        for (quint32 i = 0; i < count; ++i) {
            QString text;
            m_stream >> text;
            if (!isOk())
                return {};
            list.append(text);
        }
        return list;
    }

    QVariant readList(int depth)
    {
        quint32 count = 0;
        if (!readCount(count, MinimumVariantSize))
            return {};
        QVariantList list;
        list.reserve(static_cast<int>(count));
        for (quint32 i = 0; i < count; ++i) {
            list.append(readValue(depth + 1));
            if (!isOk())
                return {};
        }
        return list;
    }

    template<typename Map> QVariant readMap(int depth)
    {
        quint32 count = 0;
        if (!readCount(count, sizeof(quint32) + MinimumVariantSize))
            return {};
        Map map;
        for (quint32 i = 0; i < count; ++i) {
            QString key;
            m_stream >> key;
            const QVariant value = readValue(depth + 1);
            if (!isOk())
                return {};
            map.insert(key, value);
        }
        return map;
    }

    // Type number and null flag.
    static constexpr int MinimumVariantSize = 5;
    static constexpr quint32 FirstGuiTypeBeforeQt6 = 64;
    static constexpr quint32 LastGuiTypeBeforeQt6 = 87;

    QDataStream m_stream;
};

QVariant decodeStreamForm(const QString& text, int type)
{
    StreamFormReader reader(QByteArray::fromBase64(text.toLatin1()));
    const QVariant value = reader.readValue(0);
    if (!reader.isOk() || value.userType() != type)
        return {};
    return value;
}

QVariant readValue(QXmlStreamReader& reader, int type)
{
    const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
    if (isWrittenAsText(type)) {
        QVariant value(text);
        // Text that does not convert leaves the type's empty value, and the
        // entry stays.
        value.convert(QMetaType(type));
        return value;
    }
    return decodeStreamForm(text, type);
}

void readEntries(QXmlStreamReader& reader, QMap<QString, QVariant>& map, int depth)
{
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement())
            return;
        if (!reader.isStartElement())
            continue;
        const QString key = reader.name().toString();
        const int type =
            QMetaType::fromName(reader.attributes().value(TypeAttribute).toLatin1()).id();
        QVariant value;
        if (type == QMetaType::QVariantMap) {
            if (depth >= MaximumNesting) {
                reader.raiseError(QStringLiteral("Settings are nested too deeply."));
                return;
            }
            QVariantMap nested;
            readEntries(reader, nested, depth + 1);
            if (!nested.isEmpty())
                value = nested;
        } else {
            value = readValue(reader, type);
        }
        if (value.isValid())
            map.insert(key, value);
    }
}
} // namespace

void Serialize(QXmlStreamWriter& writer, const QMap<QString, QVariant>& map)
{
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (!isXmlName(it.key())) {
            qWarning() << "Settings key that is no XML name left out:" << it.key();
            continue;
        }
        const QVariant& value = it.value();
        writer.writeStartElement(it.key());
        writer.writeAttribute(TypeAttribute, QString::fromLatin1(value.typeName()));
        if (value.userType() == QMetaType::QVariantMap)
            Serialize(writer, value.toMap());
        else if (!isWrittenAsText(value.userType()))
            writer.writeCharacters(streamForm(value));
        else
            writer.writeCharacters(value.toString());
        writer.writeEndElement();
    }
}

void Deserialize(QXmlStreamReader& reader, QMap<QString, QVariant>& map)
{
    readEntries(reader, map, 0);
}
