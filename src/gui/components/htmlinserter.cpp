// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/htmlinserter.h"

#include "components/disaccessnetworkmanager.h"
#include "components/previewpage.h"
#include "ui_htmlinserter.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>
#include <QWebElementCollection>
#include <QWebFrame>
#include <QWebHitTestResult>
#include <QWebSettings>

#include <limits>

namespace {
const QString QQQID = QStringLiteral("qqqid");

// Shows the wait cursor until it is ended or goes out of scope.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { end(); }
    void end()
    {
        if (m_active)
            QApplication::restoreOverrideCursor();
        m_active = false;
    }

private:
    bool m_active = true;
};

int role(const QTreeWidgetItem* item, int role)
{
    return item->data(0, role).toInt();
}

QString elementSelector(const QString& elementId)
{
    return QStringLiteral("*[qqqid=\"%1\"]").arg(elementId);
}

// An item of the element tree shows an element of the page model: its data
// are read from the model, so that they always agree with it.
class ElementItem : public QTreeWidgetItem
{
public:
    ElementItem(const PageEdit& page, int element, const QString& placeholderName)
        : m_page(page)
        , m_element(element)
        , m_placeholderName(placeholderName)
    { }

    QVariant data(int column, int role) const override
    {
        if (column != 0 || !m_page.isElement(m_element))
            return QTreeWidgetItem::data(column, role);
        const PageEdit::Element& element = m_page.element(m_element);
        const auto place = [](int offset) { return offset >= 0 ? QVariant(offset) : QVariant(); };
        switch (role) {
        case Qt::DisplayRole:
            if (element.placeholder)
                return m_placeholderName;
            return element.component >= 0 ? m_page.components().at(element.component).name
                                          : element.tag;
        case HtmlInserter::ComponentRole:
            if (element.placeholder)
                return 1;
            return element.component >= 0 ? QVariant(element.component + 1) : QVariant();
        case HtmlInserter::ElementIdRole:
            return m_element;
        case HtmlInserter::TagRole:
            return element.tag;
        case HtmlInserter::StartRole:
            return place(element.start);
        case HtmlInserter::OpenEndRole:
            return place(element.openEnd);
        case HtmlInserter::CloseStartRole:
            return place(element.closeStart);
        case HtmlInserter::EndRole:
            return place(element.end);
        default:
            return QTreeWidgetItem::data(column, role);
        }
    }

private:
    const PageEdit& m_page;
    const int m_element;
    const QString m_placeholderName;
};
} // namespace

// What differs between the four insert commands: how the mock-up goes into the
// preview, the script that tries again when the engine refuses the markup, and
// the command the page model records.
struct HtmlInserter::InsertMode
{
    void (QWebElement::*insert)(const QString&);
    const char* fallbackScript;
    PageEdit::Command command;
};

HtmlInserter::HtmlInserter(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::HtmlInserter)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::Window);

    preview = new PreviewPage(ui->webView);
    ui->webView->setPage(preview);
    preview->loadDocument(QUrl(QStringLiteral("about:blank")));
    preview->action(QWebPage::OpenLink)->setEnabled(false);
    QWebSettings* settings = preview->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::SpatialNavigationEnabled, false);
    settings->setAttribute(QWebSettings::LinksIncludedInFocusChain, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);

    ui->webView->installEventFilter(this);
    ui->labelColor->installEventFilter(this);
    setLabelColor();
    connect(this, &QDialog::rejected, this, &HtmlInserter::onClose);
    connect(preview->mainFrame(), &QWebFrame::loadFinished, this, &HtmlInserter::loadFinished);
}

HtmlInserter::~HtmlInserter()
{
    delete ui;
}

int HtmlInserter::pageInsertRun(QString componentName, const QString& headHtml,
                                const QString& blockHtml, const QString& pagePath, int* result)
{
    if (pagePreInsert(componentName, pagePath, result) == -1)
        return -1;
    return savePage(blockHtml, headHtml);
}

int HtmlInserter::pagePreInsert(QString componentName, const QString& pagePath, int* result)
{
    this->result = result;
    this->pagePath = pagePath;
    this->componentName = componentName;
    closed = false;
    preview->setNetworkAccessManager(new DisAccessNetworkManager(ui->webView));
    loadPage();
    return exec() == QDialog::Accepted ? 0 : -1;
}

// ---------------------------------------------------------------------------
// Loading and the element tree

void HtmlInserter::loadPage()
{
    loading = true;
    setBusy(true);
    // Read and shown from the event loop, once the window is up and can show
    // that it is busy (and be closed).
    QTimer::singleShot(0, this, &HtmlInserter::showPage);
}

