// The text rules of the page insertion wizard, on small pieces of HTML.
#include "components/pagetext.h"

#include <QTest>

using PageText::Range;

namespace {
// Matches the base name of a jQuery build as a path ends, for example "jquery.js" or
// "jquery-1.8.min.js", where "-1.8.min" fills the optional group; it is the first of the library
// patterns given to keepOneScriptInclusion.
const QString JQUERY = QStringLiteral("jquery((-|\\.)[^t]*)?\\.js");

QString cut(const QString& text, Range range)
{
    return range.isValid() ? text.mid(range.start, range.length()) : QStringLiteral("<none>");
}
} // namespace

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
};

// Each row pairs a text with the tags still visible after masking, concatenated in order; comment
// bodies, script, style and title content, doctypes and processing instructions should vanish.
void TestPageText::maskHidesWhatIsNotMarkup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("visibleTags");
    QTest::newRow("comment with a tag") << "<p>a<!-- <b>x</b> --></p>"
                                        << "<p></p>";
    QTest::newRow("empty comments") << "<!--><i><!---><b>"
                                    << "<i><b>";
    QTest::newRow("script code") << "<script>if (a<b && c>d) x('<p>');</script><hr>"
                                 << "<script></script><hr>";
    QTest::newRow("style and title") << "<TITLE>a <b></TITLE><style>p>b{}</style ><u>"
                                     << "<TITLE></TITLE><style></style ><u>";
    // A "/>" does not end a script element in HTML, so everything up to the real "</script>",
    // including the "<b>", counts as script content.
    QTest::newRow("script self-closed in HTML runs on") << "<script src=x /><b></script><i>"
                                                        << "<script src=x /></script><i>";
    QTest::newRow("doctype and processing instruction") << "<!DOCTYPE html><?php x ?><p>"
                                                        << "<p>";
    // A comment with no end hides the rest of the text.
    QTest::newRow("unterminated comment") << "<p><!-- <b>"
                                          << "<p>";
    // Only the exact name "script" starts raw content; "scripts" is an ordinary element and its
    // inner tag stays visible.
    QTest::newRow("scriptish names are elements") << "<scripts><b></scripts>"
                                                  << "<scripts><b></scripts>";
}

void TestPageText::maskHidesWhatIsNotMarkup()
{
    QFETCH(QString, text);
    QFETCH(QString, visibleTags);
    // The mask must keep the text's length, so any position found in the masked text is also valid
    // in the original.
    const QString masked = PageText::maskNonMarkup(text);
    QCOMPARE(masked.size(), text.size());
    QString tags;
    // Each search resumes at the previous tag's end, so every tag is collected once and the loop
    // stops at the first invalid range.
    for (Range tag = PageText::findNextTag(masked, 0); tag.isValid();
         tag = PageText::findNextTag(masked, tag.end)) {
        // Visible tags must come through the mask unchanged, not just in the right places.
        QCOMPARE(masked.mid(tag.start, tag.length()), text.mid(tag.start, tag.length()));
        tags += masked.mid(tag.start, tag.length());
    }
    QCOMPARE(tags, visibleTags);
}

// findElementTag must match the whole name in any letter case, so "P" skips "<pre>" and "<param>",
// and a closing tag counts as a match too.
void TestPageText::elementTags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tagName");
    QTest::addColumn<QString>("found");
    QTest::newRow("not a longer name") << "<pre>x</pre><param><p class=a>"
                                       << "P"
                                       << "<p class=a>";
    QTest::newRow("any letter case") << "<B>x</B>"
                                     << "b"
                                     << "<B>";
    QTest::newRow("a stray closing tag makes an element") << "<div>x</p>"
                                                          << "P"
                                                          << "</p>";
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
    // The search starts at offset 0, so the first matching tag in the text is the one expected.
    QCOMPARE(cut(text, PageText::findElementTag(text, tagName, 0)), found);
}

// The range around the div should grow over neighbouring comments only when nothing but
// whitespace, here "\r\n", separates them.
void TestPageText::commentsAroundARange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("widened");
    // The range is the div in each text.
    QTest::newRow("comments on both sides")
        << "<p>x</p><!-- start -->\r\n<div>v</div>\r\n<!-- end --><p>y</p>"
        << "<!-- start -->\r\n<div>v</div>\r\n<!-- end -->";
    // A ">" inside a comment must not be read as the comment's end, or part of the comment would
    // seem to be a tag next to the div.
    QTest::newRow("a comment holding > is not one tag")
        << "<!-- a > b --><div>v</div><!-- c > d -->"
        << "<div>v</div>";
    // Any words between a comment and the range stop the widening on that side.
    QTest::newRow("text between keeps the user's words")
        << "<!-- note -->Hello <div>v</div> world<!-- note -->"
        << "<div>v</div>";
    QTest::newRow("no comments") << "<p>x</p><div>v</div><p>y</p>"
                                 << "<div>v</div>";
}

void TestPageText::commentsAroundARange()
{
    QFETCH(QString, text);
    QFETCH(QString, widened);
    const int start = text.indexOf(QStringLiteral("<div>"));
    // The range's end is exclusive: "</div>" is six characters long, so adding 6 places the end
    // just after it.
    const int end = text.indexOf(QStringLiteral("</div>")) + 6;
    QCOMPARE(cut(text, PageText::widenOverComments(text, {start, end})), widened);
}

