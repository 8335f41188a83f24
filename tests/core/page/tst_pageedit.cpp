// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// The page model of the insertion wizard without a browser: small pages whose
// markup a browser keeps as it is written, read into a tree the way the
// wizard reads the preview's, then edited and saved.
#include "page/pageedit.h"
#include "pagetree.h"
#include "temporaryfolder.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {
// Checks the page model behind the insertion wizard: each test reads a page with readPageTree into
// a PageTree, finds elements through its ids table, and drives its edit member through
// availability, insert, deleteComponent, editedText and save. The tests follow one edit cycle: the
// commands offered for an element, one placeholder block placed, blocks already published
// recognised and deleted with the comments and head lines around them, and the page written back
// with a backup. BLOCK is the template that editedText and save fill in; in the expected text its
// $CLASS$ marker becomes the block class and $SUFFIX$ the block number, which is empty for block
// 0.
const QString BLOCK = QStringLiteral("<div class=\"$CLASS$\">[$SUFFIX$]</div>");

// The recognised components of the page, in document order.
QList<int> componentsOf(const PageEdit& page)
{
    // Indices run from 0 up to elementCount(), and an element counts as a component when its
    // component field is zero or more, so a negative value marks an ordinary element.
    QList<int> found;
    for (int element = 0; element < page.elementCount(); ++element) {
        if (page.element(element).component >= 0)
            found << element;
    }
    return found;
}

