// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "wizarddriver.h"

#include "components/previewbridge.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <memory>

namespace {
// Helpers that let the tests drive a live HtmlInserter wizard. WizardDriver finds the wizard's
// widgets by object name and runs scripts in the preview page, blocking until each script answers.
// It links DOM elements to tree items through the element's qqqid attribute, which must equal the
// item's ElementIdRole data. runWizard queues the test's actions to run once the wizard's own loop
// is going, then closes the wizard with Save or Cancel. While it runs, a MessageCatcher dismisses
// and records any message box. HtmlInserterTest reads the wizard's inner state for checks.
const int LOAD_TIMEOUT = 180000;
const int ANSWER_TIMEOUT = 90000;

// Builds a JavaScript string literal with full escaping by encoding a one-element JSON array. For
// example, a"b gives ["a\"b"], and trimming the brackets leaves "a\"b".
QString quoted(const QString& text)
{
    const QString list =
        QString::fromUtf8(QJsonDocument(QJsonArray {text}).toJson(QJsonDocument::Compact));
    return list.mid(1, list.size() - 2);
}
} // namespace

// Turns each deleted component index into its element's number, keeping the order of
// deletedComponents.
QList<int> HtmlInserterTest::deletedNumbers(const HtmlInserter& wizard)
{
    QList<int> numbers;
    const QVector<int> deleted = wizard.page.deletedComponents();
    for (const int element : deleted)
        numbers << wizard.page.element(element).number;
    return numbers;
}

int HtmlInserterTest::maxId(const HtmlInserter& wizard, const QString& componentName)
{
    for (const typeComponent& component : wizard.page.components()) {
        if (component.name == componentName)
            return component.maxId;
    }
    // -2 is returned when no component has that name.
    return -2;
}

QString HtmlInserterTest::charset(const HtmlInserter& wizard)
{
    return wizard.page.charset();
}

PreviewBridge* HtmlInserterTest::bridge(const HtmlInserter& wizard)
{
    return wizard.preview;
}

WizardDriver::WizardDriver(HtmlInserter& wizard)
    : m_wizard(wizard)
{ }

QTreeWidget* WizardDriver::tree() const
{
    return m_wizard.findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
}

QWebEngineView* WizardDriver::view() const
{
    return m_wizard.findChild<QWebEngineView*>(QStringLiteral("webView"));
}

QWebEnginePage* WizardDriver::page() const
{
    return view()->page();
}

QWidget* WizardDriver::input() const
{
    return view()->focusProxy();
}

QToolButton* WizardDriver::button(const QString& name) const
{
    return m_wizard.findChild<QToolButton*>(name);
}

// An enabled Publish button is taken to mean the page is loaded. settle then waits for the bridge
// to go idle. Each wait has its own timeout, and a failure in either gives false.
bool WizardDriver::waitForPage() const
{
    return QTest::qWaitFor(
               [this] { return button(QStringLiteral("toolButton_Publish"))->isEnabled(); },
               LOAD_TIMEOUT) &&
        settle();
}

bool WizardDriver::settle() const
{
    const PreviewBridge* bridge = HtmlInserterTest::bridge(m_wizard);
    return QTest::qWaitFor([bridge] { return !bridge->busy(); }, ANSWER_TIMEOUT);
}

bool WizardDriver::undo() const
{
    click(QStringLiteral("toolButton_Undo"));
    // Undo shows the wizard busy at once, so Save comes back only with the
    // page loaded again.
    return !button(QStringLiteral("toolButton_Publish"))->isEnabled() && waitForPage();
}

QVariant WizardDriver::evaluate(const QString& script) const
{
    return evaluateOn(page(), script);
}

// runJavaScript answers asynchronously. The answer lives in a shared_ptr, so a callback that
// arrives after the timeout still writes into a living object. On timeout this warns and returns
// an invalid QVariant. ApplicationWorld keeps these scripts apart from the page's own scripts.
QVariant evaluateOn(QWebEnginePage* page, const QString& script)
{
    struct Answer
    {
        bool done = false;
        QVariant value;
    };
    const auto answer = std::make_shared<Answer>();
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                        [answer](const QVariant& value) {
                            answer->value = value;
                            answer->done = true;
                        });
    if (!QTest::qWaitFor([answer] { return answer->done; }, ANSWER_TIMEOUT))
        qWarning("the preview did not answer: %s", qPrintable(script));
    return answer->value;
}

QString WizardDriver::element(const QString& selector)
{
    return QStringLiteral("document.querySelector(%1)").arg(quoted(selector));
}

// Matches the qqqid attribute that the preview puts on each element against the id stored on the
// tree item.
QString WizardDriver::selectorOf(const QTreeWidgetItem* item)
{
    return QStringLiteral("[qqqid=\"%1\"]")
        .arg(item->data(0, HtmlInserter::ElementIdRole).toString());
}

bool WizardDriver::exists(const QString& selector) const
{
    return evaluate(element(selector) + QStringLiteral(" !== null")).toBool();
}

QString WizardDriver::attribute(const QString& selector, const QString& name) const
{
    // Gives a null QString when either the element or the attribute is missing. This keeps it
    // distinct from an attribute that is present but empty.
    const QVariant value = evaluate(QStringLiteral("(function(e){return e ? e.getAttribute(%1) : "
                                                   "null;})(%2)")
                                        .arg(quoted(name), element(selector)));
    return value.isNull() ? QString() : value.toString();
}

