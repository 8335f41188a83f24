// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/browsersupport.h"

#include <QCoreApplication>
#include <QSet>
#include <QTest>
#include <QTranslator>

// Registers Version with the meta-type system so it can serve as a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(Version)

namespace {
// The untranslated text that browserSupport yields for a browser that plays none of the chosen
// formats; tests compare against it whenever no translator is installed.
const QString NA = QStringLiteral("n/a");

// Expected texts for a selection no browser plays: one "n/a" per browser index, so the list passes
// the size check in supportForSelection.
QStringList notAvailableEverywhere()
{
    QStringList texts;
    for (int browser = 0; browser < BROWSER_COUNT; ++browser)
        texts.append(NA);
    return texts;
}
} // namespace

// Answers for one context only, so a text looked up elsewhere stays untranslated.
class ContextTranslator : public QTranslator
{
public:
    // Answers only for the "n/a" source in the "MainWindow" context. For anything else it returns
    // a null string, which QCoreApplication::translate treats as no translation, leaving the
    // source text as it was.
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        if (qstrcmp(context, "MainWindow") == 0 && qstrcmp(sourceText, "n/a") == 0)
            return QStringLiteral("k. A.");
        return QString();
    }
    // installTranslator reports failure for an empty translator, and a QTranslator with no file
    // loaded counts as empty; returning false lets the QVERIFY on installation pass.
    bool isEmpty() const override { return false; }
};

// QtTest runs the private slots in declaration order, and each slot ending in _data fills the rows
// for the slot of the same name.
class TestBrowserSupport : public QObject
{
    Q_OBJECT
private slots:
    void versionOrder_data();
    void versionOrder();
    void versionHash();
    void minimumVersionLookup_data();
    void minimumVersionLookup();
    void supportForSelection_data();
    void supportForSelection();
    void hardwareDecoders_data();
    void hardwareDecoders();
    void formatsOfToday_data();
    void formatsOfToday();
    void unknownBrowser();
    void notAvailableIsTranslatedAsTheWindowsText();
    void playingBrowsers_data();
    void playingBrowsers();
};

// Each row gives the expected results of left < right and left == right; the reverse comparison is
// derived from them in versionOrder.
void TestBrowserSupport::versionOrder_data()
{
    QTest::addColumn<Version>("left");
    QTest::addColumn<Version>("right");
    QTest::addColumn<bool>("less");
    QTest::addColumn<bool>("equal");

    QTest::newRow("major decides") << Version(3, 5) << Version(4, 0) << true << false;
    QTest::newRow("minor breaks a tie") << Version(10, 50) << Version(10, 60) << true << false;
    QTest::newRow("greater") << Version(15, 0) << Version(10, 60) << false << false;
    // Minors compare as integers, so 9 < 10 puts 3.9 below 3.10, although as decimals 3.9 would be
    // the larger.
    QTest::newRow("minors are numbers, not decimals")
        << Version(3, 9) << Version(3, 10) << true << false;
    // 0x80000000 would be negative as a signed 32-bit value, so this row only holds if majors
    // compare as unsigned numbers.
    QTest::newRow("unsigned major") << Version(1, 0) << Version(0x80000000u, 0) << true << false;
    QTest::newRow("unsigned minor") << Version(1, 1) << Version(1, 0xffffffffu) << true << false;
    QTest::newRow("equal") << Version(9, 0) << Version(9, 0) << false << true;
    // A default Version, which versionHash shows is invalid, sorts below 0.1.
    QTest::newRow("invalid below all") << Version() << Version(0, 1) << true << false;
}

// Checking both directions and both equality operators makes <, == and != agree: right < left must
// hold exactly when the pair is neither less nor equal.
void TestBrowserSupport::versionOrder()
{
    QFETCH(Version, left);
    QFETCH(Version, right);
    QFETCH(bool, less);
    QFETCH(bool, equal);

    QCOMPARE(left < right, less);
    QCOMPARE(right < left, !less && !equal);
    QCOMPARE(left == right, equal);
    QCOMPARE(left != right, !equal);
}

