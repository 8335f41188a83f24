// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard's element tree: the text offsets recorded for every element, and
// how a press in the preview and the tree's selection find and highlight
// elements.
#include "temporaryfolder.h"
#include "wizarddriver.h"

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using Role = HtmlInserter::ItemRole;

namespace {
// Checks that the HtmlInserter wizard's element tree records four text offsets for each element
// (start, open end, close start and end) that fit the page's raw text, and that a press in the
// preview or a selection in the tree picks and highlights the right element. Each test writes a
// fixture page into a TemporaryFolder, runs the wizard on it with a callback that does the checks,
// and then cancels. shownElements reads elements from the preview with JavaScript, and itemOf
// pairs each one with its tree item through the qqqid attribute. checkElement compares that item's
// offsets with the tags found there, and offset returns -1 for a missing role.
int offset(const QTreeWidgetItem* item, Role role)
{
    return item->data(0, role).isValid() ? item->data(0, role).toInt() : -1;
}

// What the tree checks need of an element of the preview.
struct Shown
{
    // The element's id attribute, which is empty when it has none. It goes into failure messages
    // and into the opening-tag pattern.
    QString id;
    // The DOM tagName, which is upper case in an HTML document, so the tag patterns below match
    // without regard to case.
    QString tag;
    // The qqqid attribute value, the key compared with ElementIdRole to find the element's tree
    // item.
    QString elementId;
    // True when the element carries data-open, meaning its text has no closing tag.
    bool open = false;
    // True when the element has at least one element child; text nodes do not count.
    bool hasChildren = false;
};

// Runs one script in the preview that returns a five-entry array for each match, in document
// order. The selector sits inside a single-quoted JavaScript string, so it must not contain a
// single quote.
QList<Shown> shownElements(const WizardDriver& driver, const QString& selector)
{
    QList<Shown> shown;
    const QVariantList found =
        driver
            .evaluate(
                QStringLiteral("Array.from(document.querySelectorAll('%1')).map(function(e)"
                               "{return [e.id, e.tagName, e.getAttribute('qqqid'),"
                               "e.hasAttribute('data-open'), e.firstElementChild !== null];})")
                    .arg(selector))
            .toList();
    // Fields are unpacked by position, so this order must match the array the script builds.
    for (const QVariant& entry : found) {
        const QVariantList fields = entry.toList();
        shown.append({fields.at(0).toString(), fields.at(1).toString(), fields.at(2).toString(),
                      fields.at(3).toBool(), fields.at(4).toBool()});
    }
    return shown;
}

// Searches every tree item in turn and returns the first one whose ElementIdRole equals the
// element's qqqid, or null when none does.
QTreeWidgetItem* itemOf(const WizardDriver& driver, const Shown& element)
{
    const QList<QTreeWidgetItem*> items = driver.items();
    for (QTreeWidgetItem* item : items) {
        if (item->data(0, HtmlInserter::ElementIdRole).toString() == element.elementId)
            return item;
    }
    return nullptr;
}

// Checks one element's item against the page text: the opening tag at the
// start offset is the element's own (it carries the element's id), the
// closing tag is consumed when the element has one, void elements end with
// their tag, and other elements marked data-open (no closing tag in the text)
// end where the next tag begins.
void checkElement(const WizardDriver& driver, const QString& text, const Shown& element)
{
    const QString id = element.id;
    const QString tag = element.tag;
    const QTreeWidgetItem* item = itemOf(driver, element);
    // QVERIFY2 only returns from this function on failure, so a caller must check
    // QTest::currentTestFailed before going on.
    QVERIFY2(item, qPrintable(id));
    const int start = offset(item, Role::StartRole);
    const int openEnd = offset(item, Role::OpenEndRole);
    const int closeStart = offset(item, Role::CloseStartRole);
    const int end = offset(item, Role::EndRole);
    // The offsets must never decrease. A missing role gives -1 and fails here, and an empty
    // opening tag fails too. For example, <p id="a">x</p> at 0 gives 0, 10, 11 and 15.
    QVERIFY2(start >= 0 && openEnd > start && closeStart >= openEnd && end >= closeStart,
             qPrintable(QStringLiteral("%1: %2 %3 %4 %5")
                            .arg(id)
                            .arg(start)
                            .arg(openEnd)
                            .arg(closeStart)
                            .arg(end)));
    // The pattern is anchored at both ends, so the slice must be exactly one opening tag of this
    // name with id="…" as written. The id is escaped because it is put into the pattern, and \b
    // stops <p from matching <pre.
    const QRegularExpression opening(
        QStringLiteral("^<%1\\b[^>]*\\bid=\"%2\"[^>]*>$").arg(tag, QRegularExpression::escape(id)),
        QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(opening.match(text.mid(start, openEnd - start)).hasMatch(),
             qPrintable(id + QStringLiteral(" opens with ") + text.mid(start, openEnd - start)));
    const QStringList voidTags {QStringLiteral("BR"), QStringLiteral("IMG"), QStringLiteral("HR")};
    // Upper-casing the tag lets the check work even if tagName came back in lower case.
    if (voidTags.contains(tag.toUpper())) {
        // Whatever follows a void element's tag (text too) is not part of it.
        QVERIFY2(closeStart == openEnd && end == openEnd, qPrintable(id));
    } else if (element.open) {
        // With no closing tag, close start and end coincide at the '<' of the next tag in the
        // text.
        QVERIFY2(end == closeStart, qPrintable(id));
        QCOMPARE(text.at(closeStart), QLatin1Char('<'));
        // With no child elements, the text between the opening tag and that '<' holds no tag, so
        // the element ends at the first tag after its opening one.
        if (!element.hasChildren)
            QVERIFY2(!text.mid(openEnd, closeStart - openEnd).contains(QLatin1Char('<')),
                     qPrintable(id));
    } else {
        // \s* allows whitespace before the '>' of the closing tag.
        const QRegularExpression closing(QStringLiteral("^</%1\\s*>$").arg(tag),
                                         QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(closing.match(text.mid(closeStart, end - closeStart)).hasMatch(),
                 qPrintable(id + QStringLiteral(" closes with ") +
                            text.mid(closeStart, end - closeStart)));
    }
    // Children lie inside the element, in document order.
    int previousEnd = openEnd;
    // Each child must start at or after its previous sibling's end (the parent's open end for the
    // first child) and must end no later than the parent's close start.
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem* child = item->child(i);
        QVERIFY2(offset(child, Role::StartRole) >= previousEnd, qPrintable(id));
        previousEnd = offset(child, Role::EndRole);
        QVERIFY2(previousEnd <= closeStart, qPrintable(id));
    }
}

} // namespace

// Each private slot is one Qt Test case, and a _data slot supplies the rows for the slot of the
// same name.
class TestHtmlInserterTree : public QObject
{
    Q_OBJECT
private slots:
    void offsets_data();
    void offsets();
    void tableWithoutBody();
    void paragraphEndingInBreak();
    void componentsAreRecognised();
    void pressSelects_data();
    void pressSelects();
    void highlightRestoresInlineStyle();
    void changedColourRecoloursSelection();
};

// Each row names one fixture page. Every element with an id under body, and body itself, is
// checked against that page.
void TestHtmlInserterTree::offsets_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("table without tbody") << "offsets-table.html";
    QTest::newRow("paragraph ending in br") << "offsets-br.html";
    QTest::newRow("nested lists") << "offsets-lists.html";
    QTest::newRow("upper-case tags") << "offsets-uppercase.html";
    QTest::newRow("comments, script and style") << "offsets-comments.html";
}