void HtmlInserter::showPage()
{
    if (closed)
        return;
    page.load(pagePath);
    page.chooseComponent(componentName);
    // The preview shows the page with the place of its own tag on every
    // element, so that the tree needs no search to find an element in the
    // text, and elements the browser made up on its own are known as such.
    preview->loadHtml(page.previewText(),
                      QUrl::fromLocalFile(QFileInfo(pagePath).absoluteFilePath()));
}

void HtmlInserter::setBusy(bool busy)
{
    ui->progressLoading->setVisible(busy);
    ui->toolButton_Undo->setEnabled(!busy);
    ui->toolButton_Publish->setEnabled(!busy);
    showNote(busy ? tr("Loading the page...") : QString());
}

void HtmlInserter::showNote(const QString& note)
{
    ui->labelNote->setText(note);
    ui->labelNote->setVisible(!note.isEmpty());
}

void HtmlInserter::loadFinished(bool ok)
{
    // Whether the page loaded completely does not matter: the tree is built
    // from whatever the preview shows, with the offsets from the file.
    Q_UNUSED(ok)
    if (!loading)
        return;
    preview->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    OpenDocument();
    loading = false;
    if (closed)
        return;
    setBusy(false);
    if (ui->treeWidget->topLevelItemCount() == 0 && page.isRead())
        showFrameset();
}

void HtmlInserter::OpenDocument()
{
    ui->treeWidget->clear();
    QWebElement body = preview->mainFrame()->findFirstElement(QStringLiteral("BODY"));
    if (!page.isRead()) {
        QMessageBox::warning(this, tr("Page not opened"), tr("Can't open file %1.").arg(pagePath));
        return;
    }
    if (body.isNull())
        return;
    buildClock.start();
    elementsRead = 0;
    const int root = AddDomNode(body, -1);
    if (closed)
        return;
    const QVector<int> joined = page.finishTree(root);
    for (const int element : joined)
        elementWithId(element).removeFromDocument();
    ui->treeWidget->addTopLevelItem(makeItems(root));
}

void HtmlInserter::showFrameset()
{
    if (preview->mainFrame()->findFirstElement(QStringLiteral("FRAMESET")).isNull())
        return;
    QStringList frames;
    const QWebElementCollection found =
        preview->mainFrame()->findAllElements(QStringLiteral("frame[src], iframe[src]"));
    for (const QWebElement& frame : found)
        frames << frame.attribute(QStringLiteral("src"));
    const QString message =
        tr("This page is a frameset: it only divides the window among other pages (%1). "
           "Open the page of the frame where the video should go.")
            .arg(frames.join(QStringLiteral(", ")));
    showNote(message);
    QMessageBox::warning(this, tr("Frameset page"), message);
}

int HtmlInserter::AddDomNode(QWebElement& element, int parent)
{
    const int number = page.openElement(
        parent, element.tagName(), element.attribute(PageEdit::tagPlaceAttribute()),
        [&element](const QString& name) { return element.attribute(name); });
    element.setAttribute(QQQID, QString::number(number));
    if (++elementsRead % 256 == 0 && buildClock.elapsed() > 50) {
        // Keeps the window alive on a large page; Cancel ends the build.
        QCoreApplication::processEvents();
        buildClock.restart();
    }
    QHash<int, QWebElement> componentChildren;
    for (QWebElement child = element.firstChild(); !child.isNull() && !closed;
         child = child.nextSibling()) {
        const int childNumber = AddDomNode(child, number);
        if (page.element(childNumber).component >= 0)
            componentChildren.insert(childNumber, child);
    }
    const QVector<PageEdit::Mockup> mockups = page.closeElement(number);
    for (const PageEdit::Mockup& mockup : mockups)
        componentChildren[mockup.element].replace(mockup.html);
    return number;
}

QTreeWidgetItem* HtmlInserter::makeItems(int element) const
{
    auto* item = new ElementItem(page, element, componentName);
    for (const int child : page.element(element).children)
        item->addChild(makeItems(child));
    return item;
}

QWebElement HtmlInserter::elementOf(const QTreeWidgetItem* item) const
{
    return elementWithId(role(item, ElementIdRole));
}

QWebElement HtmlInserter::elementWithId(int elementId) const
{
    return preview->mainFrame()->findFirstElement(elementSelector(QString::number(elementId)));
}

QTreeWidgetItem* HtmlInserter::findItem(const QString& elementId) const
{
    QTreeWidgetItemIterator it(ui->treeWidget);
    for (; *it; ++it) {
        if ((*it)->data(0, ElementIdRole).toString() == elementId)
            return *it;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Selection and highlight

bool HtmlInserter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == ui->labelColor)
            changeColor();
        else if (watched == ui->webView)
            selectElementAt(static_cast<QMouseEvent*>(event)->pos());
    }
    return QDialog::eventFilter(watched, event);
}

