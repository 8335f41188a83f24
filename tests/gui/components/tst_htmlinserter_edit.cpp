// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard's editing commands: which insert buttons a selection allows,
// where a placeholder goes, deleting blocks and undoing everything.
#include "temporaryfolder.h"
#include "wizarddriver.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using Role = HtmlInserter::ItemRole;

namespace {
// Each test writes this fixture into its own TemporaryFolder and opens that copy, so the wizard
// never edits the fixture itself.
const QString PAGE = QStringLiteral("editing.html");

QString writePage(const TemporaryFolder& folder)
{
    return folder.writeFile(PAGE, fixture(PAGE));
}

QTreeWidgetItem* itemOf(const WizardDriver& driver, const QString& selector)
{
    return driver.itemOf(selector);
}

// Builds the selector of a block's mock-up from its int_id; for example, 1 gives
// div[class_name="tovalumen"][int_id="1"].
QString blockSelector(int number)
{
    return QStringLiteral("div[class_name=\"tovalumen\"][int_id=\"%1\"]").arg(number);
}

// Every item with its display text and offsets, in tree order and depth.
QStringList treeOutline(const WizardDriver& driver)
{
    QStringList outline;
    const QList<QTreeWidgetItem*> items = driver.items();
    for (const QTreeWidgetItem* item : items) {
        // The depth is the number of ancestors, so a top-level item gets no indent and each level
        // below adds one space.
        int depth = 0;
        for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent())
            ++depth;
        QString line = QString(depth, QLatin1Char(' ')) + item->text(0);
        // Walks every integer role from ComponentRole through EndRole, so two outlines differ as
        // soon as any stored component number or offset differs.
        for (int role = Role::ComponentRole; role <= Role::EndRole; ++role)
            line += QLatin1Char(' ') + item->data(0, role).toString();
        outline << line;
    }
    return outline;
}
} // namespace

class TestHtmlInserterEdit : public QObject
{
    Q_OBJECT
private slots:
    void insertButtons_data();
    void insertButtons();
    void placeholderPlacement_data();
    void placeholderPlacement();
    void deletingThePlaceholder();
    void deletedComponentsOrder_data();
    void deletedComponentsOrder();
    void undoShowsThePageAsLoaded();
};

void TestHtmlInserterEdit::insertButtons_data()
{
    // Enabled: To Beginning, To End, Before, After, Delete; and a word of the
    // help panel's note line (empty: no note).
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QList<bool>>("enabled");
    QTest::addColumn<QString>("note");
    // The BODY and a TD can take a block only as a child, so only To Beginning and To End are
    // expected. A component instead allows Before, After and Delete.
    QTest::newRow("BODY") << "#body" << QList<bool> {true, true, false, false, false} << "";
    QTest::newRow("a component") << blockSelector(1) << QList<bool> {false, false, true, true, true}
                                 << "";
    QTest::newRow("a TD") << "#cell" << QList<bool> {true, true, false, false, false} << "";
    // The block's div would split the paragraph in the saved page.
    QTest::newRow("an IMG inside a P")
        << "#image" << QList<bool> {false, false, false, false, false} << "inside a paragraph";
    // A paragraph may have the block beside it but not inside it, and since it is no component it
    // cannot be deleted; hence only Before and After, plus the note.
    QTest::newRow("a P") << "#plain" << QList<bool> {false, false, true, true, false}
                         << "holds only text";
}

void TestHtmlInserterEdit::insertButtons()
{
    QFETCH(QString, selector);
    QFETCH(QList<bool>, enabled);
    QFETCH(QString, note);
    TemporaryFolder folder;
    runWizard(
        writePage(folder),
        [&](WizardDriver& driver) {
            QVERIFY(driver.select(itemOf(driver, selector)));
            QCOMPARE(driver.buttonStates(), enabled);
            const auto* noteLine = driver.wizard().findChild<QLabel*>(QStringLiteral("labelNote"));
            // The note line shows only for rows that name a reason. For the other rows contains()
            // with an empty string is always true, so visibility is all those rows check.
            QCOMPARE(noteLine->isVisible(), !note.isEmpty());
            QVERIFY2(noteLine->text().contains(note), qPrintable(noteLine->text()));

            // With a placeholder in the page no insert button is available.
            QVERIFY(driver.selectId(QStringLiteral("tail")));
            driver.click(QStringLiteral("toolButton_InsertAfter"));
            QVERIFY(driver.select(itemOf(driver, selector)));
            // Delete keeps the row's own state, while all four insert buttons turn off.
            QList<bool> withPlaceholder {false, false, false, false, enabled.last()};
            QCOMPARE(driver.buttonStates(), withPlaceholder);
        },
        Ending::Cancel);
}