QByteArray html5Page()
{
    // If the file cannot be opened, the result is an empty array; the id checks that follow then
    // fail, and the run carries on.
    QFile file(QStringLiteral(TOVALUMEN_TEST_DATA_DIR "/html5.html"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A block as publishing writes it, with its comments and trailing script.
QByteArray publishedBlock(const QByteArray& folder)
{
    // The marker comments, style rule, div and script all end in CRLF, and the folder goes into
    // the script path, so two calls with different folders give two blocks with separate support
    // files.
    return "<!-- Start TovaLabs BODY section -->\r\n"
           "<style type=\"text/css\">.tovalumen .tlm_script{display:none}</style>\r\n"
           "<div class=\"tovalumen\" style=\"max-width:320px\"><video controls=\"controls\">"
           "</video></div>\r\n<script src=\"page.files/" +
        folder +
        "/html5ext.js\" defer=\"defer\"></script>\r\n"
        "<!-- End TovaLabs BODY section -->\r\n";
}
} // namespace

// Each slot reads a fresh page, so no edit carries over from one test to the next.
class TestPageEdit : public QObject
{
    Q_OBJECT
private slots:
    void commands_data();
    void commands();
    void insertedBlockGoesThere_data();
    void insertedBlockGoesThere();
    void deletingTakesOnlyWhatThisProgramWrote_data();
    void deletingTakesOnlyWhatThisProgramWrote();
    void placesFollowEarlierDeletions();
    void blocksAreNumbered();
    void savingWritesOnlyAChangedPage();
};

void TestPageEdit::commands_data()
{
    // Offered: To Beginning, To End, Before, After.
    QTest::addColumn<QString>("id");
    // Four flags per row, compared in the order that Availability::offered yields them.
    QTest::addColumn<QList<bool>>("offered");
    // Paragraph and heading rows set holdsTextOnly while offering only Before and After; the image
    // row offers the same commands without it.
    QTest::addColumn<bool>("holdsTextOnly");
    QTest::addColumn<bool>("insideTextOnly");
    const QList<bool> inside {true, true, false, false};
    const QList<bool> beside {false, false, true, true};
    const QList<bool> everything {true, true, true, true};
    const QList<bool> nothing {false, false, false, false};
    QTest::newRow("body") << "body" << inside << false << false;
    QTest::newRow("a paragraph in a section") << "target" << beside << true << false;
    QTest::newRow("a heading") << "heading" << beside << true << false;
    QTest::newRow("a figure") << "figure" << everything << false << false;
    QTest::newRow("a section of an article") << "first" << everything << false << false;
    QTest::newRow("an article in main") << "post" << everything << false << false;
    QTest::newRow("header, aside and footer") << "aside" << everything << false << false;
    QTest::newRow("a paragraph in a blockquote") << "quoted" << beside << true << false;
    QTest::newRow("an image in a figure") << "picture" << beside << false << false;
    QTest::newRow("a caption") << "caption" << everything << false << false;
    // A word inside a paragraph gets no command at all and is the only row that reports
    // insideTextOnly.
    QTest::newRow("a word in a paragraph") << "word" << nothing << false << true;
    QTest::newRow("a link in the menu") << "menu" << everything << false << false;
}

void TestPageEdit::commands()
{
    QFETCH(QString, id);
    QFETCH(QList<bool>, offered);
    QFETCH(bool, holdsTextOnly);
    QFETCH(bool, insideTextOnly);
    PageTree page;
    readPageTree(page, html5Page(), QStringLiteral("/site/page.html"));
    QVERIFY(page.ids.contains(id));
    const PageEdit::Availability available = page.edit.availability(page.ids.value(id));
    // Copying the flags into a QList lets one QCOMPARE check all four and print both lists on a
    // mismatch.
    QList<bool> seen;
    for (const bool command : available.offered)
        seen << command;
    QCOMPARE(seen, offered);
    QCOMPARE(available.holdsTextOnly, holdsTextOnly);
    QCOMPARE(available.insideTextOnly, insideTextOnly);
    // Before anything is placed, no fixture element is deletable; the placed block below is.
    QVERIFY(!available.deletable);

    // Once the block is placed, nothing else is offered until it goes.
    QVERIFY(page.edit.insert(page.ids.value(QStringLiteral("later")), PageEdit::After));
    for (const bool command : page.edit.availability(page.ids.value(id)).offered)
        QVERIFY(!command);
    // The placed block is reached through placeholderId and can be deleted.
    QVERIFY(page.edit.availability(page.edit.placeholderId()).deletable);
    page.edit.removePlaceholder();
    // Before serves as a sample: it comes back true for the rows that offer Before and After, and
    // false for body and the word.
    QCOMPARE(page.edit.availability(page.ids.value(id)).offered[PageEdit::Before],
             offered.at(PageEdit::Before));
}

void TestPageEdit::insertedBlockGoesThere_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("command");
    // The text the block directly follows in the saved page.
    QTest::addColumn<QString>("preceding");
    QTest::newRow("after a paragraph of an article")
        << "target" << int(PageEdit::After) << "set up the benches.</p>";
    // Before the target paragraph, the block lands right after the heading's line break.
    QTest::newRow("before a paragraph")
        << "target" << int(PageEdit::Before) << "<h2 id=\"heading\">Arriving</h2>\n";
    QTest::newRow("after a figure")
        << "figure" << int(PageEdit::After) << "before the first session.</figcaption></figure>";
    // ToBeginning puts the block directly after the section's start tag.
    QTest::newRow("at the beginning of a section")
        << "second" << int(PageEdit::ToBeginning) << "<section id=\"second\">";
    // ToEnd puts it after the aside's last paragraph, ahead of the closing tag.
    QTest::newRow("at the end of an aside")
        << "aside" << int(PageEdit::ToEnd) << "Related: last year's notes.</p>";
}

void TestPageEdit::insertedBlockGoesThere()
{
    QFETCH(QString, id);
    QFETCH(int, command);
    QFETCH(QString, preceding);
    PageTree page;
    const QByteArray original = html5Page();
    readPageTree(page, original, QStringLiteral("/site/page.html"));
    QVERIFY(page.edit.insert(page.ids.value(id), PageEdit::Command(command)));
    const QString text = QString::fromUtf8(original);
    // The preceding text must occur exactly once, so that indexOf points at the one place the
    // block may go.
    QCOMPARE(text.count(preceding), 1);
    // The offset just past the preceding text; the expected text splices the block in there and
    // keeps every other character.
    const int at = text.indexOf(preceding) + preceding.size();
    // This page has no earlier blocks, so the block takes number 0 and its suffix comes out empty;
    // no head text is given and both optional outputs are null.
    QCOMPARE(page.edit.editedText(text, BLOCK, QString(), nullptr, nullptr),
             text.left(at) + QStringLiteral("<div class=\"tovalumen\">[]</div>") + text.mid(at));
}

void TestPageEdit::deletingTakesOnlyWhatThisProgramWrote_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("headAfter");
    // The head line shares its folder with the published block added below, so deleting the block
    // removes it as well.
    const QByteArray script =
        "<script src=\"page.files/vudi5dozur/html5ext.js\" type=\"text/javascript\"></script>\n";
    QTest::newRow("the author's comment before the head line stays")
        << "<!-- Copyright (c) 1995-2024 The Authors -->\n" + script
        << QByteArray("<!-- Copyright (c) 1995-2024 The Authors -->\n");
    QTest::newRow("the author's comment after the head line stays") << script +
            "<!-- Analytics -->\n" << QByteArray("<!-- Analytics -->\n");
    QTest::newRow("comments that mark the head lines go with them") << "<!-- Start Video -->\n" +
            script + "<!-- End Video -->\n" << QByteArray();
    QTest::newRow("two comments of the author's stay") << "<!-- Copyright -->\n" + script +
            "<!-- Analytics -->\n" << QByteArray("<!-- Copyright -->\n<!-- Analytics -->\n");
}