void TestHtmlInserterTree::offsets()
{
    QFETCH(QString, page);
    TemporaryFolder folder;
    const QByteArray content = fixture(page);
    const QString path = folder.writeFile(page, content);
    const QString text = QString::fromUtf8(content);
    int checked = 0;
    runWizard(
        path,
        [&](WizardDriver& driver) {
            // querySelectorAll returns matches in document order, so body comes before its
            // descendants.
            const QList<Shown> elements = shownElements(driver, QStringLiteral("body [id], body"));
            for (const Shown& element : elements) {
                checkElement(driver, text, element);
                // Stops at the first failing element, and does not count it, so one fault does not
                // bury the report under more failures.
                if (QTest::currentTestFailed())
                    return;
                ++checked;
            }
        },
        Ending::Cancel);
    // More than four elements must have passed, so a page whose elements were never found cannot
    // pass by checking nothing.
    QVERIFY(checked > 4);
}

// The fixture's table has no tbody tag, yet the tree shows a TBODY child with empty ranges at the
// table's open end and at </table>.
void TestHtmlInserterTree::tableWithoutBody()
{
    TemporaryFolder folder;
    const QByteArray content = fixture(QStringLiteral("offsets-table.html"));
    const QString path = folder.writeFile(QStringLiteral("page.html"), content);
    const QString text = QString::fromUtf8(content);
    const QString tableTag = QStringLiteral("<table id=\"table\" border=\"1\">");
    // The tag string must appear in the fixture exactly as written, or indexOf gives -1 and the
    // comparisons below fail.
    const int tableOpenEnd = text.indexOf(tableTag) + tableTag.size();
    const int tableClose = text.indexOf(QStringLiteral("</table>"));
    runWizard(
        path,
        [&](WizardDriver& driver) {
            const QTreeWidgetItem* table = driver.itemWithId(QStringLiteral("table"));
            QVERIFY(table);
            QCOMPARE(table->childCount(), 1);
            const QTreeWidgetItem* body = table->child(0);
            QCOMPARE(body->text(0), QStringLiteral("TBODY"));
            QCOMPARE(offset(body, Role::StartRole), tableOpenEnd);
            QCOMPARE(offset(body, Role::OpenEndRole), tableOpenEnd);
            QCOMPARE(offset(body, Role::CloseStartRole), tableClose);
            QCOMPARE(offset(body, Role::EndRole), tableClose);
            // 8 is the length of "</table>", so the table ends just after its closing tag.
            QCOMPARE(offset(table, Role::EndRole), tableClose + 8);
        },
        Ending::Cancel);
}