void TestPageText::headReferences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("patterns");
    QTest::addColumn<QString>("removed");
    // The negative lookahead rejects "tlgallery20", so only the files of instance 2 are matched.
    const QStringList gallery {QStringLiteral("page.files/tlgallery2(?![0-9])")};
    // The expected range covers the whole run of matching references in the head, including the
    // comments around it, and stops before the tlgallery3 script.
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
    QTest::newRow("the next instance's files stay")
        << "<head><script src=\"page.files/tlgallery20/a.js\"></script>"
           "<script src=\"page.files/tlgallery2/a.js\"></script></head>"
        << gallery << "<script src=\"page.files/tlgallery2/a.js\"></script>";
    // References are looked for only in the head; one in the body gives no range.
    QTest::newRow("only in the body") << "<head><title>t</title></head>"
                                         "<body><img src=\"page.files/tlgallery2/a.png\"></body>"
                                      << gallery << "<none>";
    // Without "</head>" there is no head to search, so nothing is found.
    QTest::newRow("no end of head")
        << "<script src=\"page.files/tlgallery2/a.js\"></script>" << gallery << "<none>";
    // Patterns are tried in list order: "a.js" wins although "b.js" appears first in the text.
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
    QCOMPARE(cut(text, PageText::headReferences(text, patterns)), removed);
}

void TestPageText::oneScriptInclusion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // For each library, the first inclusion in the head stays; later ones are disabled by turning
    // "<script" into "<!--script" and "</script>" into "</script-->".
    QTest::newRow("a second build is commented out")
        << "<head><script src=\"a/jquery-1.8.min.js\"></script>\n"
           "<script type=\"text/javascript\" src=\"b/jquery.js\"></script></head>"
        << "<head><script src=\"a/jquery-1.8.min.js\"></script>\n"
           "<!--script type=\"text/javascript\" src=\"b/jquery.js\"></script--></head>";
    // With no active inclusion, the first commented one is restored and the others stay commented.
    QTest::newRow("the first commented one comes back")
        << "<head><!--script src=\"b/jquery.js\"></script-->\n"
           "<!--script src=\"c/jquery.js\"></script--></head>"
        << "<head><script src=\"b/jquery.js\"></script>\n"
           "<!--script src=\"c/jquery.js\"></script--></head>";
    // Only scripts with a src are inclusions; inline code that mentions the file is not touched.
    QTest::newRow("inline code is left alone")
        << "<head><script>load('jquery.js')</script><script>load('jquery.js')</script></head>"
        << "<head><script>load('jquery.js')</script><script>load('jquery.js')</script></head>";
    QTest::newRow("inclusions in the body are left alone")
        << "<head><script src=\"jquery.js\"></script></head>"
           "<body><script src=\"jquery.js\"></script></body>"
        << "<head><script src=\"jquery.js\"></script></head>"
           "<body><script src=\"jquery.js\"></script></body>";
    QTest::newRow("without an end of head nothing changes")
        << "<script src=\"jquery.js\"></script><script src=\"jquery.js\"></script>"
        << "<script src=\"jquery.js\"></script><script src=\"jquery.js\"></script>";
    // Tags match in any letter case, and each pattern is handled on its own: the jQuery inclusion
    // is unaffected by the duplicate prototype one.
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
    // The text is edited in place, so the check compares the same variable afterwards.
    PageText::keepOneScriptInclusion(
        text, {JQUERY, QStringLiteral("prototype\\.js"), QStringLiteral("mootools\\.js")});
    QCOMPARE(text, expected);
}

void TestPageText::charsets_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("charset");
    // The named charset is used as given when the codec is known.
    QTest::newRow("named") << "text/html; charset=windows-1251" << QByteArray("\xcf\xf0\xe8")
                           << "windows-1251";
    // The parameter name is matched in any case, and spaces, quotes and a trailing ";" are
    // stripped from the value.
    QTest::newRow("spaces and quotes")
        << "text/html; CHARSET ='koi8-r';" << QByteArray("a") << "koi8-r";
    QTest::newRow("none, valid UTF-8") << "text/html" << QByteArray("caf\xc3\xa9") << "UTF-8";
    // An unknown charset name is treated like a missing one, so valid UTF-8 bytes select UTF-8.
    QTest::newRow("unknown, valid UTF-8")
        << "text/html; charset=x-no-such-codec" << QByteArray("caf\xc3\xa9") << "UTF-8";
    // Bytes that are not valid UTF-8 and come with no charset fall back to ISO-8859-1.
    QTest::newRow("none, not UTF-8") << "text/html" << QByteArray("caf\xe9") << "ISO-8859-1";
}

void TestPageText::charsets()
{
    QFETCH(QString, content);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, charset);
    const QString chosen = PageText::effectiveCharset(PageText::charsetFromContent(content), bytes);
    QCOMPARE(chosen, charset);
    // Decoding and then encoding with the chosen charset must give back the original bytes, so a
    // page's content survives the round trip.
    QCOMPARE(PageText::encode(PageText::decode(bytes, chosen), chosen), bytes);
}

QTEST_MAIN(TestPageText)
#include "tst_pagetext.moc"
