// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/serialize.h"

#include <QColor>
#include <QDataStream>
#include <QImage>
#include <QPolygon>
#include <QRegion>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {
// The map as the XML form inside an enclosing "Settings" element.
QString serialize(const QVariantMap& map)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    // Serialize writes only the entries, so the enclosing element is opened before it and closed
    // after it; this is what lets writtenForm expect a complete "<Settings>...</Settings>" string.
    writer.writeStartElement(QStringLiteral("Settings"));
    Serialize(writer, map);
    writer.writeEndElement();
    return xml;
}

QVariantMap deserialize(const QString& xml, QString* error = nullptr)
{
    QXmlStreamReader reader(xml);
    QVariantMap map;
    // Moves onto the first start element, the enclosing one, and lets Deserialize read its
    // children; a document with no start element leaves the map empty.
    if (reader.readNextStartElement())
        Deserialize(reader, map);
    // errorString is empty while the reader has seen no error, which the tests use to tell a
    // damaged entry that was dropped from a document that could not be read.
    if (error)
        *error = reader.errorString();
    return map;
}

// Base64 of a hand-made stream form: type number, null flag, then the payload.
QString streamForm(quint32 type, const QByteArray& payload)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // QDataStream writes the quint32 as four big-endian bytes and the qint8 as one byte, the
    // header a streamed QVariant begins with; the payload is appended raw, so it must already be
    // in stream byte order.
    stream << type << qint8(0);
    bytes += payload;
    return QString::fromLatin1(bytes.toBase64());
}

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes;
    // QDataStream is big-endian by default, so 1 becomes the bytes 00 00 00 01; the tests build
    // type numbers and counts inside hand-made stream forms with it.
    QDataStream(&bytes, QIODevice::WriteOnly) << value;
    return bytes;
}

QString entry(const QString& type, const QString& text)
{
    // arg inserts the text without escaping, so a row can put markup, such as a child element,
    // inside the entry.
    return QStringLiteral("<Settings><Key type=\"%1\">%2</Key></Settings>").arg(type, text);
}

QImage smallImage()
{
    // A half-transparent fill with one opaque pixel that differs, so a round trip that loses alpha
    // or a single pixel compares unequal.
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30, 128));
    image.setPixel(1, 1, qRgba(1, 2, 3, 255));
    return image;
}
} // namespace

class TestSerialize : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs each private slot as a test; a slot with a _data twin runs once for each row
    // the twin adds.
    void roundTrip_data();
    void roundTrip();
    void fullSettingsMap();
    void writtenForm_data();
    void writtenForm();
    void entriesInKeyOrder();
    void keysThatAreNoXmlNamesAreLeftOut();
    void reading_data();
    void reading();
    void readingStopsAtTheEnclosingEnd();
    void deepNestingIsAnError();
};

void TestSerialize::roundTrip_data()
{
    QTest::addColumn<QVariant>("value");

    QTest::newRow("string with markup") << QVariant(QStringLiteral("a <b> & \"c\" 'd' ]]>"));
    QTest::newRow("non-Latin string") << QVariant(QStringLiteral("Видео 動画 🎬"));
    QTest::newRow("empty string") << QVariant(QString(""));
    QTest::newRow("true") << QVariant(true);
    QTest::newRow("false") << QVariant(false);
    QTest::newRow("int") << QVariant(-42);
    // 5000000000 needs more than 32 bits, so this row fails if the value passes through an int on
    // either side.
    QTest::newRow("qlonglong above 32 bits") << QVariant(Q_INT64_C(5000000000));
    // 0.1 has no exact binary form, so it reads back equal only if the written text carries enough
    // digits.
    QTest::newRow("double fraction") << QVariant(0.1);
    QTest::newRow("double large") << QVariant(-1.5e300);
    // Qt writes these as the character and reads them as a number.
    QTest::newRow("signed char, tab") << QVariant::fromValue<signed char>(9);
    QTest::newRow("char, control character") << QVariant::fromValue<char>(1);
    QTest::newRow("unsigned char") << QVariant::fromValue<uchar>(200);
    QTest::newRow("QSize") << QVariant(QSize(640, 360));
    QTest::newRow("QSize 0x0") << QVariant(QSize(0, 0));
    QTest::newRow("QTime") << QVariant(QTime(1, 2, 3));
    // 960 ms checks that milliseconds survive, not just whole seconds.
    QTest::newRow("QTime with milliseconds") << QVariant(QTime(0, 0, 59, 960));
    // One local and one UTC date-time, so the time spec has to travel with the date and time.
    QTest::newRow("QDateTime local") << QVariant(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)));
    QTest::newRow("QDateTime UTC")
        << QVariant(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC));
    QTest::newRow("QUrl") << QVariant(QUrl(QStringLiteral("ftp://user@host:21/a b/?x=1&y=2")));
    QTest::newRow("QStringList") << QVariant(
        QStringList {QStringLiteral("WebM"), QStringLiteral("Mpeg4")});
    QTest::newRow("empty QStringList") << QVariant(QStringList());
    // A list holding one empty string must stay distinct from the empty list in the row above.
    QTest::newRow("QStringList of one empty string") << QVariant(QStringList {QString("")});
    QTest::newRow("nested map") << QVariant(
        QVariantMap {{QStringLiteral("TargetSize"), QSize(0, 0)},
                     {QStringLiteral("ResizeMethod"), QStringLiteral("ResizePad")},
                     {QStringLiteral("Inner"), QVariantMap {{QStringLiteral("x"), 1}}}});
    // Mixed element types, and a list nested in a list, which itself holds a string list.
    QTest::newRow("variant list") << QVariant(
        QVariantList {1, QStringLiteral("two"), QSize(3, 4), QVariantList {QStringList {"5"}}});
    QTest::newRow("image") << QVariant(smallImage());
}

