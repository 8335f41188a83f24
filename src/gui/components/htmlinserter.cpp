// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/htmlinserter.h"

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
#include <QWebEngineView>

namespace {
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

HtmlInserter::HtmlInserter(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::HtmlInserter)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::Window);

    preview = new PreviewBridge(ui->webView, this);
    connect(preview, &PreviewBridge::loaded, this, &HtmlInserter::loadFinished);
    // The view's own widget gets the mouse; the view itself only its frame.
    connect(preview->page(), &QWebEnginePage::loadStarted, this, &HtmlInserter::watchPreviewInput);
    ui->webView->installEventFilter(this);
    ui->labelColor->installEventFilter(this);
    setLabelColor();
    connect(this, &QDialog::rejected, this, &HtmlInserter::onClose);
}

HtmlInserter::~HtmlInserter()
{
    // The preview's page goes while its view is still there.
    delete preview;
    delete ui;
}

int HtmlInserter::pageInsertRun(QString componentName, const QString& headHtml,
                                const QString& blockHtml, const QString& pagePath, int* result,
                                const PreviewBridge::Look& look)
{
    if (pagePreInsert(componentName, pagePath, result, look) == -1)
        return -1;
    return savePage(blockHtml, headHtml);
}

int HtmlInserter::pagePreInsert(QString componentName, const QString& pagePath, int* result,
                                const PreviewBridge::Look& look)
{
    this->result = result;
    this->pagePath = pagePath;
    this->componentName = componentName;
    closed = false;
    preview->setLook(look);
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
    preview->load(pagePath, page.previewText());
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
    if (!loading || closed)
        return;
    watchPreviewInput();
    preview->readElements(PageEdit::tagPlaceAttribute(), page.lookedUpAttributes(),
                          [this](const PreviewBridge::Document& document) {
                              if (!loading)
                                  return;
                              OpenDocument(document);
                              loading = false;
                              if (closed)
                                  return;
                              setBusy(false);
                              if (ui->treeWidget->topLevelItemCount() == 0 && page.isRead())
                                  showFrameset(document);
                          });
}

void HtmlInserter::watchPreviewInput()
{
    QWidget* input = ui->webView->focusProxy();
    if (!input || input == previewInput)
        return;
    input->installEventFilter(this);
    previewInput = input;
}

void HtmlInserter::OpenDocument(const PreviewBridge::Document& document)
{
    ui->treeWidget->clear();
    if (!page.isRead()) {
        QMessageBox::warning(this, tr("Page not opened"), tr("Can't open file %1.").arg(pagePath));
        return;
    }
    if (document.elements.isEmpty())
        return;
    buildClock.start();
    // The preview numbered its elements in document order; the model numbers
    // them in the order they are opened, which is the same.
    const QStringList names = page.lookedUpAttributes();
    QVector<int> open;
    QVector<PreviewBridge::Replacement> mockups;
    const auto close = [&] {
        const QVector<PageEdit::Mockup> made = page.closeElement(open.takeLast());
        for (const PageEdit::Mockup& mockup : made)
            mockups.append({mockup.element, mockup.html});
    };
    for (int i = 0; i < document.elements.size(); ++i) {
        const PreviewBridge::Element& element = document.elements.at(i);
        while (!open.isEmpty() && open.last() != element.parent)
            close();
        const int number = page.openElement(
            element.parent, element.tag, element.tagPlace, [&](const QString& name) {
                const int index = names.indexOf(name);
                return index >= 0 ? element.attributes.value(index) : QString();
            });
        Q_ASSERT(number == i);
        open.append(number);
        if (i % 256 == 0 && buildClock.elapsed() > 50) {
            // Keeps the window alive on a large page; Cancel ends the build.
            QCoreApplication::processEvents();
            buildClock.restart();
            if (closed)
                return;
        }
    }
    while (!open.isEmpty())
        close();
    const int root = page.root();
    const QVector<int> joined = page.finishTree(root);
    preview->applyEdits(mockups, joined);
    ui->treeWidget->addTopLevelItem(makeItems(root));
}

void HtmlInserter::showFrameset(const PreviewBridge::Document& document)
{
    if (!document.frameset)
        return;
    const QString message =
        tr("This page is a frameset: it only divides the window among other pages (%1). "
           "Open the page of the frame where the video should go.")
            .arg(document.frames.join(QStringLiteral(", ")));
    showNote(message);
    QMessageBox::warning(this, tr("Frameset page"), message);
}

QTreeWidgetItem* HtmlInserter::makeItems(int element) const
{
    auto* item = new ElementItem(page, element, componentName);
    for (const int child : page.element(element).children)
        item->addChild(makeItems(child));
    return item;
}

QTreeWidgetItem* HtmlInserter::findItem(int element) const
{
    QTreeWidgetItemIterator it(ui->treeWidget);
    for (; *it; ++it) {
        if (role(*it, ElementIdRole) == element)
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
        else if (watched == previewInput)
            selectElementAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    } else if (event->type() == QEvent::ChildAdded && watched == ui->webView) {
        watchPreviewInput();
    }
    return QDialog::eventFilter(watched, event);
}