// offsetRole names the target's role whose offset the placeholder must copy as its StartRole.
// After a paragraph that is its EndRole, and before it its StartRole. For a DIV or cell it is the
// end of the opening tag (OpenEndRole) or the start of the closing tag (CloseStartRole).
void TestHtmlInserterEdit::placeholderPlacement_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("offsetRole");
    QTest::addColumn<int>("placement"); // -1 before, 1 after, 2 first child, 3 last child
    QTest::newRow("After a paragraph") << "toolButton_InsertAfter"
                                       << "plain" << int(Role::EndRole) << 1;
    QTest::newRow("Before a paragraph") << "toolButton_Insert"
                                        << "plain" << int(Role::StartRole) << -1;
    QTest::newRow("To Beginning of a DIV") << "toolButton_Prepend"
                                           << "blocks" << int(Role::OpenEndRole) << 2;
    QTest::newRow("To End of a DIV") << "toolButton_Append"
                                     << "blocks" << int(Role::CloseStartRole) << 3;
    QTest::newRow("To End of a cell") << "toolButton_Append"
                                      << "cell" << int(Role::CloseStartRole) << 3;
}

void TestHtmlInserterEdit::placeholderPlacement()
{
    QFETCH(QString, button);
    QFETCH(QString, target);
    QFETCH(int, offsetRole);
    QFETCH(int, placement);
    TemporaryFolder folder;
    runWizard(
        writePage(folder),
        [&](WizardDriver& driver) {
            QTreeWidgetItem* item = driver.itemWithId(target);
            QVERIFY(driver.select(item));
            const int itemCount = driver.items().size();
            driver.click(button);
            QCOMPARE(driver.items().size(), itemCount + 1);

            // Placements -1 and 1 make the placeholder a sibling, so its parent is the target's
            // parent; 2 and 3 make it a child of the target.
            QTreeWidgetItem* parent = placement < 2 ? item->parent() : item;
            // Inserting before pushes the target down one, so the placeholder sits just above the
            // target's new index. For example, a target at 3 moves to 4 and the placeholder takes
            // 3. After the target the placeholder is at 4, as first child at 0, and as last child
            // at the final index.
            const int index = placement == -1 ? parent->indexOfChild(item) - 1
                : placement == 1              ? parent->indexOfChild(item) + 1
                : placement == 2              ? 0
                                              : parent->childCount() - 1;
            QTreeWidgetItem* placeholder = parent->child(index);
            QVERIFY(placeholder);
            QCOMPARE(placeholder->text(0), QStringLiteral("TovaLumen"));
            QCOMPARE(placeholder->data(0, Role::ComponentRole).toInt(), 1);
            // ComponentRole 1 marks the item as a block, and its StartRole must equal the target
            // offset chosen by the row.
            QCOMPARE(placeholder->data(0, Role::StartRole), item->data(0, offsetRole));

            // The preview shows the mock-up with the next free number at the
            // same place: the page already holds blocks 0, 1 and 2.
            const QString mockup = WizardDriver::selectorOf(placeholder);
            QVERIFY(driver.exists(mockup));
            QCOMPARE(driver.text(mockup), QStringLiteral("TovaLumen [3]"));
            const QString neighbour = placement == -1 ? QStringLiteral("previousElementSibling")
                : placement == 1                      ? QStringLiteral("nextElementSibling")
                : placement == 2                      ? QStringLiteral("firstElementChild")
                                                      : QStringLiteral("lastElementChild");
            // In the preview's DOM, the target's neighbour of the row's kind must be the mock-up
            // element itself.
            QVERIFY(driver
                        .evaluate(QStringLiteral("%1.%2 === %3")
                                      .arg(WizardDriver::element(WizardDriver::selectorOf(item)),
                                           neighbour, WizardDriver::element(mockup)))
                        .toBool());
            // Once the placeholder is in place, none of the four insert buttons is available.
            QCOMPARE(driver.buttonStates().mid(0, 4), (QList<bool> {false, false, false, false}));
        },
        Ending::Cancel);
}

void TestHtmlInserterEdit::deletingThePlaceholder()
{
    TemporaryFolder folder;
    runWizard(
        writePage(folder),
        [&](WizardDriver& driver) {
            const int itemCount = driver.items().size();
            QVERIFY(driver.selectId(QStringLiteral("plain")));
            driver.click(QStringLiteral("toolButton_InsertAfter"));
            // driver.items() is in tree order, so the placeholder is the item right after the
            // paragraph it follows.
            QTreeWidgetItem* placeholder =
                driver.items().at(driver.items().indexOf(driver.itemWithId("plain")) + 1);
            const QString mockup = WizardDriver::selectorOf(placeholder);
            QVERIFY(driver.exists(mockup));
            QVERIFY(driver.select(placeholder));
            QCOMPARE(driver.buttonStates().last(), true);
            driver.click(QStringLiteral("toolButton_Delete"));
            QCOMPARE(driver.items().size(), itemCount);
            QVERIFY(!driver.exists(mockup));
            // Deleting the placeholder is not recorded as a deletion, since the placeholder was
            // never in the saved page.
            QVERIFY(HtmlInserterTest::deletedNumbers(driver.wizard()).isEmpty());
            // Inserting is possible again, with the same number.
            QVERIFY(driver.selectId(QStringLiteral("tail")));
            // The element with id tail allows only Before and After, because only a block can be
            // deleted.
            QCOMPARE(driver.buttonStates(), (QList<bool> {false, false, true, true, false}));
            driver.click(QStringLiteral("toolButton_Insert"));
            // The selector kept from the deleted placeholder finds the new mock-up, and the
            // mock-up shows 3 again.
            QCOMPARE(driver.text(mockup), QStringLiteral("TovaLumen [3]"));
        },
        Ending::Cancel);
}