void TestSerialize::roundTrip()
{
    QFETCH(QVariant, value);
    // Serialize takes a whole map, so the value is wrapped under a single key.
    const QVariantMap map {{QStringLiteral("Value"), value}};

    const QVariantMap read = deserialize(serialize(map));

    // Keys, then type, then value: QVariant equality can convert between numeric types, so a value
    // read back as another type might still compare equal.
    QCOMPARE(read.keys(), map.keys());
    QCOMPARE(read.value(QStringLiteral("Value")).userType(), value.userType());
    QCOMPARE(read.value(QStringLiteral("Value")), value);
}

// A project's settings as the program fills them, read back whole: one entry
// must not disturb the next.
void TestSerialize::fullSettingsMap()
{
    // Text with '&', 64-bit sizes, doubles, times and two nested maps side by side, so an entry
    // that reads past its end would spoil the entry after it.
    const QVariantMap settings {
        {QStringLiteral("VideoTitle"), QStringLiteral("Holiday & friends")},
        {QStringLiteral("VideoPrevew"), Q_INT64_C(12345678)},
        {QStringLiteral("UseCustomPoster"), false},
        {QStringLiteral("CustomPoster"), QString("")},
        {QStringLiteral("AutoPlay"), true},
        {QStringLiteral("VideoFormats"),
         QStringList {QStringLiteral("WebM"), QStringLiteral("Mpeg4")}},
        {QStringLiteral("VideoEncodingParameters"),
         QVariantMap {{QStringLiteral("TargetSize"), QSize(0, 0)},
                      {QStringLiteral("ResizeMethod"), QStringLiteral("ResizePad")},
                      {QStringLiteral("VideoQuality"), 0},
                      {QStringLiteral("WatermarkText"), QStringLiteral("(c) me")}}},
        {QStringLiteral("VideoSize"), QSize(1280, 720)},
        {QStringLiteral("VideoDuration"), QTime(0, 1, 30)},
        {QStringLiteral("VideoBitrate"), 1500000.0},
        {QStringLiteral("VideoFramerate"), 29.97},
        {QStringLiteral("VideoCodec"), QStringLiteral("h264")},
        {QStringLiteral("FileSize"), Q_INT64_C(3000000000)},
        {QStringLiteral("FileLastModified"), QDateTime(QDate(2020, 2, 29), QTime(12, 0, 1))},
        {QStringLiteral("PublishParameters"),
         QVariantMap {{QStringLiteral("PublishType"), QStringLiteral("Ftp")},
                      {QStringLiteral("FtpServer"), QUrl(QStringLiteral("ftp://h/x"))},
                      {QStringLiteral("VideoSize"), QSize(640, 360)},
                      {QStringLiteral("PublishBatchIndex"), 3}}},
    };

    const QVariantMap read = deserialize(serialize(settings));

    // Map equality alone cannot reveal a changed type, so each top-level entry's type is checked
    // as well; nested entries rely on map equality.
    QCOMPARE(read, settings);
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        QCOMPARE(read.value(it.key()).userType(), it.value().userType());
}