void HtmlInserter::selectElementAt(const QPoint& point)
{
    if (loading)
        return;
    preview->elementAt(point, [this](int element) {
        // An element the tree does not show (inside one shown whole, or
        // joined to a component) leaves the selection as it is.
        if (element < 0 || loading)
            return;
        if (QTreeWidgetItem* item = findItem(element))
            ui->treeWidget->setCurrentItem(item);
    });
}

void HtmlInserter::on_treeWidget_currentItemChanged(QTreeWidgetItem* current,
                                                    QTreeWidgetItem* previous)
{
    Q_UNUSED(previous)
    ui->treeWidget->resizeColumnToContents(0);
    if (selectedElement >= 0)
        preview->unhighlight();
    selectedElement = -1;
    if (!current) {
        setDeleteEnabled(false);
        explain({});
        return;
    }
    // Every element of the tree is shown in the preview: the tree drops the
    // ones the preview no longer shows.
    const int element = role(current, ElementIdRole);
    const PageEdit::Availability available = page.availability(element);
    setDeleteEnabled(available.deletable);
    // Selected in the tree (or by the keyboard) the element is scrolled into
    // view; a click in the preview has it in view already.
    const bool clicked = QApplication::mouseButtons() != Qt::NoButton && previewInput &&
        static_cast<QWidget*>(previewInput)->underMouse();
    preview->highlight(element, selectionColor, !clicked);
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

void HtmlInserter::changeColor()
{
    const QColor chosen = QColorDialog::getColor(selectionColor, this);
    if (!chosen.isValid() || chosen == selectionColor)
        return;
    selectionColor = chosen;
    setLabelColor();
    // The element's own style is restored first, so that taking the new
    // highlight off still gives the element back as it was.
    if (selectedElement >= 0)
        preview->highlight(selectedElement, chosen, false);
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

void HtmlInserter::on_toolButton_Insert_clicked()
{
    insertPlaceholder(PageEdit::Before);
}

void HtmlInserter::on_toolButton_InsertAfter_clicked()
{
    insertPlaceholder(PageEdit::After);
}

void HtmlInserter::on_toolButton_Prepend_clicked()
{
    insertPlaceholder(PageEdit::ToBeginning);
}

void HtmlInserter::on_toolButton_Append_clicked()
{
    insertPlaceholder(PageEdit::ToEnd);
}

// The model takes the placeholder at once, so that the tree and the buttons
// follow the click; the preview shows it a moment later, and when the engine
// refuses it both are taken back.
void HtmlInserter::insertPlaceholder(PageEdit::Command command)
{
    QTreeWidgetItem* current = ui->treeWidget->currentItem();
    if (!current || selectedElement < 0 || page.chosenComponent() < 0)
        return;
    const int element = role(current, ElementIdRole);
    if (!page.availability(element).offered[command])
        return;
    setDisabledButtons(true);
    const QString mockup = page.placeholderMockup();
    if (!page.insert(element, command))
        return;
    const int placeholderId = page.placeholderId();
    auto* placeholder = new ElementItem(page, placeholderId, componentName);
    QTreeWidgetItem* parent = current->parent();
    PreviewBridge::Place place = PreviewBridge::Place::Before;
    switch (command) {
    case PageEdit::Before:
        parent->insertChild(parent->indexOfChild(current), placeholder);
        break;
    case PageEdit::After:
        parent->insertChild(parent->indexOfChild(current) + 1, placeholder);
        place = PreviewBridge::Place::After;
        break;
    case PageEdit::ToBeginning:
        current->insertChild(0, placeholder);
        place = PreviewBridge::Place::FirstChild;
        break;
    case PageEdit::ToEnd:
        current->addChild(placeholder);
        place = PreviewBridge::Place::LastChild;
        break;
    }
    preview->showPlaceholder(element, place, mockup, placeholderId, [this](bool shown) {
        if (shown || !page.hasPlaceholder())
            return;
        delete findPlaceholderItem();
        page.removePlaceholder();
        QMessageBox::warning(this, tr("Video not inserted"), tr("Can't insert element."));
    });
}

void HtmlInserter::on_toolButton_Delete_clicked()
{
    QTreeWidgetItem* current = ui->treeWidget->currentItem();
    if (!current || selectedElement < 0)
        return;
    const int element = role(current, ElementIdRole);
    if (page.hasPlaceholder() && element == page.placeholderId())
        page.removePlaceholder();
    else if (!page.deleteComponent(element))
        return;
    preview->unhighlight();
    preview->removeElement(element);
    selectedElement = -1;
    if (QTreeWidgetItem* parent = current->parent()) {
        parent->removeChild(current);
        delete current;
    }
}

void HtmlInserter::on_toolButton_Undo_clicked()
{
    // The highlight goes with the document being replaced.
    selectedElement = -1;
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
    if (!page.hasPlaceholder())
        return nullptr;
    const int elementId = page.placeholderId();
    QTreeWidgetItemIterator it(ui->treeWidget);
    for (; *it; ++it) {
        if (name.match((*it)->text(0)).hasMatch() && role(*it, ElementIdRole) == elementId)
            return *it;
    }
    return nullptr;
}