QString WizardDriver::text(const QString& selector) const
{
    return evaluate(QStringLiteral("(function(e){return e ? e.innerText.trim() : '';})(%1)")
                        .arg(element(selector)))
        .toString();
}

QRect WizardDriver::rectInView(const QString& selector) const
{
    // Scrolls the element into view and then 20 px back up, so the box is in viewport coordinates,
    // ready for mouse events. A missing element yields null, which becomes an empty list and so an
    // empty QRect.
    const QVariantList box =
        evaluate(QStringLiteral("(function(e){if(!e)return null;e.scrollIntoView();"
                                "window.scrollBy(0,-20);var b=e.getBoundingClientRect();"
                                "return [b.left,b.top,b.width,b.height];})(%1)")
                     .arg(element(selector)))
            .toList();
    if (box.size() != 4)
        return QRect();
    return QRectF(box.at(0).toDouble(), box.at(1).toDouble(), box.at(2).toDouble(),
                  box.at(3).toDouble())
        .toRect();
}

QList<QTreeWidgetItem*> WizardDriver::items() const
{
    QList<QTreeWidgetItem*> all;
    for (QTreeWidgetItemIterator it(tree()); *it; ++it)
        all << *it;
    return all;
}

QTreeWidgetItem* WizardDriver::itemOf(const QString& selector) const
{
    // Without a qqqid there is nothing to match, so the result is nullptr. Otherwise every tree
    // item is searched in turn.
    const QString elementId = attribute(selector, QStringLiteral("qqqid"));
    if (elementId.isEmpty())
        return nullptr;
    const QList<QTreeWidgetItem*> all = items();
    for (QTreeWidgetItem* item : all) {
        if (item->data(0, HtmlInserter::ElementIdRole).toString() == elementId)
            return item;
    }
    return nullptr;
}

QTreeWidgetItem* WizardDriver::itemWithId(const QString& id) const
{
    return itemOf(QStringLiteral("[id=%1]").arg(quoted(id)));
}

bool WizardDriver::select(QTreeWidgetItem* item) const
{
    if (!item)
        return false;
    // Setting the current item can be refused, so the result reports whether the selection
    // actually took.
    tree()->setCurrentItem(item);
    return tree()->currentItem() == item;
}

bool WizardDriver::selectId(const QString& id) const
{
    return select(itemWithId(id));
}

QList<bool> WizardDriver::buttonStates() const
{
    QList<bool> states;
    // The five states always come in this fixed order.
    for (const char* name : {"toolButton_Prepend", "toolButton_Append", "toolButton_Insert",
                             "toolButton_InsertAfter", "toolButton_Delete"})
        states << button(QString::fromLatin1(name))->isEnabled();
    return states;
}

void WizardDriver::click(const QString& buttonName) const
{
    button(buttonName)->click();
}

void WizardDriver::press(const QString& selector) const
{
    const QRect box = rectInView(selector);
    // Mouse events go to the view's focus proxy, the widget that takes the web view's input.
    QTest::mousePress(input(), Qt::LeftButton, {}, box.center());
    QTest::mouseRelease(input(), Qt::LeftButton, {}, box.center());
}

// The timer polls every 20 ms. It needs no event filter because it runs inside the modal box's own
// loop.
MessageCatcher::MessageCatcher()
    : m_timer(new QTimer)
{
    QObject::connect(m_timer, &QTimer::timeout, [this] { check(); });
    m_timer->start(20);
}

MessageCatcher::~MessageCatcher()
{
    delete m_timer;
}

void MessageCatcher::check()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    m_messages << box->windowTitle() + QStringLiteral(": ") + box->text();
    // Closing the box lets its exec return, so the code that opened it goes on and the run is not
    // blocked.
    box->done(QMessageBox::Ok);
}

WizardRun runWizard(const QString& pagePath, const std::function<void(WizardDriver&)>& actions,
                    Ending ending, const QString& blockHtml, const QString& headHtml,
                    int initialResult, const PreviewBridge::Look& look)
{
    WizardRun run;
    HtmlInserter wizard;
    MessageCatcher catcher;
    int result = initialResult;
    // A zero-delay timer fires only once an event loop runs, here inside pageInsertRun. That way
    // the actions see the wizard already shown. Captures by reference hold because pageInsertRun
    // returns only after the wizard closes.
    QTimer::singleShot(0, &wizard, [&] {
        WizardDriver driver(wizard);
        if (driver.waitForPage())
            actions(driver);
        else
            QTest::qFail("the page was not loaded", __FILE__, __LINE__);
        // The actions may already have closed the wizard. In that case the ending button is not
        // clicked.
        if (wizard.isVisible())
            driver.click(ending == Ending::Save ? QStringLiteral("toolButton_Publish")
                                                : QStringLiteral("toolButton_Cancel"));
    });
    run.returned = wizard.pageInsertRun(QStringLiteral("TovaLumen"), headHtml, blockHtml, pagePath,
                                        &result, look);
    run.result = result;
    run.messages = catcher.messages();
    return run;
}

QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(TOVALUMEN_TEST_DATA_DIR "/") + name);
    // A missing data file aborts the whole test run instead of failing a single test.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test data file %s", qPrintable(file.fileName()));
    return file.readAll();
}
