// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/captioncues.h"

#include <QTest>

using Cues = QVector<CaptionCue>;
// Registering these types lets them be data columns and QFETCH values.
Q_DECLARE_METATYPE(CaptionCue)
Q_DECLARE_METATYPE(CaptionSyntax)

namespace QTest {
// Lets QCOMPARE print cues as "start-end [settings] text" when they differ. qstrdup is used
// because QTest frees the returned string itself.
template<> char* toString(const CaptionCue& cue)
{
    return qstrdup(QStringLiteral("%1-%2 [%3] %4")
                       .arg(cue.start)
                       .arg(cue.end)
                       .arg(cue.settings, cue.text)
                       .toUtf8()
                       .constData());
}
} // namespace QTest

class TestCaptionCues : public QObject
{
    Q_OBJECT
private slots:
    void parseCueTime_data();
    void parseCueTime();
    void plainCueText_data();
    void plainCueText();
    void parse_data();
    void parse();
    void fit_data();
    void fit();
    void write();
};

void TestCaptionCues::parseCueTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("milliseconds");

    // Expected results are in milliseconds, and -1 means rejected. Here 1*3600000 + 2*60000 +
    // 3*1000 + 456 = 3723456; a comma or a dot before the fraction gives the same value.
    QTest::newRow("SubRip") << "01:02:03,456" << qint64(3723456);
    QTest::newRow("WebVTT") << "01:02:03.456" << qint64(3723456);
    // Hours may be left out: 2*60000 + 3*1000 + 456 = 123456.
    QTest::newRow("WebVTT without hours") << "02:03.456" << qint64(123456);
    // Hours are not capped at two digits: 100*3600000 = 360000000.
    QTest::newRow("many hours") << "100:00:00.000" << qint64(360000000);
    QTest::newRow("one digit of hours") << "1:00:00,000" << qint64(3600000);
    // A one-digit fraction means tenths, so ",5" is 500 and the total is 1500. With no fraction at
    // all the value is whole seconds.
    QTest::newRow("short fraction") << "00:00:01,5" << qint64(1500);
    QTest::newRow("no fraction") << "00:00:07" << qint64(7000);
    // Minutes of 60, a fraction of four digits, a sign, words and empty text are all rejected with
    // -1.
    QTest::newRow("minutes past 59") << "00:60:00.000" << qint64(-1);
    QTest::newRow("four digits of fraction") << "00:00:01.0000" << qint64(-1);
    QTest::newRow("negative") << "-00:00:01.000" << qint64(-1);
    QTest::newRow("not a time") << "soon" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
}

void TestCaptionCues::parseCueTime()
{
    QFETCH(QString, text);
    QFETCH(qint64, milliseconds);
    // The global scope qualifier is needed because the test slot has the same name.
    QCOMPARE(::parseCueTime(text), milliseconds);
}

void TestCaptionCues::plainCueText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");

    QTest::newRow("plain") << "Hello"
                           << "Hello";
    // Only i, b and u are kept, and their names are lower-cased.
    QTest::newRow("simple markup kept") << "<i>Hi</i> <B>there</B> <u>you</u>"
                                        << "<i>Hi</i> <b>there</b> <u>you</u>";
    // Other tags are dropped, but the text between them stays.
    QTest::newRow("other tags dropped") << "<font color=\"#ff0000\">Red</font> <c.x>y</c>"
                                        << "Red y";
    // Attributes are stripped even from kept tags.
    QTest::newRow("attributes dropped from simple tags") << "<i class=\"x\">Hi</i>"
                                                         << "<i>Hi</i>";
    // Brace blocks such as {\an8} are dropped whole.
    QTest::newRow("overrides dropped") << "{\\an8}{\\pos(10,20)}Top"
                                       << "Top";
    // Bare special characters become entities, so the output holds no stray markup characters.
    QTest::newRow("special characters") << "Tom & Jerry < 3 > 2"
                                        << "Tom &amp; Jerry &lt; 3 &gt; 2";
    // Unknown tags are dropped even when they look like script; what they enclose stays as plain
    // text.
    QTest::newRow("markup-like text") << "a <script>alert(1)</script>"
                                      << "a alert(1)";
    // Escaping ">" means a cue's text can never form a "-->" timing arrow.
    QTest::newRow("arrow") << "then --> now"
                           << "then --&gt; now";
    // Empty and whitespace-only lines go, and trailing spaces are trimmed.
    QTest::newRow("empty lines dropped") << "one\n\n  \ntwo  "
                                         << "one\ntwo";
}

