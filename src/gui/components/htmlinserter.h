// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "components/previewbridge.h"
#include "page/pageedit.h"

#include <QColor>
#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

class QTreeWidgetItem;

namespace Ui {
class HtmlInserter;
}

// The page insertion wizard: shows an existing HTML page in a live preview
// beside the tree of its elements, lets the user place a placeholder for a new
// block before, after or inside an element, delete blocks inserted earlier,
// and writes the page back. It is the view of a PageEdit, which holds the
// page's text and tree and decides what may go where; saving edits the text
// of the page file, never a serialisation of the preview, so everything the
// user did not touch stays as it was.
class HtmlInserter : public QDialog
{
    Q_OBJECT
    friend class HtmlInserterTest;

public:
    // Data of the element tree's items, all in column 0. The offsets count
    // characters of the decoded page text.
    enum ItemRole {
        // Component row + 1 of a recognised component; 1 for the placeholder.
        ComponentRole = Qt::UserRole + 1,
        // The number in the element's "qqqid" attribute in the preview.
        ElementIdRole,
        TagRole,
        // Where the opening tag starts; for the placeholder, where the block goes.
        StartRole,
        // Just after the opening tag.
        OpenEndRole,
        // The first tag after the element's children (usually its closing tag).
        CloseStartRole,
        // Just after the element.
        EndRole,
    };

    explicit HtmlInserter(QWidget* parent = nullptr);
    ~HtmlInserter() override;

    // Lets the user place the component's block in the page and saves the
    // page. Returns 0 when the page was saved, -1 when the user cancelled, -2
    // when the page could not be read or written, -3 when the placeholder was
    // lost. *result receives the new block's number (0 for the first block of
    // its kind on the page), or -1 when no block was placed.
    int pageInsertRun(QString componentName, const QString& headHtml, const QString& blockHtml,
                      const QString& pagePath, int* result, const PreviewBridge::Look& look = {});
    // Loads the page and runs the dialog: 0 when the user saved, -1 otherwise.
    // The placeholder shows the block at its size with its poster picture
    // when the look gives them.
    int pagePreInsert(QString componentName, const QString& pagePath, int* result,
                      const PreviewBridge::Look& look = {});
    // Writes the page with the user's edits; returns 0, -2 or -3 as above.
    int savePage(const QString& blockHtml, const QString& headHtml);
    // Once the user saved: the page with the edits, for writing it later
    // (PageEdit::save); null, and the user told, when the placeholder was lost.
    const PageEdit* editedPage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void loadFinished(bool ok);
    void on_treeWidget_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void on_treeWidget_itemSelectionChanged();
    void on_treeWidget_itemExpanded(QTreeWidgetItem* item);
    void changeColor();
    void on_toolButton_Insert_clicked();
    void on_toolButton_InsertAfter_clicked();
    void on_toolButton_Prepend_clicked();
    void on_toolButton_Append_clicked();
    void on_toolButton_Delete_clicked();
    void on_toolButton_Undo_clicked();
    void on_toolButton_Publish_clicked();
    void on_toolButton_Cancel_clicked();
    void onClose();

private:
    // Loading and the element tree.
    void loadPage();
    void showPage();
    void setBusy(bool busy);
    void showNote(const QString& note);
    void OpenDocument(const PreviewBridge::Document& document);
    void showFrameset(const PreviewBridge::Document& document);
    QTreeWidgetItem* makeItems(int element) const;
    QTreeWidgetItem* findItem(int element) const;
    void watchPreviewInput();

    // Selection and highlight.
    void selectElementAt(const QPoint& point);
    void setLabelColor();
    // Says in the help panel why commands the element might expect are off.
    void explain(const PageEdit::Availability& available);
    void setDisabledButtons(bool disabled);
    void setDeleteEnabled(bool enabled);

    // Editing and saving.
    void insertPlaceholder(PageEdit::Command command);
    QTreeWidgetItem* findPlaceholderItem() const;
    bool showPlaceholderItem();
    int fail(const QString& title, const QString& message, int code);

    Ui::HtmlInserter* ui;
    PreviewBridge* preview;
    // The widget that receives the preview's mouse input (it may be replaced
    // when the engine's view is made again).
    QObject* previewInput = nullptr;
    PageEdit page;
    QString pagePath;
    QColor selectionColor = Qt::yellow;
    QString componentName;
    int* result = nullptr;
    // Set while a load that the wizard started is under way.
    bool loading = false;
    // Set when the user closed the dialog (which may happen while loading).
    bool closed = false;
    // The time since the window was last kept alive while the tree is built.
    QElapsedTimer buildClock;
    // The element highlighted in the preview; -1 when none.
    int selectedElement = -1;
};