void TestHtmlInserterEdit::deletedComponentsOrder_data()
{
    // Blocks 0, 1 and 2 have no id; the gallery's id gives it the number 4.
    QTest::addColumn<QList<int>>("deleteOrder");
    QTest::addColumn<QList<int>>("saveOrder");
    // Whatever order the user deletes in, the id-less blocks are expected to be saved highest
    // number first, with the gallery, number 4, after all of them.
    QTest::newRow("lowest first") << QList<int> {0, 1, 2} << QList<int> {2, 1, 0};
    QTest::newRow("mixed") << QList<int> {1, 0, 2} << QList<int> {2, 1, 0};
    QTest::newRow("with an id first") << QList<int> {4, 0, 2} << QList<int> {2, 0, 4};
    QTest::newRow("with an id between") << QList<int> {1, 4, 2, 0} << QList<int> {2, 1, 0, 4};
}

void TestHtmlInserterEdit::deletedComponentsOrder()
{
    QFETCH(QList<int>, deleteOrder);
    QFETCH(QList<int>, saveOrder);
    TemporaryFolder folder;
    runWizard(
        writePage(folder),
        [&](WizardDriver& driver) {
            for (const int number : deleteOrder) {
                const QString selector =
                    number == 4 ? QStringLiteral("#tlgallery4") : blockSelector(number);
                QTreeWidgetItem* item = itemOf(driver, selector);
                QVERIFY2(item, qPrintable(selector));
                QVERIFY(driver.select(item));
                driver.click(QStringLiteral("toolButton_Delete"));
                // The item leaves the tree and its element leaves the preview at once, before any
                // save.
                QVERIFY(!driver.items().contains(item));
                QVERIFY(!driver.exists(selector));
            }
            // deletedNumbers gives the numbers in the order saving will use them.
            QCOMPARE(HtmlInserterTest::deletedNumbers(driver.wizard()), saveOrder);
        },
        Ending::Cancel);
}

void TestHtmlInserterEdit::undoShowsThePageAsLoaded()
{
    TemporaryFolder folder;
    runWizard(
        writePage(folder),
        [&](WizardDriver& driver) {
            // The outerHTML of the whole preview document, read once after loading, again after
            // the edits and again after undo.
            const QString document = QStringLiteral("document.documentElement.outerHTML");
            const QString html = driver.evaluate(document).toString();
            // The loaded preview already carries qqqid attributes, so undo must bring those back
            // as well as the page's own markup.
            QVERIFY(html.contains(QStringLiteral("qqqid")));
            const QStringList outline = treeOutline(driver);
            QVERIFY(driver.select(itemOf(driver, blockSelector(1))));
            driver.click(QStringLiteral("toolButton_Delete"));
            QVERIFY(driver.selectId(QStringLiteral("plain")));
            driver.click(QStringLiteral("toolButton_InsertAfter"));
            // Waits for the preview to take in the insertion, so the comparison below sees both
            // edits.
            QVERIFY(driver.settle());
            QVERIFY(driver.evaluate(document).toString() != html);

            // A single undo is expected to take back both the deletion and the insertion.
            QVERIFY(driver.undo());
            QCOMPARE(driver.evaluate(document).toString(), html);
            // The outline holds every item's text and all its role values, so offsets shifted by
            // the edits must be back as loaded.
            QCOMPARE(treeOutline(driver), outline);
            QVERIFY(HtmlInserterTest::deletedNumbers(driver.wizard()).isEmpty());
            // The highest TovaLumen number is back to 2, that of the blocks 0, 1 and 2 in the
            // loaded page.
            QCOMPARE(HtmlInserterTest::maxId(driver.wizard(), QStringLiteral("TovaLumen")), 2);
            // The placeholder is gone, so inserting is possible again.
            QVERIFY(driver.selectId(QStringLiteral("plain")));
            QCOMPARE(driver.buttonStates(), (QList<bool> {false, false, true, true, false}));
        },
        Ending::Cancel);
}

WIZARD_TEST_MAIN(TestHtmlInserterEdit)
#include "tst_htmlinserter_edit.moc"