QWebElement HtmlInserter::elementAt(const QPoint& point) const
{
    QWebFrame* frame = preview->mainFrame();
    const QWebElement hit = frame->hitTestContent(point).element();
    if (!hit.isNull())
        return hit;
    // A press on text: the smallest element around the point.
    const QPoint scroll = frame->scrollPosition();
    QWebElement smallest;
    qint64 smallestArea = std::numeric_limits<qint64>::max();
    const QWebElementCollection all = frame->findAllElements(QStringLiteral("*"));
    for (const QWebElement& candidate : all) {
        const QRect box = candidate.geometry().translated(-scroll);
        if (point.x() < box.left() || point.x() > box.left() + box.width() ||
            point.y() < box.top() || point.y() > box.top() + box.height())
            continue;
        const qint64 area = qint64(box.width()) * box.height();
        if (area < smallestArea) {
            smallest = candidate;
            smallestArea = area;
        }
    }
    return smallest;
}

void HtmlInserter::selectElementAt(const QPoint& point)
{
    QWebElement element = elementAt(point);
    while (!element.isNull() && element.attribute(QQQID).isEmpty())
        element = element.parent();
    if (element.isNull())
        return;
    if (QTreeWidgetItem* item = findItem(element.attribute(QQQID)))
        ui->treeWidget->setCurrentItem(item);
}

void HtmlInserter::on_treeWidget_currentItemChanged(QTreeWidgetItem* current,
                                                    QTreeWidgetItem* previous)
{
    ui->treeWidget->resizeColumnToContents(0);
    if (previous) {
        const QWebElement element = elementOf(previous);
        if (!element.isNull())
            DeSelectWebElement(element);
    }
    selectedElement = QWebElement();
    if (!current) {
        setDeleteEnabled(false);
        explain({});
        return;
    }
    const QWebElement element = elementOf(current);
    PageEdit::Availability available = page.availability(role(current, ElementIdRole));
    setDeleteEnabled(!element.isNull() && available.deletable);
    if (element.isNull()) {
        if (!page.hasPlaceholder())
            setDisabledButtons(true);
        explain(available);
        return;
    }
    SelectWebElement(element);
    if (!page.hasPlaceholder()) {
        QToolButton* const buttons[PageEdit::COMMAND_COUNT] = {
            ui->toolButton_Prepend, ui->toolButton_Append, ui->toolButton_Insert,
            ui->toolButton_InsertAfter};
        for (int command = 0; command < PageEdit::COMMAND_COUNT; ++command)
            buttons[command]->setEnabled(available.offered[command]);
    }
    explain(available);
    selectedElement = element;
}

void HtmlInserter::on_treeWidget_itemSelectionChanged()
{
    ui->treeWidget->resizeColumnToContents(0);
}

void HtmlInserter::on_treeWidget_itemExpanded(QTreeWidgetItem* item)
{
    Q_UNUSED(item)
    ui->treeWidget->resizeColumnToContents(0);
}

void HtmlInserter::SelectWebElement(QWebElement element)
{
    // The style attribute is kept as it was, so that taking the highlight off
    // restores it exactly, also when the element had none.
    savedStyle.hadStyleAttribute = element.hasAttribute(QStringLiteral("style"));
    savedStyle.style = element.attribute(QStringLiteral("style"));
    const QString color = selectionColor.name();
    element.setStyleProperty(QStringLiteral("outline-style"), QStringLiteral("solid"));
    element.setStyleProperty(QStringLiteral("outline-width"), QStringLiteral("7px"));
    element.setStyleProperty(QStringLiteral("outline-color"), color);
    element.setStyleProperty(QStringLiteral("background-color"), color);
}

void HtmlInserter::DeSelectWebElement(QWebElement element)
{
    // Setting the attribute also resets the engine's inline style, which could
    // otherwise write the attribute back after it was removed.
    element.setAttribute(QStringLiteral("style"), savedStyle.style);
    if (!savedStyle.hadStyleAttribute)
        element.removeAttribute(QStringLiteral("style"));
}

void HtmlInserter::changeColor()
{
    const QColor chosen = QColorDialog::getColor(selectionColor, this);
    if (!chosen.isValid() || chosen == selectionColor)
        return;
    selectionColor = chosen;
    setLabelColor();
    if (!selectedElement.isNull()) {
        selectedElement.setStyleProperty(QStringLiteral("outline-color"), chosen.name());
        selectedElement.setStyleProperty(QStringLiteral("background-color"), chosen.name());
    }
}

