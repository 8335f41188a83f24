// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "components/htmlinserter.h"
#include "components/previewengine.h"

#include <QApplication>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
class QToolButton;
class QWebEnginePage;
class QWebEngineView;
class PreviewBridge;

// A look at the wizard's private state where no widget shows it.
class HtmlInserterTest
{
public:
    // "int_id" of the deleted components, in the order saving handles them.
    static QList<int> deletedNumbers(const HtmlInserter& wizard);
    static int maxId(const HtmlInserter& wizard, const QString& componentName);
    static QString charset(const HtmlInserter& wizard);
    static PreviewBridge* bridge(const HtmlInserter& wizard);
};

// Drives a running wizard through its own widgets, as a user would, and
// looks at the preview's document through scripts of its own (in the same
// isolated world as the wizard's, the page's scripts being off).
class WizardDriver
{
public:
    explicit WizardDriver(HtmlInserter& wizard);

    HtmlInserter& wizard() const { return m_wizard; }
    QTreeWidget* tree() const;
    QWebEngineView* view() const;
    QWebEnginePage* page() const;
    // The widget that gets the preview's mouse input.
    QWidget* input() const;
    QToolButton* button(const QString& name) const;

    // Waits until the page is shown, its tree built and the preview has
    // done all the wizard asked of it.
    bool waitForPage() const;
    // Waits until the preview has done all the wizard asked of it.
    bool settle() const;
    // Clicks Undo and waits until the page is shown again.
    bool undo() const;

    // The value of a script run on the preview's document (after everything
    // the wizard asked of the preview); an invalid value when it fails.
    QVariant evaluate(const QString& script) const;
    // A script expression for the first element that matches the selector.
    static QString element(const QString& selector);
    // The selector of the element that a tree item shows.
    static QString selectorOf(const QTreeWidgetItem* item);
    bool exists(const QString& selector) const;
    // The attribute's value; a null string when the element or the attribute is missing.
    QString attribute(const QString& selector, const QString& name) const;
    // The element's text as shown, trimmed.
    QString text(const QString& selector) const;
    // Scrolls the element near the top of the view; its box in the view.
    QRect rectInView(const QString& selector) const;

    // The tree item of the first element that matches the selector.
    QTreeWidgetItem* itemOf(const QString& selector) const;
    // The tree item of the element with this id attribute (in the preview).
    QTreeWidgetItem* itemWithId(const QString& id) const;
    // Every item of the tree, in tree order.
    QList<QTreeWidgetItem*> items() const;
    // Makes the item current (as a click on it would) and checks it took.
    bool select(QTreeWidgetItem* item) const;
    bool selectId(const QString& id) const;
    // Enabled states of To Beginning, To End, Before, After and Delete.
    QList<bool> buttonStates() const;
    void click(const QString& buttonName) const;
    // Presses the mouse on the middle of the element in the preview.
    void press(const QString& selector) const;

private:
    HtmlInserter& m_wizard;
};

// Closes every message box that comes up while it lives and keeps its title
// and text ("title: text").
class MessageCatcher
{
public:
    MessageCatcher();
    ~MessageCatcher();
    QStringList messages() const { return m_messages; }

private:
    void check();
    QStringList m_messages;
    class QTimer* m_timer;
};

struct WizardRun
{
    int returned = 0;
    int result = 0;
    QStringList messages;
};

enum class Ending { Save, Cancel };

// Runs pageInsertRun on the page. Once the page is shown, `actions` runs
// inside the dialog; then the dialog is ended with Save or Cancel unless the
// actions ended it. *result starts at `initialResult`.
WizardRun runWizard(const QString& pagePath, const std::function<void(WizardDriver&)>& actions,
                    Ending ending = Ending::Save, const QString& blockHtml = QString(),
                    const QString& headHtml = QString(), int initialResult = 12345,
                    const PreviewBridge::Look& look = {});

// The value of a script run in the isolated world of a page; an invalid
// value when it fails or the page does not answer.
QVariant evaluateOn(QWebEnginePage* page, const QString& script);

// The content of a file in tests/data.
QByteArray fixture(const QString& name);

// QTEST_MAIN with the preview's engine prepared before the application.
#define WIZARD_TEST_MAIN(TestObject)                                                               \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        preparePreviewEngine();                                                                    \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
