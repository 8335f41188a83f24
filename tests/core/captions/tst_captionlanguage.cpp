// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/captionlanguage.h"

#include <QTest>

class TestCaptionLanguage : public QObject
{
    Q_OBJECT
private slots:
    void tag_data();
    void tag();
    void name_data();
    void name();
};

void TestCaptionLanguage::tag_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("tag");

    // Tags come out with a lower-case language, an upper-case region, a title-case script, and
    // hyphens in place of underscores.
    QTest::newRow("two letters") << "de"
                                 << "de";
    QTest::newRow("upper case") << "FR"
                                << "fr";
    // Both ISO 639-2 forms map to the two-letter code when one exists; "fil" has none and stays
    // three letters.
    QTest::newRow("ISO 639-2 terminological") << "deu"
                                              << "de";
    QTest::newRow("ISO 639-2 bibliographic") << "ger"
                                             << "de";
    QTest::newRow("English in MP4") << "eng"
                                    << "en";
    QTest::newRow("bibliographic Chinese") << "chi"
                                           << "zh";
    QTest::newRow("three letters without two") << "fil"
                                               << "fil";
    QTest::newRow("region") << "en-gb"
                            << "en-GB";
    QTest::newRow("region with underscore") << "pt_BR"
                                            << "pt-BR";
    // A three-letter code with a region is shortened too, and the region is upper-cased.
    QTest::newRow("three-letter code with region") << "por-br"
                                                   << "pt-BR";
    QTest::newRow("script") << "zh-hant"
                            << "zh-Hant";
    QTest::newRow("numeric region") << "es-419"
                                    << "es-419";
    QTest::newRow("spaces around") << " it "
                                   << "it";
    // "und", "zxx", unknown codes, words, markup and single letters all give an empty tag, so
    // empty means no language.
    QTest::newRow("undetermined") << "und"
                                  << "";
    QTest::newRow("no language") << "zxx"
                                 << "";
    QTest::newRow("unknown code") << "qqq"
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("a word") << "forced"
                            << "";
    // Quotes and angle brackets never pass through into a tag.
    QTest::newRow("markup") << "de\"><script>"
                            << "";
    QTest::newRow("one letter") << "e"
                                << "";
}

void TestCaptionLanguage::tag()
{
    QFETCH(QString, code);
    QFETCH(QString, tag);
    QCOMPARE(captionLanguageTag(code), tag);
}

void TestCaptionLanguage::name_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("name");

    // The language alone has its plain name, not the name of the country's
    // variant the locale data picks for it.
    QTest::newRow("English") << "en"
                             << "English";
    QTest::newRow("Spanish") << "es"
                             << "Español";
    QTest::newRow("German") << "de"
                            << "Deutsch";
    QTest::newRow("French") << "fr"
                            << "Français";
    QTest::newRow("Russian") << "ru"
                             << "Русский";
    QTest::newRow("Japanese") << "ja"
                              << "日本語";
    // A region gives that variant's own name.
    QTest::newRow("British English") << "en-GB"
                                     << "British English";
    QTest::newRow("Canadian French") << "fr-CA"
                                     << "Français canadien";
    QTest::newRow("traditional Chinese") << "zh-Hant"
                                         << "繁體中文";
    // A variant subtag the locale data does not know falls back to the name of the language.
    QTest::newRow("variant the locales do not know") << "de-1996"
                                                     << "Deutsch";
    // An empty tag gives an empty name.
    QTest::newRow("none") << ""
                          << "";
}

void TestCaptionLanguage::name()
{
    QFETCH(QString, tag);
    QFETCH(QString, name);
    QCOMPARE(captionLanguageName(tag), name);
}

QTEST_GUILESS_MAIN(TestCaptionLanguage)
#include "tst_captionlanguage.moc"