// The expected values fit a hash of the major rotated left by 16 bits, XORed with the minor. For
// example, 0x00010002 rotates to 0x00020001, and XOR with 3 gives 0x00020002.
void TestBrowserSupport::versionHash()
{
    QCOMPARE(qHash(Version(1, 0)), 0x10000u);
    QCOMPARE(qHash(Version(0x00010002u, 3)), 0x00020002u);
    // The bits shifted out at the top come back at the bottom.
    QCOMPARE(qHash(Version(0xabcd0000u, 0)), 0x0000abcdu);
    QCOMPARE(qHash(Version(2, 1)), qHash(Version(2, 1)));

    // The duplicate 3.0 collapses. 3.0 and 0.3 stay apart, hashing to 0x30000 and 3.
    const QSet<Version> versions {Version(3, 0), Version(3, 0), Version(0, 3), Version(10, 50)};
    QCOMPARE(versions.size(), 3);
    QVERIFY(versions.contains(Version(0, 3)));

    // A default Version is invalid, while a nonzero minor alone or a nonzero major alone is enough
    // to make one valid.
    QVERIFY(!Version().isValid());
    QVERIFY(Version(0, 1).isValid());
    QVERIFY(Version(1, 0).isValid());
}

// Browser indices, as the row names and playingBrowsers show: 0 Internet Explorer, 1 Firefox, 2
// Safari, 3 Chrome, 4 Opera, 5 Android, 6 iOS, 7 Windows Phone, 8 BlackBerry. A missing entry
// yields an invalid Version.
void TestBrowserSupport::minimumVersionLookup_data()
{
    QTest::addColumn<int>("browser");
    QTest::addColumn<QString>("format");
    QTest::addColumn<Version>("expected");

    QTest::newRow("Opera WebM") << 4 << "WebM" << Version(10, 60);
    QTest::newRow("Opera Theora") << 4 << "Theora" << Version(10, 50);
    QTest::newRow("Firefox Theora") << 1 << "Theora" << Version(3, 5);
    QTest::newRow("Windows Phone MP4") << 7 << "Mpeg4" << Version(8, 1);
    QTest::newRow("Android low MP4") << 5 << "LowMpeg" << Version(2, 3);
    QTest::newRow("Chrome AV1") << 3 << "AV1" << Version(70, 0);
    QTest::newRow("iOS AV1") << 6 << "AV1" << Version(17, 0);
    QTest::newRow("Safari VP9") << 2 << "VP9" << Version(14, 1);
    QTest::newRow("Android VP9") << 5 << "VP9" << Version(5, 0);
    // The lookup gives the first version that played the format, even where support later ended.
    QTest::newRow("Theora's first release, though it ended") << 3 << "Theora" << Version(3, 0);
    QTest::newRow("no entry") << 0 << "WebM" << Version();
    QTest::newRow("Internet Explorer has no AV1") << 0 << "AV1" << Version();
    QTest::newRow("BlackBerry has no VP9") << 8 << "VP9" << Version();
    QTest::newRow("Flash has no entries") << 3 << "Flash" << Version();
    // Format keys are matched case-sensitively, so "webm" finds nothing.
    QTest::newRow("keys match exactly") << 3 << "webm" << Version();
    QTest::newRow("unknown format") << 3 << "Ogg" << Version();
    QTest::newRow("empty format") << 3 << "" << Version();
    // Indices outside 0 to 8 return an invalid Version rather than any table entry.
    QTest::newRow("browser below the table") << -1 << "Mpeg4" << Version();
    QTest::newRow("browser past the table") << 9 << "Mpeg4" << Version();
    QTest::newRow("far browser") << 1000 << "WebM" << Version();
}

void TestBrowserSupport::minimumVersionLookup()
{
    QFETCH(int, browser);
    QFETCH(QString, format);
    QFETCH(Version, expected);

    QCOMPARE(getMinimumVersion(browser, format), expected);
}