void TestSerialize::writtenForm_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    // Base64 stream form for QSize and QStringList, plain text for the other types.
    QTest::newRow("QSize 640x360")
        << QVariant(QSize(640, 360)) << "<K type=\"QSize\">AAAAFQAAAAKAAAABaA==</K>";
    QTest::newRow("QSize 0x0") << QVariant(QSize(0, 0))
                               << "<K type=\"QSize\">AAAAFQAAAAAAAAAAAA==</K>";
    QTest::newRow("bool") << QVariant(true) << "<K type=\"bool\">true</K>";
    QTest::newRow("qlonglong") << QVariant(Q_INT64_C(-7)) << "<K type=\"qlonglong\">-7</K>";
    // 25.0 is written without a fraction, so only the type attribute can make it read back as a
    // double rather than an int.
    QTest::newRow("double") << QVariant(25.0) << "<K type=\"double\">25</K>";
    QTest::newRow("escaped text") << QVariant(QStringLiteral("a<&"))
                                  << "<K type=\"QString\">a&lt;&amp;</K>";
    // Milliseconds are written as three digits even when they are zero.
    QTest::newRow("time") << QVariant(QTime(10, 0, 5)) << "<K type=\"QTime\">10:00:05.000</K>";
    QTest::newRow("url") << QVariant(QUrl(QStringLiteral("http://h/a?b=c")))
                         << "<K type=\"QUrl\">http://h/a?b=c</K>";
    // Always the stream form, even where a text form exists: "a" and ("a")
    // would read back alike.
    QTest::newRow("string list") << QVariant(QStringList {QStringLiteral("a")})
                                 << "<K type=\"QStringList\">AAAACwAAAAABAAAAAgBh</K>";
    // An empty map becomes an empty element; reading_data shows that such an entry is dropped when
    // read.
    QTest::newRow("empty map") << QVariant(QVariantMap()) << "<K type=\"QVariantMap\"/>";
}

void TestSerialize::writtenForm()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    // The short key K keeps the expected strings short; the helper adds the enclosing element.
    QCOMPARE(serialize({{QStringLiteral("K"), value}}),
             QStringLiteral("<Settings>%1</Settings>").arg(expected));
}

void TestSerialize::entriesInKeyOrder()
{
    // QVariantMap iterates in key order, and QString compares by code unit, so "B" comes before
    // "a" and "b" whatever the insertion order.
    const QString xml =
        serialize({{QStringLiteral("b"), 1}, {QStringLiteral("B"), 2}, {QStringLiteral("a"), 3}});
    QCOMPARE(xml,
             QStringLiteral("<Settings><B type=\"int\">2</B><a type=\"int\">3</a>"
                            "<b type=\"int\">1</b></Settings>"));
}

void TestSerialize::keysThatAreNoXmlNamesAreLeftOut()
{
    const QVariantMap map {{QStringLiteral("good"), 1},
                           {QStringLiteral("two words"), 2},
                           {QStringLiteral("1st"), 3},
                           {QStringLiteral("a:b"), 4},
                           {QStringLiteral("x/><y"), 5},
                           {QString(), 6},
                           {QStringLiteral("Nested"),
                            QVariantMap {{QStringLiteral("a&b"), 7}, {QStringLiteral("ok"), 8}}}};
    // Six keys are dropped, five at the top level and "a&b" inside Nested, each with one warning;
    // an expected message that never arrives fails the test.
    for (int i = 0; i < 6; ++i)
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^Settings key that is no XML name")));
    QString error;
    const QVariantMap read = deserialize(serialize(map), &error);
    // Leaving those keys out keeps the document well formed, so the reader reports no error.
    QCOMPARE(error, QString());
    QCOMPARE(read,
             (QVariantMap {{QStringLiteral("good"), 1},
                           {QStringLiteral("Nested"), QVariantMap {{QStringLiteral("ok"), 8}}}}));
}

