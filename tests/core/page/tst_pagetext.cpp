// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// The text rules of the page insertion wizard, on small pieces of HTML.
#include "page/pagetext.h"
#include "page/typecomponent.h"

#include <QRegularExpression>
#include <QTest>

using PageText::Range;

namespace {
// The jQuery entry for keepOneScriptInclusion: jquery, then optionally a dash or dot with a run of
// characters that holds no t, then .js; jquery-1.8.min.js matches through the run -1.8.min.
const QString JQUERY = QStringLiteral("jquery((-|\\.)[^t]*)?\\.js");

QString cut(const QString& text, Range range)
{
    return range.isValid() ? text.mid(range.start, range.length()) : QStringLiteral("<none>");
}
} // namespace

// Every slot calls PageText functions directly on literal text or bytes.
class TestPageText : public QObject
{
    Q_OBJECT
private slots:
    void maskHidesWhatIsNotMarkup_data();
    void maskHidesWhatIsNotMarkup();
    void elementTags_data();
    void elementTags();
    void commentsAroundARange_data();
    void commentsAroundARange();
    void headReferences_data();
    void headReferences();
    void oneScriptInclusion_data();
    void oneScriptInclusion();
    void charsets_data();
    void charsets();
    void tagsAsTheBrowserReadsThem_data();
    void tagsAsTheBrowserReadsThem();
    void annotatedTagsKeepTheirPlace();
    void declaredCharset_data();
    void declaredCharset();
    void jQueryItselfOnly_data();
    void jQueryItselfOnly();
    void headEnd_data();
    void headEnd();
    void utf8KeepsEveryByte_data();
    void utf8KeepsEveryByte();
};

void TestPageText::maskHidesWhatIsNotMarkup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("visibleTags");
    // The tag inside the comment is hidden, leaving only the paragraph's own tags.
    QTest::newRow("comment with a tag") << "<p>a<!-- <b>x</b> --></p>"
                                        << "<p></p>";
    // <!--> and <!---> close at once, so the tags after them stay visible.
    QTest::newRow("empty comments") << "<!--><i><!---><b>"
                                    << "<i><b>";
    // Script content is hidden as a whole, so the < and > in the code make no tags.
    QTest::newRow("script code") << "<script>if (a<b && c>d) x('<p>');</script><hr>"
                                 << "<script></script><hr>";
    // Title content is hidden as well, and a style end tag with a space before > still ends the
    // style.
    QTest::newRow("style and title") << "<TITLE>a <b></TITLE><style>p>b{}</style ><u>"
                                     << "<TITLE></TITLE><style></style ><u>";
    // In HTML a /> does not end a script, so <b> stays hidden up to </script>.
    QTest::newRow("script self-closed in HTML runs on") << "<script src=x /><b></script><i>"
                                                        << "<script src=x /></script><i>";
    // The doctype and the processing instruction disappear from the tag list entirely.
    QTest::newRow("doctype and processing instruction") << "<!DOCTYPE html><?php x ?><p>"
                                                        << "<p>";
    // An unterminated comment hides everything up to the end of the text.
    QTest::newRow("unterminated comment") << "<p><!-- <b>"
                                          << "<p>";
    // Only exact names count, so <scripts> is an ordinary element and its contents stay visible.
    QTest::newRow("scriptish names are elements") << "<scripts><b></scripts>"
                                                  << "<scripts><b></scripts>";
}

void TestPageText::maskHidesWhatIsNotMarkup()
{
    QFETCH(QString, text);
    QFETCH(QString, visibleTags);
    const QString masked = PageText::maskNonMarkup(text);
    // The mask keeps every character's offset, so a range found in it cuts the same span from the
    // original.
    QCOMPARE(masked.size(), text.size());
    QString tags;
    // Each search resumes at the previous tag's end, so every visible tag is listed once, in
    // order.
    for (Range tag = PageText::findNextTag(masked, 0); tag.isValid();
         tag = PageText::findNextTag(masked, tag.end)) {
        // Each tag found reads the same in the mask and in the text, since masking changes only
        // the spans between tags.
        QCOMPARE(masked.mid(tag.start, tag.length()), text.mid(tag.start, tag.length()));
        tags += masked.mid(tag.start, tag.length());
    }
    QCOMPARE(tags, visibleTags);
}