// Per browser, the text shows the smallest minimum version among the chosen formats that play
// there, followed by "+". For Opera, WebM 10.60 and Theora 10.50 give "10.50+".
void TestBrowserSupport::supportForSelection_data()
{
    QTest::addColumn<QStringList>("formats");
    // One text per browser, by index.
    QTest::addColumn<QStringList>("texts");

    const QStringList mp4 {"9.0+", "n/a", "3.1+", "3.0+", "15.0+", "4.0+", "5.0+", "8.1+", "10.0+"};
    QTest::newRow("WebM only") << QStringList {"WebM"}
                               << QStringList {"n/a", "4.0+", "n/a", "6.0+", "10.60+",
                                               "n/a", "n/a",  "n/a", "n/a"};
    QTest::newRow("WebM and Theora take the smaller versions")
        << QStringList {"WebM", "Theora"}
        << QStringList {"n/a", "3.5+", "n/a", "3.0+", "10.50+", "n/a", "n/a", "n/a", "n/a"};
    QTest::newRow("order of the selection does not matter")
        << QStringList {"Theora", "WebM"}
        << QStringList {"n/a", "3.5+", "n/a", "3.0+", "10.50+", "n/a", "n/a", "n/a", "n/a"};
    // Low MP4 lowers Android from 4.0 to 2.3, iOS from 5.0 to 3.0 and BlackBerry from 10.0 to 7.0.
    QTest::newRow("MP4 and low MP4")
        << QStringList {"Mpeg4", "LowMpeg"}
        << QStringList {"9.0+", "n/a", "3.1+", "3.0+", "15.0+", "2.3+", "3.0+", "8.1+", "7.0+"};
    QTest::newRow("MP4 only") << QStringList {"Mpeg4"} << mp4;
    QTest::newRow("Flash follows MP4 and adds nothing") << QStringList {"Mpeg4", "Flash"} << mp4;
    QTest::newRow("Flash alone") << QStringList {"Flash"} << notAvailableEverywhere();
    // Each browser takes its smallest version: Internet Explorer 9.0 from MP4, Firefox 3.5 and
    // Opera 10.50 from Theora, Android 2.3 from low MP4.
    QTest::newRow("every format") << QStringList {"WebM", "Mpeg4", "Theora", "LowMpeg", "Flash"}
                                  << QStringList {"9.0+", "3.5+", "3.1+", "3.0+", "10.50+",
                                                  "2.3+", "3.0+", "8.1+", "7.0+"};
    QTest::newRow("none") << QStringList() << notAvailableEverywhere();
    // Unknown keys, including the lower-case "mpeg4", add nothing, so only WebM counts.
    QTest::newRow("unknown formats are ignored")
        << QStringList {"Ogg", "mpeg4", "WebM"}
        << QStringList {"n/a", "4.0+", "n/a", "6.0+", "10.60+", "n/a", "n/a", "n/a", "n/a"};
    // Current Chrome, Firefox and Opera play Theora no more.
    const QStringList past {"n/a", "up to 115.0", "n/a", "up to 119.0", "up to 105.0",
                            "n/a", "n/a",         "n/a", "n/a"};
    // With only Theora, browsers that once played it show "up to" their last version, and such
    // texts do not end in "+".
    QTest::newRow("Theora alone plays only in the past") << QStringList {"Theora"} << past;
    QTest::newRow("Theora and Flash") << QStringList {"Theora", "Flash"} << past;
    QTest::newRow("AV1") << QStringList {"AV1"}
                         << QStringList {"n/a",   "67.0+", "17.0+", "70.0+", "57.0+",
                                         "10.0+", "17.0+", "n/a",   "n/a"};
    QTest::newRow("VP9") << QStringList {"VP9"}
                         << QStringList {"n/a",  "28.0+", "14.1+", "29.0+", "16.0+",
                                         "5.0+", "n/a",   "n/a",   "n/a"};
    // iOS has no VP9, so AV1's 17.0 stands. Safari takes VP9's 14.1 over AV1's 17.0.
    QTest::newRow("AV1 and VP9 take the smaller versions")
        << QStringList {"AV1", "VP9"}
        << QStringList {"n/a", "28.0+", "14.1+", "29.0+", "16.0+", "5.0+", "17.0+", "n/a", "n/a"};
    // Once a format of today is chosen, Theora's first release counts as a start. Chrome shows
    // "3.0+" rather than "up to 119.0" or AV1's 70.0.
    QTest::newRow("Theora with a format of today counts from Theora's first release")
        << QStringList {"Theora", "AV1"}
        << QStringList {"n/a", "3.5+", "17.0+", "3.0+", "10.50+", "10.0+", "17.0+", "n/a", "n/a"};
    QTest::newRow("AV1, VP9 and MP4")
        << QStringList {"AV1", "VP9", "Mpeg4"}
        << QStringList {"9.0+", "28.0+", "3.1+", "3.0+", "15.0+", "4.0+", "5.0+", "8.1+", "10.0+"};
}