void TestSerialize::reading_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QVariantMap>("expected");

    const QString key = QStringLiteral("Key");
    // The empty nested map is dropped instead of kept, and the entry after it is still read.
    QTest::newRow("empty nested map is lost")
        << "<Settings><Key type=\"QVariantMap\"></Key><Other type=\"int\">1</Other></Settings>"
        << QVariantMap {{QStringLiteral("Other"), 1}};
    // Dropping works inside out: the empty inner map goes first, which leaves the outer one empty,
    // so it goes too.
    QTest::newRow("nested map of empty maps is lost")
        << "<Settings><Key type=\"QVariantMap\"><In type=\"QVariantMap\"/></Key></Settings>"
        << QVariantMap();
    QTest::newRow("unknown type") << entry(QStringLiteral("Nonsense"), QStringLiteral("1"))
                                  << QVariantMap();
    QTest::newRow("missing type") << "<Settings><Key>text</Key></Settings>" << QVariantMap();
    // Even a perfect stream form does not make up for the missing type.
    QTest::newRow("missing type, stream text")
        << "<Settings><Key>AAAAFQAAAAKAAAABaA==</Key></Settings>" << QVariantMap();
    // The type attribute alone decides the type: text that does not parse gives an int holding 0,
    // not a dropped entry.
    QTest::newRow("text that is no number stays as 0")
        << entry(QStringLiteral("int"), QStringLiteral("many")) << QVariantMap {{key, 0}};
    // With a duplicate key, the later entry replaces the earlier one, type included.
    QTest::newRow("later duplicate wins")
        << "<Settings><Key type=\"int\">1</Key><Key type=\"QString\">2</Key></Settings>"
        << QVariantMap {{key, QStringLiteral("2")}};
    // Only text directly inside the entry is kept, so "a<x>b</x>c" reads as "ac".
    QTest::newRow("child elements of a text are passed over")
        << entry(QStringLiteral("QString"), QStringLiteral("a<x>b</x>c"))
        << QVariantMap {{key, "ac"}};
    // Time text without milliseconds is still accepted.
    QTest::newRow("whole seconds of an older file")
        << entry(QStringLiteral("QTime"), QStringLiteral("00:01:30"))
        << QVariantMap {{key, QTime(0, 1, 30)}};
    QTest::newRow("not Base64") << entry(QStringLiteral("QSize"), QStringLiteral("640x360"))
                                << QVariantMap();
    // Base64 that decodes to fewer bytes than a QSize needs drops the entry instead of giving a
    // partial value.
    QTest::newRow("truncated stream form")
        << entry(QStringLiteral("QSize"), QStringLiteral("AAAAFQAAAAKA")) << QVariantMap();
    // The string-list stream form from writtenForm, under a QSize attribute: a type number that
    // disagrees with the attribute drops the entry.
    QTest::newRow("stream of another type")
        << entry(QStringLiteral("QSize"), QStringLiteral("AAAACwAAAAABAAAAAgBh")) << QVariantMap();
    // A count of 0x7fffffff with only one empty string behind it; the entry must be dropped
    // because the data cannot hold that many strings.
    QTest::newRow("string list count beyond the data")
        << entry(QStringLiteral("QStringList"),
                 streamForm(QMetaType::QStringList, bigEndian(0x7fffffff) + bigEndian(0)))
        << QVariantMap();
    // A count of 0x40000000 with no element data after it.
    QTest::newRow("variant list count beyond the data")
        << entry(QStringLiteral("QVariantList"),
                 streamForm(QMetaType::QVariantList, bigEndian(0x40000000)))
        << QVariantMap();
    // Written by the release built with Qt 5.15 (stream version 19): its GUI
    // types have other numbers than Qt 6 gives them, and a list is no text.
    QImage picture(3, 2, QImage::Format_ARGB32);
    // The fill matches smallImage, but with no differing pixel, to equal the picture encoded in
    // the text below.
    picture.fill(QColor(10, 200, 30, 128));
    QTest::newRow("picture written by Qt 5")
        << entry(QStringLiteral("QImage"),
                 QStringLiteral("AAAARgAAAAABiVBORw0KGgoAAAANSUhEUgAAAAMAAAACCAYAAACddGYaAAAACXBI"
                                "WXMAAA9hAAAPYQGoP6dpAAAAE0lEQVQImWPkOiHXwAAFTAxIAAAhugF0dTs+cwAAAA"
                                "BJRU5ErkJggg=="))
        << QVariantMap {{key, picture}};
    QTest::newRow("list written by Qt 5")
        << entry(QStringLiteral("QVariantList"),
                 QStringLiteral("AAAACQAAAAADAAAACgAAAAACAGEAAAACAAAAAAcAAAAVAAAAAAQAAAAD"))
        << QVariantMap {{key, QVariantList {QStringLiteral("a"), 7, QSize(4, 3)}}};
    // Inside a list, a colour's type number also has to be mapped, and the value must come back as
    // a QColor.
    QTest::newRow("colour in a list written by Qt 5")
        << entry(QStringLiteral("QVariantList"),
                 QStringLiteral("AAAACQAAAAABAAAAQwAB/////wAAAAAAAA=="))
        << QVariantMap {{key, QVariantList {QColor(Qt::red)}}};
    // Qt's own reader of these would abort without a GUI application, or
    // trust the counts in the data.
    QByteArray region;
    QDataStream regionStream(&region, QIODevice::WriteOnly);
    // Streaming a whole QVariant gives the type number and null flag ahead of the region data, the
    // same layout streamForm builds by hand.
    regionStream << QVariant::fromValue(QRegion(0, 0, 4, 4));
    QTest::newRow("region") << entry(QStringLiteral("QRegion"),
                                     QString::fromLatin1(region.toBase64()))
                            << QVariantMap();
    // A polygon whose count claims far more points than follow.
    QTest::newRow("polygon with a huge count")
        << entry(QStringLiteral("QPolygon"), streamForm(QMetaType::QPolygon, bigEndian(0x7fffffff)))
        << QVariantMap();
}