void TestPageText::elementTags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tagName");
    QTest::addColumn<QString>("found");
    // Searching for P skips <pre> and <param>, whose names only begin with p.
    QTest::newRow("not a longer name") << "<pre>x</pre><param><p class=a>"
                                       << "P"
                                       << "<p class=a>";
    // Names match regardless of letter case, whether in the search name or in the text.
    QTest::newRow("any letter case") << "<B>x</B>"
                                     << "b"
                                     << "<B>";
    // A closing tag is a match too, even with no start tag before it.
    QTest::newRow("a stray closing tag makes an element") << "<div>x</p>"
                                                          << "P"
                                                          << "</p>";
    // The self-closing slash belongs to the returned tag.
    QTest::newRow("self-closing") << "<br/>"
                                  << "BR"
                                  << "<br/>";
    QTest::newRow("none") << "<div></div>"
                          << "SPAN"
                          << "<none>";
}

void TestPageText::elementTags()
{
    QFETCH(QString, text);
    QFETCH(QString, tagName);
    QFETCH(QString, found);
    // The search starts at offset 0 and returns the range of the first matching tag.
    QCOMPARE(cut(text, PageText::findElementTag(text, tagName, 0)), found);
}

void TestPageText::commentsAroundARange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("widened");
    // The range is the div in each text.
    QTest::newRow("comments on both sides")
        << "<p>x</p><!-- start -->\r\n<div>v</div>\r\n<!-- end --><p>y</p>"
        << "<!-- start -->\r\n<div>v</div>\r\n<!-- end -->";
    // Each comment must be read whole despite its >; the range still stays at the div.
    QTest::newRow("a comment holding > is not one tag")
        << "<!-- a > b --><div>v</div><!-- c > d -->"
        << "<div>v</div>";
    // Words between a comment and the range stop the widening, so the author's text is not taken.
    QTest::newRow("text between keeps the user's words")
        << "<!-- note -->Hello <div>v</div> world<!-- note -->"
        << "<div>v</div>";
    QTest::newRow("no comments") << "<p>x</p><div>v</div><p>y</p>"
                                 << "<div>v</div>";
    // A style element between the start comment and the div goes along, and so does the line break
    // after the end comment.
    QTest::newRow("a block as this program writes it")
        << "<p>x</p><!-- Start -->\r\n<style type=\"text/css\">.a{b:c}</style>\r\n<div>v</div>"
           "\r\n<!-- End -->\r\n<p>y</p>"
        << "<!-- Start -->\r\n<style type=\"text/css\">.a{b:c}</style>\r\n<div>v</div>\r\n"
           "<!-- End -->\r\n";
    QTest::newRow("comments that do not mark the block are the author's")
        << "<!-- Sidebar -->\n<div>v</div>\n<!-- Footer -->\n"
        << "<div>v</div>";
    QTest::newRow("a comment on one side only is the author's")
        << "<!-- Copyright (c) 2024 -->\n<div>v</div>\n<p>y</p>"
        << "<div>v</div>";
    // A style element without marker comments stays with the page.
    QTest::newRow("a style sheet without a comment is the page's")
        << "<style>.a{b:c}</style>\n<div>v</div>\n"
        << "<div>v</div>";
}

void TestPageText::commentsAroundARange()
{
    QFETCH(QString, text);
    QFETCH(QString, widened);
    // The range runs from <div> to just past </div>, which is 6 characters long.
    const int start = text.indexOf(QStringLiteral("<div>"));
    const int end = text.indexOf(QStringLiteral("</div>")) + 6;
    QCOMPARE(cut(text, PageText::widenOverComments(text, {start, end})), widened);
}