void TestCaptionCues::plainCueText()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QCOMPARE(::plainCueText(text), plain);
}

void TestCaptionCues::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<CaptionSyntax>("syntax");
    QTest::addColumn<Cues>("cues");
    QTest::addColumn<bool>("ok");

    // The SubRip cue text passes through plainCueText: <i> is kept and the bare "&" becomes
    // "&amp;". Cue settings are always empty for SubRip.
    QTest::newRow("SubRip") << "1\n00:00:01,000 --> 00:00:02,500\nHello <i>you</i> & me\n\n"
                               "2\n00:00:03,000 --> 00:00:04,000\nTwo\nlines\n"
                            << CaptionSyntax::SubRip
                            << Cues {{1000, 2500, "", "Hello <i>you</i> &amp; me"},
                                     {3000, 4000, "", "Two\nlines"}}
                            << true;
    // The byte-order mark and CR LF endings are skipped. Coordinates after the timing are ignored
    // rather than kept as settings.
    QTest::newRow("SubRip with CR LF, a BOM and coordinates")
        << QStringLiteral("\uFEFF1\r\n00:00:01,000 --> 00:00:02,000 X1:10 X2:20 Y1:5 Y2:9\r\n"
                          "Hi\r\n\r\n")
        << CaptionSyntax::SubRip << Cues {{1000, 2000, "", "Hi"}} << true;
    // An index line followed by a timing line starts a new cue even without a blank line before
    // it.
    QTest::newRow("SubRip without the blank line between blocks")
        << "1\n00:00:01,000 --> 00:00:02,000\nOne\n2\n00:00:03,000 --> 00:00:04,000\nTwo\n"
        << CaptionSyntax::SubRip << Cues {{1000, 2000, "", "One"}, {3000, 4000, "", "Two"}} << true;
    // Cues come out sorted by start. The block with a bad timing is skipped. The cue left empty
    // once {\an8} is dropped is not kept. The parse still succeeds.
    QTest::newRow("SubRip out of order, a bad timing and an empty cue")
        << "1\n00:00:05,000 --> 00:00:06,000\nLater\n\n2\n00:00:01,000 --> 00:00:02,000\n"
           "Sooner\n\n3\n00:00:0x,000 --> 00:00:04,000\nBroken\n\n"
           "4\n00:00:07,000 --> 00:00:08,000\n{\\an8}\n"
        << CaptionSyntax::SubRip << Cues {{1000, 2000, "", "Sooner"}, {5000, 6000, "", "Later"}}
        << true;
    // The header title, NOTE, STYLE and REGION blocks, and the cue id "intro" all go. Minutes-only
    // times are read. Settings keep line and align but lose region. Existing entities and
    // voice/class tags stay as written.
    QTest::newRow("WebVTT")
        << "WEBVTT - a title\n\nNOTE a note\nover two lines\n\nSTYLE\n::cue { color: red }\n\n"
           "REGION\nid:low\n\nintro\n00:01.000 --> 00:02.000 line:0 region:low align:start\n"
           "<v Anna>Hi &amp; <c.loud>bye</c>\n\n00:00:03.000 --> 00:00:04.000\nTwo\n"
        << CaptionSyntax::WebVtt
        << Cues {{1000, 2000, "line:0 align:start", "<v Anna>Hi &amp; <c.loud>bye</c>"},
                 {3000, 4000, "", "Two"}}
        << true;
    // Blank text parses as zero cues with success; text that is not captions fails.
    QTest::newRow("blank") << "\n  \n" << CaptionSyntax::SubRip << Cues {} << true;
    QTest::newRow("not captions") << "Dear diary,\ntoday…" << CaptionSyntax::SubRip << Cues {}
                                  << false;
    // An empty WebVTT file is still one.
    QTest::newRow("WebVTT header alone") << "WEBVTT\n" << CaptionSyntax::WebVtt << Cues {} << true;
    // Without the WEBVTT header, text in WebVTT syntax fails.
    QTest::newRow("WebVTT without header or cue") << "Hello\n"
                                                  << CaptionSyntax::WebVtt << Cues {} << false;
}