void TestSerialize::reading()
{
    QFETCH(QString, xml);
    QFETCH(QVariantMap, expected);
    QString error;
    const QVariantMap read = deserialize(xml, &error);
    // Every row here is damage the reader absorbs: the XML stays well formed, so errorString must
    // stay empty.
    QCOMPARE(error, QString());
    QCOMPARE(read, expected);
    // Types are checked per key, so 0 read back as another numeric type fails.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(read.value(it.key()).userType(), it.value().userType());
}

void TestSerialize::readingStopsAtTheEnclosingEnd()
{
    QXmlStreamReader reader(QStringLiteral(
        "<Project><Settings><A type=\"int\">1</A><B type=\"QVariantMap\"><C type=\"int\">2</C>"
        "</B></Settings><Next/></Project>"));
    // Two steps bring the reader onto Settings, the element Deserialize starts at.
    QVERIFY(reader.readNextStartElement());
    QVERIFY(reader.readNextStartElement());
    QVariantMap map;
    Deserialize(reader, map);
    // Deserialize must stop on the end of Settings, not on the nested B's end and not past it, so
    // the caller can go on to the next sibling.
    QVERIFY(reader.isEndElement());
    QCOMPARE(reader.name(), QStringLiteral("Settings"));
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name(), QStringLiteral("Next"));
    QCOMPARE(map,
             (QVariantMap {{QStringLiteral("A"), 1},
                           {QStringLiteral("B"), QVariantMap {{QStringLiteral("C"), 2}}}}));
}

// A damaged file that nests maps without end must not exhaust the stack.
void TestSerialize::deepNestingIsAnError()
{
    const int depth = 100000;
    const QString xml = QStringLiteral("<Settings>") +
        QStringLiteral("<M type=\"QVariantMap\">").repeated(depth) +
        QStringLiteral("<V type=\"int\">1</V>") + QStringLiteral("</M>").repeated(depth) +
        QStringLiteral("</Settings>");

    QString error;
    deserialize(xml, &error);
    // The test asks only for some error, not a particular message.
    QVERIFY(!error.isEmpty());

    // The same through a variant list in stream form.
    const QByteArray listOfOne =
        bigEndian(QMetaType::QVariantList) + QByteArray(1, '\0') + bigEndian(1);
    const QByteArray nested =
        listOfOne.repeated(depth) + bigEndian(QMetaType::Int) + QByteArray(1, '\0') + bigEndian(1);
    // The outer stream form adds the count 1 for the top list; the entry is dropped, leaving an
    // empty map.
    QCOMPARE(deserialize(entry(QStringLiteral("QVariantList"),
                               streamForm(QMetaType::QVariantList, bigEndian(1) + nested))),
             QVariantMap());
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, not a GUI application, so the image and colour
// rows must be read without one.
QTEST_GUILESS_MAIN(TestSerialize)
#include "tst_serialize.moc"