void TestPageText::headReferences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("patterns");
    QTest::addColumn<QString>("removed");
    // The negative lookahead keeps tlgallery2 from also matching tlgallery20 and similar names.
    const QStringList gallery {QStringLiteral("page.files/tlgallery2(?![0-9])")};
    // The range runs from the opening comment through the closing one and its newline, covering a
    // link, an @import and a script, while the tlgallery3 script after it stays.
    QTest::newRow("a run with its comments")
        << "<head><title>t</title>\n<!-- gallery -->\n"
           "<link href=\"page.files/tlgallery2/g.css\" rel=\"stylesheet\">\n"
           "<style>@import \"page.files/tlgallery2/more.css\";</style>\n"
           "<script src=\"page.files/tlgallery2/jquery.js\"></script>\n<!-- /gallery -->\n"
           "<script src=\"page.files/tlgallery3/jquery.js\"></script>\n</head><body></body>"
        << gallery
        << "<!-- gallery -->\n<link href=\"page.files/tlgallery2/g.css\" rel=\"stylesheet\">\n"
           "<style>@import \"page.files/tlgallery2/more.css\";</style>\n"
           "<script src=\"page.files/tlgallery2/jquery.js\"></script>\n<!-- /gallery -->\n";
    QTest::newRow("the author's comment before the run stays")
        << "<head><title>t</title>\n<!-- Copyright (c) 1995-2024 -->\n"
           "<script src=\"page.files/tlgallery2/a.js\"></script>\n</head>"
        << gallery << "<script src=\"page.files/tlgallery2/a.js\"></script>\n";
    // tlgallery20 comes first, but the lookahead skips it, so only the tlgallery2 script is found.
    QTest::newRow("the next instance's files stay")
        << "<head><script src=\"page.files/tlgallery20/a.js\"></script>"
           "<script src=\"page.files/tlgallery2/a.js\"></script></head>"
        << gallery << "<script src=\"page.files/tlgallery2/a.js\"></script>";
    // Only the head is searched, so a body image from the folder gives no range.
    QTest::newRow("only in the body") << "<head><title>t</title></head>"
                                         "<body><img src=\"page.files/tlgallery2/a.png\"></body>"
                                      << gallery << "<none>";
    // Without </head> there is no head to search.
    QTest::newRow("no end of head")
        << "<script src=\"page.files/tlgallery2/a.js\"></script>" << gallery << "<none>";
    // Patterns are tried in list order, so a.js wins although b.js comes first in the text.
    QTest::newRow("first pattern that is found")
        << "<head><script src=\"b.js\"></script><script src=\"a.js\"></script></head>"
        << QStringList {QStringLiteral("a\\.js"), QStringLiteral("b\\.js")}
        << "<script src=\"a.js\"></script>";
}

void TestPageText::headReferences()
{
    QFETCH(QString, text);
    QFETCH(QStringList, patterns);
    QFETCH(QString, removed);
    // The result is the single range to remove, or an invalid range when nothing is found.
    QCOMPARE(cut(text, PageText::headReferences(text, patterns)), removed);
}

void TestPageText::oneScriptInclusion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // A later inclusion of the same library is switched off by turning its outer < and > into <!--
    // and -->.
    QTest::newRow("a second build is commented out")
        << "<head><script src=\"a/jquery-1.8.min.js\"></script>\n"
           "<script type=\"text/javascript\" src=\"b/jquery.js\"></script></head>"
        << "<head><script src=\"a/jquery-1.8.min.js\"></script>\n"
           "<!--script type=\"text/javascript\" src=\"b/jquery.js\"></script--></head>";
    // With only commented-out inclusions, the first one comes back and the second stays off.
    QTest::newRow("the first commented one comes back")
        << "<head><!--script src=\"b/jquery.js\"></script-->\n"
           "<!--script src=\"c/jquery.js\"></script--></head>"
        << "<head><script src=\"b/jquery.js\"></script>\n"
           "<!--script src=\"c/jquery.js\"></script--></head>";
    // Scripts without src are not inclusions, even when their code names the file.
    QTest::newRow("inline code is left alone")
        << "<head><script>load('jquery.js')</script><script>load('jquery.js')</script></head>"
        << "<head><script>load('jquery.js')</script><script>load('jquery.js')</script></head>";
    // Only the head is looked at, so the copy in the body is neither counted nor changed.
    QTest::newRow("inclusions in the body are left alone")
        << "<head><script src=\"jquery.js\"></script></head>"
           "<body><script src=\"jquery.js\"></script></body>"
        << "<head><script src=\"jquery.js\"></script></head>"
           "<body><script src=\"jquery.js\"></script></body>";
    // Without </head> the head cannot be found, and the text is left unchanged.
    QTest::newRow("without an end of head nothing changes")
        << "<script src=\"jquery.js\"></script><script src=\"jquery.js\"></script>"
        << "<script src=\"jquery.js\"></script><script src=\"jquery.js\"></script>";
    // Each pattern is handled on its own: the second prototype.js inclusion is commented out and
    // jquery.js stays; upper-case SCRIPT tags are matched too.
    QTest::newRow("each library keeps its first")
        << "<HEAD><SCRIPT SRC=\"prototype.js\"></SCRIPT><script src=\"jquery.js\"></script>"
           "<script src=\"x/prototype.js\"></script></HEAD>"
        << "<HEAD><SCRIPT SRC=\"prototype.js\"></SCRIPT><script src=\"jquery.js\"></script>"
           "<!--script src=\"x/prototype.js\"></script--></HEAD>";
}