void TestCaptionCues::parse()
{
    QFETCH(QString, text);
    QFETCH(CaptionSyntax, syntax);
    QFETCH(Cues, cues);
    QFETCH(bool, ok);
    // The output list is preloaded so a failed parse can be shown to leave it untouched, while a
    // successful one replaces it.
    Cues parsed {{1, 2, "", "left alone on failure"}};
    QString error;
    QCOMPARE(parseCaptionCues(text, syntax, &parsed, &error), ok);
    // The error text is set exactly when the parse fails.
    QCOMPARE(error.isEmpty(), ok);
    if (ok)
        QCOMPARE(parsed, cues);
    else
        QCOMPARE(parsed.size(), 1);
}

void TestCaptionCues::fit_data()
{
    QTest::addColumn<Cues>("cues");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<Cues>("fitted");

    // The cues straddle both ends, fall wholly outside, start exactly at the end, or have zero
    // length.
    const Cues cues {{-500, 200, "", "straddles the start"},
                     {-900, -100, "", "before the start"},
                     {1000, 2000, "", "inside"},
                     {4000, 6000, "", "straddles the end"},
                     {5000, 5500, "", "at the end"},
                     {7000, 8000, "", "after the end"},
                     {3000, 3000, "", "no length"}};
    // With a length of 5000: -500..200 is clipped to 0..200, and 4000..6000 to 4000..5000.
    // -900..-100 ends before 0, 5000..5500 starts at the end, 7000..8000 is past it and 3000..3000
    // has no length, so all four go. The kept cues stay in input order.
    QTest::newRow("five seconds") << cues << qint64(5000)
                                  << Cues {{0, 200, "", "straddles the start"},
                                           {1000, 2000, "", "inside"},
                                           {4000, 5000, "", "straddles the end"}};
    // A length of 0 means unknown: only the start is clipped, and only the zero-length cue and the
    // one wholly before 0 go.
    QTest::newRow("unknown length") << cues << qint64(0)
                                    << Cues {{0, 200, "", "straddles the start"},
                                             {1000, 2000, "", "inside"},
                                             {4000, 6000, "", "straddles the end"},
                                             {5000, 5500, "", "at the end"},
                                             {7000, 8000, "", "after the end"}};
}

void TestCaptionCues::fit()
{
    QFETCH(Cues, cues);
    QFETCH(qint64, length);
    QFETCH(Cues, fitted);
    QCOMPARE(fitCaptionCues(cues, length), fitted);
}

void TestCaptionCues::write()
{
    // With no cues, only the header and a newline are written.
    QCOMPARE(writeWebVtt({}), QByteArray("WEBVTT\n"));
    // 3723456 ms is written as 01:02:03.456. Settings follow the timing on the same line, and a
    // blank line separates cues.
    const Cues cues {{1500, 3723456, "align:start", "Ça <i>va</i>\nbien"},
                     {3723456, 3723457, "", "x"}};
    QCOMPARE(
        QString::fromUtf8(writeWebVtt(cues)),
        QStringLiteral("WEBVTT\n\n00:00:01.500 --> 01:02:03.456 align:start\nÇa <i>va</i>\nbien\n"
                       "\n01:02:03.456 --> 01:02:03.457\nx\n"));
    // What is written reads back the same.
    Cues read;
    // The error pointer may be null.
    QVERIFY(parseCaptionCues(QString::fromUtf8(writeWebVtt(cues)), CaptionSyntax::WebVtt, &read,
                             nullptr));
    // The cues read back must equal the ones written, including settings and the line break in the
    // text.
    QCOMPARE(read, cues);
}

QTEST_GUILESS_MAIN(TestCaptionCues)
#include "tst_captioncues.moc"