// A browser counts as supported exactly when its text ends in "+", so "up to" and "n/a" both count
// as unsupported. The tool tip's first line is the browser name, a space and that text.
void TestBrowserSupport::supportForSelection()
{
    QFETCH(QStringList, formats);
    QFETCH(QStringList, texts);

    QCOMPARE(texts.size(), BROWSER_COUNT);
    for (int browser = 0; browser < BROWSER_COUNT; ++browser) {
        const BrowserSupport support = browserSupport(browser, formats);
        QCOMPARE(support.text, texts.at(browser));
        QCOMPARE(support.isSupported(), texts.at(browser).endsWith(QLatin1Char('+')));
        // Safari and iOS play AV1 only with a hardware decoder; the tool
        // tip says so when nothing else of the choice plays there.
        QCOMPARE(support.toolTip.section(QLatin1Char('\n'), 0, 0),
                 browserName(browser) + QLatin1Char(' ') + texts.at(browser));
    }
}

// The hardware note is added as a second tool-tip line only when Safari (2) or iOS (6) show a
// version that comes from AV1. With VP9 or MP4 also chosen, the smaller version comes from them
// and the note is dropped.
void TestBrowserSupport::hardwareDecoders_data()
{
    QTest::addColumn<int>("browser");
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<QString>("toolTip");

    const QString hardware = QStringLiteral("\nAV1 only on devices with a hardware decoder for it");
    QTest::newRow("Safari, AV1") << 2 << QStringList {"AV1"} << "Apple Safari 17.0+" + hardware;
    QTest::newRow("iOS, AV1 and VP9, which iOS does not play")
        << 6 << QStringList {"AV1", "VP9"} << "iOS 17.0+" + hardware;
    QTest::newRow("Safari, AV1 and VP9") << 2 << QStringList {"AV1", "VP9"} << "Apple Safari 14.1+";
    QTest::newRow("iOS, AV1 and MP4") << 6 << QStringList {"AV1", "Mpeg4"} << "iOS 5.0+";
    QTest::newRow("Chrome, AV1") << 3 << QStringList {"AV1"} << "Google Chrome 70.0+";
    QTest::newRow("Chrome, Theora") << 3 << QStringList {"Theora"} << "Google Chrome up to 119.0";
}

void TestBrowserSupport::hardwareDecoders()
{
    QFETCH(int, browser);
    QFETCH(QStringList, formats);
    QFETCH(QString, toolTip);

    QCOMPARE(browserSupport(browser, formats).toolTip, toolTip);
}

// Selections of only Theora, only Flash, nothing or unknown keys do not play in current browsers.
// Each row containing WebM, AV1, VP9 or low MP4 does.
void TestBrowserSupport::formatsOfToday_data()
{
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<bool>("playsToday");

    QTest::newRow("Ogg alone") << QStringList {"Theora"} << false;
    QTest::newRow("Flash alone") << QStringList {"Flash"} << false;
    QTest::newRow("Ogg and Flash") << QStringList {"Theora", "Flash"} << false;
    QTest::newRow("nothing") << QStringList() << false;
    QTest::newRow("unknown") << QStringList {"Ogg"} << false;
    QTest::newRow("Ogg and WebM") << QStringList {"Theora", "WebM"} << true;
    QTest::newRow("AV1 alone") << QStringList {"AV1"} << true;
    QTest::newRow("VP9 alone") << QStringList {"VP9"} << true;
    QTest::newRow("low MP4 alone") << QStringList {"LowMpeg"} << true;
}