void TestPageText::oneScriptInclusion()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The text is changed in place, and the three patterns are the libraries checked.
    PageText::keepOneScriptInclusion(
        text, {JQUERY, QStringLiteral("prototype\\.js"), QStringLiteral("mootools\\.js")});
    QCOMPARE(text, expected);
}

void TestPageText::charsets_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("charset");
    // A named charset is used as given, even for bytes that are not UTF-8.
    QTest::newRow("named") << "text/html; charset=windows-1251" << QByteArray("\xcf\xf0\xe8")
                           << "windows-1251";
    // The key may be upper case, spaced before =, quoted and followed by a semicolon.
    QTest::newRow("spaces and quotes")
        << "text/html; CHARSET ='koi8-r';" << QByteArray("a") << "koi8-r";
    // With no charset named, bytes that are valid UTF-8 give UTF-8.
    QTest::newRow("none, valid UTF-8") << "text/html" << QByteArray("caf\xc3\xa9") << "UTF-8";
    // A name that no codec knows is dropped, and the choice falls to the bytes.
    QTest::newRow("unknown, valid UTF-8")
        << "text/html; charset=x-no-such-codec" << QByteArray("caf\xc3\xa9") << "UTF-8";
    // Invalid UTF-8 with no usable name falls back to ISO-8859-1.
    QTest::newRow("none, not UTF-8") << "text/html" << QByteArray("caf\xe9") << "ISO-8859-1";
}

void TestPageText::charsets()
{
    QFETCH(QString, content);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, charset);
    // charsetFromContent reads the name from a Content-Type value, and effectiveCharset weighs it
    // against the bytes.
    const QString chosen = PageText::effectiveCharset(PageText::charsetFromContent(content), bytes);
    QCOMPARE(chosen, charset);
    // Decoding and then encoding with the chosen charset must give back the same bytes.
    QCOMPARE(PageText::encode(PageText::decode(bytes, chosen), chosen), bytes);
}

void TestPageText::tagsAsTheBrowserReadsThem_data()
{
    QTest::addColumn<QString>("text");
    // Each tag as "name" or "/name" with its text.
    QTest::addColumn<QStringList>("tags");
    QTest::newRow("start and end tags")
        << "<P class=a>x</p >" << QStringList {"p <P class=a>", "/p </p >"};
    // Quoted values may hold >; the tag ends at the first > outside quotes.
    QTest::newRow("a > inside a quoted value")
        << "<a title=\"a > b\" href='x>y'>t</a>"
        << QStringList {"a <a title=\"a > b\" href='x>y'>", "/a </a>"};
    // A < followed by a space, a digit or nothing stays text, so the tt contents yield no tags.
    QTest::newRow("< not followed by a letter is text")
        << "<tt>zpipe < foo.txt > foo.gz, a<5, <3 </tt>" << QStringList {"tt <tt>", "/tt </tt>"};
    QTest::newRow("self-closing") << "<a id=\"x\"/><br/>"
                                  << QStringList {"a <a id=\"x\"/>", "br <br/>"};
    // A </ followed by a non-letter is skipped through the next >, which swallows <b>.
    QTest::newRow("</ without a letter is dropped up to >")
        << "</ <b>x<i>" << QStringList {"i <i>"};
    // A tag cut off inside a quoted value by the end of the text is dropped.
    QTest::newRow("a tag the text ends in") << "<b>x<i title=\"y" << QStringList {"b <b>"};
    // An unquoted value ends at white space or >, so the img tag closes after src=a and the rest
    // is text.
    QTest::newRow("unquoted value up to white space")
        << "<img src=a>b alt=c>" << QStringList {"img <img src=a>"};
}