// br2 is the paragraph's last element: its close start and end fall where </p> begins, and the
// paragraph closes at that same spot.
void TestHtmlInserterTree::paragraphEndingInBreak()
{
    TemporaryFolder folder;
    const QByteArray content = fixture(QStringLiteral("offsets-br.html"));
    const QString path = folder.writeFile(QStringLiteral("page.html"), content);
    const QString text = QString::fromUtf8(content);
    const int paragraphClose = text.indexOf(QStringLiteral("</p>"));
    runWizard(
        path,
        [&](WizardDriver& driver) {
            const QTreeWidgetItem* lineBreak = driver.itemWithId(QStringLiteral("br2"));
            const QTreeWidgetItem* paragraph = driver.itemWithId(QStringLiteral("para"));
            QVERIFY(lineBreak && paragraph);
            QCOMPARE(offset(lineBreak, Role::CloseStartRole), paragraphClose);
            QCOMPARE(offset(lineBreak, Role::EndRole), paragraphClose);
            QCOMPARE(offset(paragraph, Role::CloseStartRole), paragraphClose);
            // 4 is the length of "</p>".
            QCOMPARE(offset(paragraph, Role::EndRole), paragraphClose + 4);
        },
        Ending::Cancel);
}

void TestHtmlInserterTree::componentsAreRecognised()
{
    TemporaryFolder folder;
    const QString path = folder.writeFile(QStringLiteral("components.html"),
                                          fixture(QStringLiteral("components.html")));
    runWizard(
        path,
        [&](WizardDriver& driver) {
            // The tree's first top-level item is body, and its direct children are the page's
            // top-level elements.
            const QTreeWidgetItem* body = driver.tree()->topLevelItem(0);
            QVERIFY(body);
            QStringList children;
            for (int i = 0; i < body->childCount(); ++i) {
                const QTreeWidgetItem* child = body->child(i);
                // Components and indivisible elements show no children.
                QCOMPARE(child->childCount(), 0);
                QString line = child->text(0);
                // A ComponentRole above zero marks a component. Its line adds the preview's text
                // of that item's element, as found through selectorOf.
                if (child->data(0, Role::ComponentRole).toInt() > 0)
                    line += QLatin1Char('|') + driver.text(WizardDriver::selectorOf(child));
                children << line;
            }
            const QStringList expected {
                "TovaLumen|TovaLumen []", "DIV", "TovaLumen|TovaLumen [1]", "Gallery|Gallery [7]",
                "Gallery|Gallery []",
                // The menu's footnote belongs to it; the next paragraph does not.
                "Menu|Menu [2]", "P", "Slideshow|Slideshow []",
                // A script of the carousel's own pulls in the one before it.
                "Carousel|Carousel []", "SCRIPT", "Slider|Slider [3]", "SPAN", "OBJECT", "VIDEO",
                "IFRAME"};
            QCOMPARE(children, expected);
            // The highest Gallery number the wizard reports must be 7, the same as the "Gallery
            // [7]" entry above.
            QCOMPARE(HtmlInserterTest::maxId(driver.wizard(), QStringLiteral("Gallery")), 7);
            // Parts folded into components are gone from the preview: there is no script whose src
            // contains "slides", and no tlmenu-footer paragraph other than #plain.
            QVERIFY(!driver.exists(QStringLiteral("script[src*=slides]")));
            QVERIFY(!driver.exists(QStringLiteral("p.tlmenu-footer:not(#plain)")));
        },
        Ending::Cancel);
}