// The warning text must be empty exactly when the selection plays today, so the two functions
// agree.
void TestBrowserSupport::formatsOfToday()
{
    QFETCH(QStringList, formats);
    QFETCH(bool, playsToday);

    QCOMPARE(playsInCurrentBrowsers(formats), playsToday);
    QCOMPARE(currentBrowsersWarning(formats).isEmpty(), playsToday);
}

void TestBrowserSupport::unknownBrowser()
{
    QCOMPARE(browserName(4), QStringLiteral("Opera"));
    // Opera takes Theora's 10.50 over WebM's 10.60; the tool tip holds just the name and the text,
    // with no note.
    QCOMPARE(browserSupport(4, {"WebM", "Theora"}).toolTip, QStringLiteral("Opera 10.50+"));
    QCOMPARE(browserSupport(8, {"LowMpeg"}).toolTip, QStringLiteral("BlackBerry 7.0+"));
    QCOMPARE(browserName(0), QStringLiteral("Microsoft Internet Explorer"));

    // Checks the indices just outside both ends of the valid range.
    for (int browser : {-1, BROWSER_COUNT}) {
        const BrowserSupport support = browserSupport(browser, {"WebM", "Mpeg4", "Theora"});
        QVERIFY(!support.isSupported());
        QVERIFY(!support.version.isValid());
        QCOMPARE(support.text, NA);
        QVERIFY(browserName(browser).isEmpty());
    }
}

// browserSupport's "n/a" is looked up in the "MainWindow" context, so a translator answering only
// there changes both the text and the tool tip.
void TestBrowserSupport::notAvailableIsTranslatedAsTheWindowsText()
{
    ContextTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // iOS, index 6, has no WebM entry, so the translated not-available text is used.
    const BrowserSupport support = browserSupport(6, {"WebM"});
    // Removed before the stack translator is destroyed; the strings were already built, so the
    // checks below are unaffected.
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(support.text, QStringLiteral("k. A."));
    QCOMPARE(support.toolTip, QStringLiteral("iOS k. A."));
    QVERIFY(!support.isSupported());
}

// One line per browser that has the format, in index order, joined by newlines with none at the
// end. Theora lines read "up to", and the AV1 hardware note follows the Safari and iOS lines.
void TestBrowserSupport::playingBrowsers_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("lines");

    QTest::newRow("WebM") << "WebM"
                          << "Firefox 4.0+\nGoogle Chrome 6.0+\nOpera 10.60+";
    QTest::newRow("low MP4") << "LowMpeg"
                             << "Microsoft Internet Explorer 9.0+\nApple Safari 3.1+\n"
                                "Google Chrome 3.0+\nOpera 15.0+\nAndroid 2.3+\niOS 3.0+\n"
                                "Windows Phone 8.1+\nBlackBerry 7.0+";
    QTest::newRow("Theora: where it played") << "Theora"
                                             << "Firefox up to 115.0\nGoogle Chrome up to 119.0\n"
                                                "Opera up to 105.0";
    QTest::newRow("AV1: hardware noted")
        << "AV1"
        << "Firefox 67.0+\nApple Safari 17.0+\nAV1 only on devices "
           "with a hardware decoder for it\nGoogle Chrome 70.0+\n"
           "Opera 57.0+\nAndroid 10.0+\niOS 17.0+\nAV1 only on "
           "devices with a hardware decoder for it";
    // An empty string when no browser plays the format.
    QTest::newRow("Flash plays nowhere of its own") << "Flash" << QString();
    QTest::newRow("unknown format") << "Ogg" << QString();
}

// The lines of a format box's tool tip.
void TestBrowserSupport::playingBrowsers()
{
    QFETCH(QString, format);
    QFETCH(QString, lines);
    // The leading :: calls the free function rather than this slot of the same name.
    QCOMPARE(::playingBrowsers(format), lines);
}

// The test needs a QCoreApplication instance for installTranslator and for translation lookups,
// and this macro provides one.
QTEST_GUILESS_MAIN(TestBrowserSupport)
#include "tst_browsersupport.moc"