void TestPageEdit::deletingTakesOnlyWhatThisProgramWrote()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, headAfter);
    const QByteArray page1 = "<html><head><title>t</title>\n";
    const QByteArray page2 = "</head><body>\n<p id=\"a\">Before.</p>\n<!-- Author's note -->\n";
    const QByteArray page3 = "<p id=\"b\">After.</p>\n</body></html>\n";
    PageTree page;
    // The author's note comment sits just before the published block and must stay when the block
    // is deleted.
    readPageTree(page, page1 + head + page2 + publishedBlock("vudi5dozur") + page3,
                 QStringLiteral("/site/page.html"));
    const QList<int> blocks = componentsOf(page.edit);
    QCOMPARE(blocks.size(), 1);
    const int block = blocks.first();
    // The trailing script joined the block.
    for (const int child : page.edit.element(page.edit.root()).children)
        QVERIFY(page.edit.element(child).tag != QLatin1String("SCRIPT"));
    QVERIFY(page.edit.deleteComponent(block));
    // The expected text is the page without the published block and its comments, style and
    // script, and with only the row's remaining head comments.
    QCOMPARE(page.edit.editedText(page.edit.text(), QString(), QString(), nullptr, nullptr),
             QString::fromUtf8(page1 + headAfter + page2 + page3));
}