void HtmlInserter::setLabelColor()
{
    ui->labelColor->setStyleSheet(QStringLiteral("background: %1;").arg(selectionColor.name()));
}

void HtmlInserter::explain(const PageEdit::Availability& available)
{
    if (loading)
        return;
    QStringList unplaced;
    const QToolButton* const buttons[PageEdit::COMMAND_COUNT] = {
        ui->toolButton_Prepend, ui->toolButton_Append, ui->toolButton_Insert,
        ui->toolButton_InsertAfter};
    for (int command = 0; command < PageEdit::COMMAND_COUNT; ++command) {
        if (available.unplaced[command])
            unplaced << buttons[command]->text();
    }
    if (available.deleteUnplaced)
        unplaced << ui->toolButton_Delete->text();
    QStringList notes;
    if (available.holdsTextOnly)
        notes << tr("A paragraph or a heading holds only text, so the video goes before or "
                    "after it rather than into it.");
    if (available.insideTextOnly)
        notes << tr("This element is inside a paragraph or a heading, which holds only text: "
                    "select the paragraph or the heading to put the video before or after it.");
    if (!unplaced.isEmpty())
        notes << tr("The browser repaired the page's markup around this element, so its place "
                    "in the page file is not known for certain. Not available here: %1. "
                    "Select an element nearby.")
                     .arg(unplaced.join(QStringLiteral(", ")));
    showNote(notes.join(QLatin1Char(' ')));
}

void HtmlInserter::setDisabledButtons(bool disabled)
{
    ui->toolButton_Prepend->setDisabled(disabled);
    ui->toolButton_Append->setDisabled(disabled);
    ui->toolButton_Insert->setDisabled(disabled);
    ui->toolButton_InsertAfter->setDisabled(disabled);
}

void HtmlInserter::setDeleteEnabled(bool enabled)
{
    ui->toolButton_Delete->setEnabled(enabled);
    ui->actionDelete->setEnabled(enabled);
}

// ---------------------------------------------------------------------------
// Editing

// The fallback scripts wrap the mock-up in a div that exists only in the
// preview; saving goes by the offsets and never sees it.
void HtmlInserter::on_toolButton_Insert_clicked()
{
    insertPlaceholder({&QWebElement::prependOutside,
                       "var tmp=document.createElement('div');tmp.innerHTML='%1';"
                       "this.parentNode.insertBefore(tmp,this);",
                       PageEdit::Before});
}

void HtmlInserter::on_toolButton_InsertAfter_clicked()
{
    insertPlaceholder({&QWebElement::appendOutside,
                       "var tmp=document.createElement('div');tmp.innerHTML='%1';"
                       "this.parentNode.insertBefore(tmp,this.nextSibling);",
                       PageEdit::After});
}

void HtmlInserter::on_toolButton_Prepend_clicked()
{
    insertPlaceholder({&QWebElement::prependInside,
                       "var tmp=document.createElement('div');tmp.innerHTML='%1';"
                       "this.insertBefore(tmp,this.firstChild);",
                       PageEdit::ToBeginning});
}

void HtmlInserter::on_toolButton_Append_clicked()
{
    insertPlaceholder({&QWebElement::appendInside,
                       "var tmp=document.createElement('div');tmp.innerHTML='%1';"
                       "this.appendChild(tmp);",
                       PageEdit::ToEnd});
}

void HtmlInserter::insertPlaceholder(const InsertMode& mode)
{
    QTreeWidgetItem* current = ui->treeWidget->currentItem();
    if (!current || selectedElement.isNull() || page.chosenComponent() < 0)
        return;
    const int element = role(current, ElementIdRole);
    if (!page.availability(element).offered[mode.command])
        return;
    setDisabledButtons(true);
    const QString mockup = page.placeholderMockup();
    (selectedElement.*mode.insert)(mockup);
    const QString selector = elementSelector(QString::number(page.placeholderId()));
    insertedElement = preview->mainFrame()->findFirstElement(selector);
    if (insertedElement.isNull()) {
        QString quoted = mockup;
        quoted.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"))
            .replace(QLatin1String("'"), QLatin1String("\\'"))
            .replace(QLatin1String("\""), QLatin1String("\\\""));
        // The script ends in null: its value is not needed, and handing a DOM
        // node back would convert the whole document.
        selectedElement.evaluateJavaScript(QString::fromLatin1(mode.fallbackScript).arg(quoted) +
                                           QStringLiteral("null;"));
        insertedElement = preview->mainFrame()->findFirstElement(selector);
    }
    if (insertedElement.isNull()) {
        QMessageBox::warning(this, tr("Video not inserted"), tr("Can't insert element."));
        return;
    }

    page.insert(element, mode.command);
    auto* placeholder = new ElementItem(page, page.placeholderId(), componentName);
    QTreeWidgetItem* parent = current->parent();
    switch (mode.command) {
    case PageEdit::Before:
        parent->insertChild(parent->indexOfChild(current), placeholder);
        break;
    case PageEdit::After:
        parent->insertChild(parent->indexOfChild(current) + 1, placeholder);
        break;
    case PageEdit::ToBeginning:
        current->insertChild(0, placeholder);
        break;
    case PageEdit::ToEnd:
        current->addChild(placeholder);
        break;
    }
}