// Each row gives the element to press in the preview and the element whose item must then be
// current in the tree.
void TestHtmlInserterTree::pressSelects_data()
{
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("selected");
    QTest::newRow("plain text in a paragraph") << "#plain"
                                               << "#plain";
    QTest::newRow("a word in bold") << "#boldword"
                                    << "#boldword";
    QTest::newRow("an existing block's mock-up") << "div[int_id=\"1\"]"
                                                 << "div[int_id=\"1\"]";
    // The fallback paragraph lies inside an object, shown without children.
    QTest::newRow("inside an indivisible element") << "#fallback"
                                                   << "#tail";
}

void TestHtmlInserterTree::pressSelects()
{
    QFETCH(QString, pressed);
    QFETCH(QString, selected);
    TemporaryFolder folder;
    const QString path =
        folder.writeFile(QStringLiteral("editing.html"), fixture(QStringLiteral("editing.html")));
    runWizard(
        path,
        [&](WizardDriver& driver) {
            driver.wizard().resize(1000, 800);
            // The test starts with #tail selected. In the last row, which expects #tail, the check
            // then shows that the selection stayed rather than moved.
            QVERIFY(driver.selectId(QStringLiteral("tail")));
            QVERIFY(driver.settle());
            QVERIFY(driver.exists(pressed));
            // The expected item is looked up before the press, so the comparison is with that same
            // item pointer.
            QTreeWidgetItem* expected = driver.itemOf(selected);
            QVERIFY(expected);
            driver.press(pressed);
            QVERIFY(driver.settle());
            QCOMPARE(driver.tree()->currentItem(), expected);
            // A press on another element does move the selection, so the
            // one above stayed by the wizard's choice.
            driver.press(QStringLiteral("#styled"));
            // QTRY_COMPARE polls until the items match or its timeout ends, because the selection
            // may change later.
            QTRY_COMPARE(driver.tree()->currentItem(), driver.itemWithId(QStringLiteral("styled")));
        },
        Ending::Cancel);
}

namespace {
// The inline value of a style property; empty when the element has none.
QString inlineStyle(const WizardDriver& driver, const QString& selector, const QString& property)
{
    // Reads only the inline style declaration, not the computed style. WizardDriver::element
    // builds the JavaScript expression for the selector.
    return driver
        .evaluate(QStringLiteral("%1.style.getPropertyValue('%2')")
                      .arg(WizardDriver::element(selector), property))
        .toString();
}

// True when the element has a style attribute at all, even an empty one.
bool hasStyle(const WizardDriver& driver, const QString& selector)
{
    return driver
        .evaluate(WizardDriver::element(selector) + QStringLiteral(".hasAttribute('style')"))
        .toBool();
}
} // namespace