void TestPageText::tagsAsTheBrowserReadsThem()
{
    QFETCH(QString, text);
    QFETCH(QStringList, tags);
    QStringList found;
    const QVector<PageText::Tag> read = PageText::readTags(text);
    // Each entry is an optional / for an end tag, then the name from tag.name, a space and the
    // tag's full text from start to end.
    for (const PageText::Tag& tag : read)
        found << (tag.closing ? QStringLiteral("/") : QString()) + tag.name(text) +
                QLatin1Char(' ') + text.mid(tag.start, tag.end - tag.start);
    QCOMPARE(found, tags);
}

void TestPageText::annotatedTagsKeepTheirPlace()
{
    const QString text = QStringLiteral("<p class=\"a\">x<br/>y</p><IMG src=z>");
    const QVector<PageText::Tag> tags = PageText::readTags(text);
    // Four tags: p, br, the closing p at index 2, and IMG.
    QCOMPARE(tags.size(), 4);
    // The attribute goes right after each start tag's name, with the tag's index as its value; the
    // end tag gets none but keeps its index, so IMG gets 3.
    QCOMPARE(PageText::annotateStartTags(text, tags, QStringLiteral("at")),
             QStringLiteral("<p at=\"0\" class=\"a\">x<br at=\"1\"/>y</p><IMG at=\"3\" src=z>"));
    // Quotes are stripped from a quoted value, and attribute names match in any case, so SRC finds
    // src.
    QCOMPARE(PageText::attributeValue(text, tags.at(0), QStringLiteral("class")),
             QStringLiteral("a"));
    QCOMPARE(PageText::attributeValue(text, tags.at(3), QStringLiteral("SRC")),
             QStringLiteral("z"));
    // A missing attribute gives a null string, not just an empty one.
    QVERIFY(PageText::attributeValue(text, tags.at(1), QStringLiteral("id")).isNull());
    QCOMPARE(PageText::firstTagAtOrAfter(tags, 0), 0);
    // <p class="a"> takes 13 characters and x takes one, so <br starts at 14 and is tag 1.
    QCOMPARE(PageText::firstTagAtOrAfter(tags, 14), 1);
    // Past the last tag, the result is the tag count, 4.
    QCOMPARE(PageText::firstTagAtOrAfter(tags, text.size()), 4);
}

void TestPageText::declaredCharset_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("charset");
    // The charset inside a Content-Type meta content value is found.
    QTest::newRow("content") << QByteArray("<meta http-equiv=\"Content-Type\" "
                                           "content=\"text/html; charset=koi8-r\">")
                             << "koi8-r";
    // A bare charset attribute counts too, in single quotes and upper case.
    QTest::newRow("charset attribute") << QByteArray("<META CHARSET='Shift_JIS'>") << "Shift_JIS";
    // When there are several declarations, the last one in the page is returned.
    QTest::newRow("the last one wins")
        << QByteArray("<meta charset=utf-8><meta content=\"text/html; charset=euc-jp\">")
        << "euc-jp";
    // Declarations inside comments are ignored.
    QTest::newRow("inside a comment it does not count")
        << QByteArray("<!-- <meta charset=koi8-r> --><p>") << "";
    // A page without a declaration gives an empty string, whatever its bytes.
    QTest::newRow("none") << QByteArray("<p>\xe9</p>") << "";
}

void TestPageText::declaredCharset()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, charset);
    QCOMPARE(PageText::declaredCharset(page), charset);
}