void TestPageEdit::placesFollowEarlierDeletions()
{
    PageTree page;
    const QByteArray before = "<html><head></head><body>\n";
    const QByteArray between = "<p id=\"target\">Text.</p>\n";
    // Two published blocks in different folders, one on each side of the target paragraph.
    readPageTree(page,
                 before + publishedBlock("vudi5dozur") + between + publishedBlock("vudi5dozur1") +
                     "</body></html>",
                 QStringLiteral("/site/page.html"));
    const QList<int> blocks = componentsOf(page.edit);
    QCOMPARE(blocks.size(), 2);
    QCOMPARE(page.edit.element(blocks.at(0)).number, 0);
    QCOMPARE(page.edit.element(blocks.at(1)).number, 1);
    for (const int block : blocks)
        QVERIFY(page.edit.deleteComponent(block));
    // A deleted block is out of the tree: nothing goes next to it.
    QVERIFY(!page.edit.insert(blocks.at(0), PageEdit::After));
    QVERIFY(!page.edit.deleteComponent(blocks.at(0)));
    // The later block, numbered higher, goes first.
    QCOMPARE(page.edit.deletedComponents(), QVector<int>({blocks.at(1), blocks.at(0)}));
    // The new block goes after the target, where both deleted blocks sat on either side.
    QVERIFY(page.edit.insert(page.ids.value(QStringLiteral("target")), PageEdit::After));
    QList<QStringList> supportFiles;
    // The new block gets number 2, shown as [2], so numbers of deleted blocks are not reused. Both
    // blocks leave together with their CRLF endings, which leaves the target, its newline and the
    // body end; the block then lands between the target and that newline.
    QCOMPARE(page.edit.editedText(page.edit.text(), BLOCK, QString(), &supportFiles, nullptr),
             QString::fromUtf8(before + between.trimmed() +
                               "<div class=\"tovalumen\">[2]</div>\n</body></html>"));
    // The last block of its kind takes the files its blocks share.
    QCOMPARE(supportFiles, QList<QStringList>({QStringList {"", "site", "page.files", ".*htm"}}));
}

void TestPageEdit::blocksAreNumbered()
{
    PageTree page;
    readPageTree(page, "<html><body><p id=\"a\">a</p></body></html>", QStringLiteral("/p.html"));
    // A page without published blocks starts at 0, and block 0 shows an empty bracket in the
    // mockup.
    QCOMPARE(page.edit.newBlockNumber(), 0);
    QVERIFY(page.edit.placeholderMockup().contains(QStringLiteral("TovaLumen []")));

    PageTree two;
    readPageTree(two,
                 "<html><body>" + publishedBlock("vudi5dozur") + publishedBlock("vudi5dozur1") +
                     "</body></html>",
                 QStringLiteral("/p.html"));
    // With two blocks read, the next number is 2, and the mockup shows it in the bracket.
    QCOMPARE(two.edit.newBlockNumber(), 2);
    QVERIFY(two.edit.placeholderMockup().contains(QStringLiteral("TovaLumen [2]")));
}

void TestPageEdit::savingWritesOnlyAChangedPage()
{
    TemporaryFolder folder;
    const QByteArray original = html5Page();
    const QString path = folder.writeFile(QStringLiteral("page.html"), original);
    const QString backup = path + QStringLiteral(".bak");
    PageTree page;
    readPageTree(page, original, path);

    // Saving before any edit writes nothing: no block number and no backup.
    PageEdit::SaveResult saved = page.edit.save(BLOCK, QString());
    QCOMPARE(saved.outcome, PageEdit::SaveOutcome::Unchanged);
    QCOMPARE(saved.blockNumber, -1);
    QVERIFY(!QFileInfo::exists(backup));

    QVERIFY(page.edit.insert(page.ids.value(QStringLiteral("figure")), PageEdit::Before));
    // The second argument is head text, which the saved file gets just before </head>.
    saved = page.edit.save(BLOCK, QStringLiteral("<link rel=\"x\">"));
    QCOMPARE(saved.outcome, PageEdit::SaveOutcome::Written);
    QCOMPARE(saved.blockNumber, 0);
    QVERIFY(!saved.headMissing);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // QByteArray::replace changes every occurrence, so this expectation holds only while the
    // fixture has one <figure and one </head>.
    QByteArray expected = original;
    expected.replace("<figure", "<div class=\"tovalumen\">[]</div><figure")
        .replace("</head>", "<link rel=\"x\"></head>");
    QCOMPARE(written.readAll(), expected);
    // Writing keeps the original bytes in a .bak file next to the page.
    QFile kept(backup);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), original);

    QVERIFY(QFile::remove(path));
    // Once the file is gone, save cannot read the page and reports CannotRead.
    QCOMPARE(page.edit.save(BLOCK, QString()).outcome, PageEdit::SaveOutcome::CannotRead);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestPageEdit)
#include "tst_pageedit.moc"
