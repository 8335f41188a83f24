// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/captioncharset.h"

#include <QTest>
#include <QTextCodec>

namespace {
// Gives the bytes of text in the named encoding, to build inputs as a captions file would store
// them.
QByteArray encoded(const QString& text, const char* encoding)
{
    return QTextCodec::codecForName(encoding)->fromUnicode(text);
}

// A SubRip file of one cue with the text.
QString subRip(const QString& text)
{
    // The cue uses CRLF line ends, as SubRip files commonly do. The wrapping gives the detector a
    // realistic file around the text.
    return QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\n") + text + QStringLiteral("\r\n");
}
} // namespace

// Reading the text of captions files in the encodings they come in, with the
// real uchardet.
class TestCaptionCharset : public QObject
{
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
};

void TestCaptionCharset::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The captions' language, the user's and the encoding named.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("userLanguage");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoding");
    // assumed is expected true when the encoding picked was not confirmed by a byte-order mark, a
    // language or a named encoding.
    QTest::addColumn<bool>("assumed");

    const QString accented = QStringLiteral("Ça été naïve – 5 €");
    // An empty language, user language and named encoding mean none is given.
    QTest::newRow("UTF-8") << accented.toUtf8() << ""
                           << ""
                           << "" << accented << "UTF-8" << false;
    // The byte-order mark decides the encoding and is dropped from the text.
    QTest::newRow("UTF-8 with a byte-order mark") << "\xEF\xBB\xBF" + accented.toUtf8() << ""
                                                  << ""
                                                  << "" << accented << "UTF-8" << false;
    // The BOM character is encoded with the text, and the expected text lacks it.
    QTest::newRow("UTF-16 little-endian") << encoded(QChar(0xFEFF) + accented, "UTF-16LE") << ""
                                          << ""
                                          << "" << accented << "UTF-16LE" << false;
    QTest::newRow("UTF-16 big-endian") << encoded(QChar(0xFEFF) + accented, "UTF-16BE") << ""
                                       << ""
                                       << "" << accented << "UTF-16BE" << false;
    // Empty input gives a null text, reported as UTF-8 and not assumed.
    QTest::newRow("empty") << QByteArray() << ""
                           << ""
                           << "" << QString() << "UTF-8" << false;
    // Nothing confirms a detection without a language.
    QTest::newRow("Windows-1252 of no known language") << encoded(accented, "Windows-1252") << ""
                                                       << ""
                                                       << "" << accented << "windows-1252" << true;
    // The same kind of bytes as the row above, but with the language "fr" the detection counts as
    // confirmed.
    QTest::newRow("Windows-1252 in French") << encoded(subRip(accented), "Windows-1252") << "fr"
                                            << ""
                                            << "" << subRip(accented) << "windows-1252" << false;
    // A lone byte of a UTF-8 sequence at the end is not UTF-8.
    QTest::newRow("cut UTF-8 sequence in French")
        << QByteArray("caf\xC3") << "fr"
        << ""
        << "" << QStringLiteral("caf") + QChar(0xC3) << "windows-1252" << true;

    // One Russian SubRip cue shared by the three rows below.
    const QString russian = subRip(QStringLiteral("Привет, мир!"));
    QTest::newRow("Windows-1251 in Russian") << encoded(russian, "Windows-1251") << "ru"
                                             << ""
                                             << "" << russian << "windows-1251" << false;
    // A user locale such as "ru_RU" confirms the detection just as the captions' language "ru"
    // does.
    QTest::newRow("Windows-1251 of a Russian user") << encoded(russian, "Windows-1251") << ""
                                                    << "ru_RU"
                                                    << "" << russian << "windows-1251" << false;
    // The detection stands against the user's language, but is told.
    QTest::newRow("Windows-1251 of an English user") << encoded(russian, "Windows-1251") << ""
                                                     << "en_GB"
                                                     << "" << russian << "windows-1251" << true;

    // uchardet takes short Polish for Windows-1252; Windows-1250 and
    // ISO-8859-2 write these letters alike.
    const QString polish = subRip(QStringLiteral("Zażółć"));
    // Even with the language "pl", the result is windows-1250 and still assumed.
    QTest::newRow("ISO-8859-2 in Polish") << encoded(polish, "ISO-8859-2") << "pl"
                                          << ""
                                          << "" << polish << "windows-1250" << true;
    QTest::newRow("ISO-8859-2 of a Polish user") << encoded(polish, "ISO-8859-2") << ""
                                                 << "pl_PL"
                                                 << "" << polish << "windows-1250" << true;
    // Where they differ, the encoding named reads it right.
    const QString differing = subRip(QStringLiteral("Zażółć gęślą jaźń"));
    // Naming the encoding gives exact text and clears assumed, even where detection alone would
    // misread these letters.
    QTest::newRow("ISO-8859-2 named") << encoded(differing, "ISO-8859-2") << "pl"
                                      << ""
                                      << "ISO-8859-2" << differing << "ISO-8859-2" << false;
}

void TestCaptionCharset::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, language);
    QFETCH(QString, userLanguage);
    QFETCH(QString, named);
    QFETCH(QString, text);
    QFETCH(QString, encoding);
    QFETCH(bool, assumed);

    // The arguments are the raw bytes, the captions' language, the user's locale and the encoding
    // named, in that order.
    const CaptionText decoded = decodeCaptionText(bytes, language, userLanguage, named);
    QCOMPARE(decoded.text, text);
    // Encodings are compared through their codecs, so different spellings of one encoding, such as
    // "Windows-1252" and "windows-1252", count as equal.
    QCOMPARE(QTextCodec::codecForName(decoded.encoding.toLatin1()),
             QTextCodec::codecForName(encoding.toLatin1()));
    QCOMPARE(decoded.assumed, assumed);
}

QTEST_GUILESS_MAIN(TestCaptionCharset)
#include "tst_captioncharset.moc"