void TestPageText::jQueryItselfOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    // Plain, minified, versioned and slim builds, and a path with a query string, count as jQuery
    // itself.
    for (const char* name :
         {"jquery.js", "jquery.min.js", "jquery-3.7.1.min.js", "jquery-1.8.min.js",
          "jquery.slim.min.js", "jquery-3.7.1.slim.js", "js/jquery.js?v=2"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    // Plugins and other files whose names merely contain jquery must not match.
    for (const char* name :
         {"jquery-ui.js", "jquery-ui.min.js", "jquery.cookie.js", "jquery.ui.core.js",
          "jquery-migrate-3.4.1.min.js", "myjquery.js", "jquery.jsonp.js"})
        QTest::newRow(name) << QString::fromLatin1(name) << false;
}

void TestPageText::jQueryItselfOnly()
{
    QFETCH(QString, name);
    QFETCH(bool, matches);
    QStringList patterns;
    // The first pattern that initCommentScripts puts in the list is the jQuery one.
    initCommentScripts(patterns);
    // The pattern sits inside a script tag, the way an inclusion appears in a page, with any path
    // before it and any suffix after it.
    const QRegularExpression inclusion(QStringLiteral("<script src=\"[^\"]*") + patterns.first() +
                                       QStringLiteral("[^<>]*\"></script>"));
    // Each name is tried behind a ../ path.
    QCOMPARE(
        inclusion.match(QStringLiteral("<script src=\"../%1\"></script>").arg(name)).hasMatch(),
        matches);
}

void TestPageText::headEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    // The start is the offset of </head>, right after the 6 characters of <head>.
    QTest::newRow("lower case") << "<head></head>" << 6;
    // Upper case and a line break before > are accepted.
    QTest::newRow("upper case, line break before >") << "<HEAD></HEAD\n>" << 6;
    // A text without an end of head gives -1.
    QTest::newRow("none") << "<html><body>" << -1;
}

void TestPageText::headEnd()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QCOMPARE(PageText::headEnd(text).start, start);
}

void TestPageText::utf8KeepsEveryByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // A byte order mark and a four-byte character decode as themselves.
    QTest::newRow("valid") << QByteArray("\xef\xbb\xbf"
                                         "caf\xc3\xa9 \xf0\x9f\x8e\xac")
                           << QStringLiteral("\ufeffcafé 🎬");
    // A byte that cannot be read as UTF-8 becomes U+10FF00 plus its value, so 0xE9 becomes
    // U+10FFE9.
    QTest::newRow("Latin-1 bytes") << QByteArray("caf\xe9") << QStringLiteral("caf\U0010ffe9");
    // A sequence that is cut short has each of its bytes mapped on its own, and decoding resumes
    // at b.
    QTest::newRow("cut sequence") << QByteArray("a\xe2\x80"
                                                "b")
                                  << QStringLiteral("a\U0010ffe2\U0010ff80b");
    // Overlong forms are refused, so each of their bytes is mapped.
    QTest::newRow("overlong") << QByteArray("\xc0\xaf") << QStringLiteral("\U0010ffc0\U0010ffaf");
    // A surrogate written in UTF-8 is refused byte by byte.
    QTest::newRow("encoded surrogate")
        << QByteArray("\xed\xa0\x80") << QStringLiteral("\U0010ffed\U0010ffa0\U0010ff80");
    // Values past U+10FFFF are refused as well, while the x after them decodes normally.
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80x")
                                     << QStringLiteral("\U0010fff4\U0010ff90\U0010ff80\U0010ff80x");
}

void TestPageText::utf8KeepsEveryByte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const QString decoded = PageText::decode(bytes, QStringLiteral("UTF-8"));
    QCOMPARE(decoded, text);
    // Encoding turns the mapped code points back into their original bytes, while a real é encodes
    // normally; the charset name is matched regardless of case.
    QCOMPARE(PageText::encode(decoded + QStringLiteral("é"), QStringLiteral("utf-8")),
             bytes + "\xc3\xa9");
}

QTEST_MAIN(TestPageText)
#include "tst_pagetext.moc"