void HtmlInserter::on_toolButton_Delete_clicked()
{
    QTreeWidgetItem* current = ui->treeWidget->currentItem();
    if (!current || selectedElement.isNull())
        return;
    const int element = role(current, ElementIdRole);
    if (page.hasPlaceholder() && element == page.placeholderId()) {
        insertedElement.removeFromDocument();
        insertedElement = QWebElement();
        page.removePlaceholder();
    } else if (page.deleteComponent(element)) {
        selectedElement.removeFromDocument();
    } else {
        return;
    }
    selectedElement = QWebElement();
    if (QTreeWidgetItem* parent = current->parent()) {
        parent->removeChild(current);
        delete current;
    }
}

void HtmlInserter::on_toolButton_Undo_clicked()
{
    savedStyle = SavedStyle();
    selectedElement = QWebElement();
    insertedElement = QWebElement();
    // The items refer to the document being replaced.
    ui->treeWidget->clear();
    setDisabledButtons(true);
    setDeleteEnabled(false);
    loadPage();
}

// ---------------------------------------------------------------------------
// Ending the dialog and saving

void HtmlInserter::on_toolButton_Publish_clicked()
{
    if (result)
        *result = page.hasPlaceholder() ? page.newBlockNumber() : -1;
    accept();
}

void HtmlInserter::on_toolButton_Cancel_clicked()
{
    // The button's click closes the dialog (see the form).
}

void HtmlInserter::onClose()
{
    closed = true;
    if (result && !page.hasPlaceholder())
        *result = -1;
}

int HtmlInserter::savePage(const QString& blockHtml, const QString& headHtml)
{
    WaitCursor waitCursor;
    const QString cantOpen = tr("Can't open file %1.").arg(pagePath);
    if (!QFileInfo(pagePath).isReadable()) {
        waitCursor.end();
        return fail(tr("Page not opened"), cantOpen, -2);
    }
    if (!showPlaceholderItem()) {
        waitCursor.end();
        return fail(tr("Video not inserted"), tr("Component was not inserted"), -3);
    }
    const PageEdit::SaveResult saved = page.save(blockHtml, headHtml);
    waitCursor.end();
    if (saved.outcome == PageEdit::SaveOutcome::CannotRead ||
        saved.outcome == PageEdit::SaveOutcome::CannotWrite)
        return fail(tr("Page not opened"), cantOpen, -2);
    if (result)
        *result = saved.blockNumber;
    if (saved.headMissing)
        QMessageBox::warning(this, tr("Page without head"),
                             tr("The page has no head element; the lines meant for it were not "
                                "added."));
    return 0;
}

const PageEdit* HtmlInserter::editedPage()
{
    if (!showPlaceholderItem()) {
        fail(tr("Video not inserted"), tr("Component was not inserted"), -3);
        return nullptr;
    }
    return &page;
}

// The tree shows the placeholder where the page model has it; an item that
// went missing means the two no longer agree.
bool HtmlInserter::showPlaceholderItem()
{
    if (!page.hasPlaceholder())
        return true;
    QTreeWidgetItem* placeholder = findPlaceholderItem();
    if (placeholder)
        ui->treeWidget->setCurrentItem(placeholder);
    return placeholder != nullptr;
}

int HtmlInserter::fail(const QString& title, const QString& message, int code)
{
    QMessageBox::warning(this, title, message);
    return code;
}

QTreeWidgetItem* HtmlInserter::findPlaceholderItem() const
{
    const QRegularExpression name(QRegularExpression::anchoredPattern(componentName),
                                  QRegularExpression::CaseInsensitiveOption);
    const QString elementId = insertedElement.attribute(QQQID);
    QTreeWidgetItemIterator it(ui->treeWidget);
    for (; *it; ++it) {
        if (name.match((*it)->text(0)).hasMatch() &&
            (*it)->data(0, ElementIdRole).toString() == elementId)
            return *it;
    }
    return nullptr;
}