// Selecting an element adds a yellow background and a solid outline to its inline style. Selecting
// another element puts back the first element's style attribute exactly, or removes the attribute
// if the element had none.
void TestHtmlInserterTree::highlightRestoresInlineStyle()
{
    TemporaryFolder folder;
    const QString path =
        folder.writeFile(QStringLiteral("editing.html"), fixture(QStringLiteral("editing.html")));
    runWizard(
        path,
        [&](WizardDriver& driver) {
            const QString styled = QStringLiteral("#styled");
            const QString plain = QStringLiteral("#tail");
            // The whole attribute is saved as text so the restore can be compared exactly.
            const QString styledStyle = driver.attribute(styled, QStringLiteral("style"));
            QVERIFY(!styledStyle.isEmpty());
            QVERIFY(!hasStyle(driver, plain));

            QVERIFY(driver.selectId(QStringLiteral("styled")));
            QCOMPARE(inlineStyle(driver, styled, QStringLiteral("background-color")),
                     QStringLiteral("rgb(255, 255, 0)"));
            QCOMPARE(inlineStyle(driver, styled, QStringLiteral("outline-style")),
                     QStringLiteral("solid"));
            QVERIFY(driver.selectId(QStringLiteral("tail")));
            QCOMPARE(driver.attribute(styled, QStringLiteral("style")), styledStyle);
            // #tail had no style attribute, so it gains one only while it is highlighted and loses
            // it when the selection moves on.
            QVERIFY(hasStyle(driver, plain));
            QVERIFY(driver.selectId(QStringLiteral("styled")));
            QVERIFY(!hasStyle(driver, plain));
        },
        Ending::Cancel);
}

// A press on the colour swatch opens a QColorDialog modally, and mousePress does not return while
// the dialog runs. A 20 ms timer finds the active modal dialog, sets the colour and accepts it.
void TestHtmlInserterTree::changedColourRecoloursSelection()
{
    TemporaryFolder folder;
    const QString path =
        folder.writeFile(QStringLiteral("editing.html"), fixture(QStringLiteral("editing.html")));
    runWizard(
        path,
        [&](WizardDriver& driver) {
            QVERIFY(driver.selectId(QStringLiteral("tail")));
            auto* swatch = driver.wizard().findChild<QLabel*>(QStringLiteral("labelColor"));
            QVERIFY(swatch);
            QTimer chooser;
            QObject::connect(&chooser, &QTimer::timeout, [&] {
                // Does nothing while no colour dialog is the active modal widget, so ticks that
                // fire before the dialog opens are harmless.
                if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
                    dialog->setCurrentColor(QColor(0, 128, 255));
                    dialog->accept();
                }
            });
            chooser.start(20);
            QTest::mousePress(swatch, Qt::LeftButton);
            // The timer is stopped once the dialog has closed, so it cannot act on any later modal
            // dialog.
            chooser.stop();
            // In hex, #0080ff is 00, 80 and ff, which is (0, 128, 255), the colour chosen above.
            QCOMPARE(swatch->styleSheet(), QStringLiteral("background: #0080ff;"));
            QCOMPARE(inlineStyle(driver, QStringLiteral("#tail"), QStringLiteral("outline-color")),
                     QStringLiteral("rgb(0, 128, 255)"));
            // The colour stays for the next selection; taking it off the
            // recoloured element still restores that element as it was.
            QVERIFY(driver.selectId(QStringLiteral("plain")));
            // #tail had no style attribute before it was highlighted, so it has none again once
            // the selection moves away.
            QVERIFY(!hasStyle(driver, QStringLiteral("#tail")));
            // The next selection, #plain, is highlighted with the colour that was chosen.
            QCOMPARE(
                inlineStyle(driver, QStringLiteral("#plain"), QStringLiteral("background-color")),
                QStringLiteral("rgb(0, 128, 255)"));
        },
        Ending::Cancel);
}

// WIZARD_TEST_MAIN provides main for this test class. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
WIZARD_TEST_MAIN(TestHtmlInserterTree)
#include "tst_htmlinserter_tree.moc"
