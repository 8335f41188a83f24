// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "projectlistitemdelegate.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QTextDocument>

namespace {
// The tick box and the remove mark.
const QSize MarkSize(45, 16);

// Columns 0 and 3 hold the tick box and the remove mark, which get the fixed MarkSize instead of
// the view's icon size.
bool isMarkColumn(int column)
{
    return column == 0 || column == 3;
}
} // namespace

// m_newVideoColumn is the one column drawn in row 0.
ProjectListItemDelegate::ProjectListItemDelegate(int newVideoColumn, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_newVideoColumn(newVideoColumn)
{ }

QSize ProjectListItemDelegate::iconSize() const
{
    // An empty size comes back when the parent is not an item view.
    const auto* view = qobject_cast<const QAbstractItemView*>(parent());
    return view ? view->iconSize() : QSize();
}

void ProjectListItemDelegate::initStyleOption(QStyleOptionViewItem* option,
                                              const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->decorationSize = isMarkColumn(index.column()) ? MarkSize : iconSize();
}

QSize ProjectListItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    // The HTML is laid out in the item's font at the item's width; each side is the larger of text
    // and icon plus 2 pixels, e.g. text 120x18 and icon 64x48 give 122x50.
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    QTextDocument document;
    document.setDefaultFont(item.font);
    document.setHtml(item.text);
    document.setTextWidth(item.rect.width());
    const QSize icon = iconSize();
    return QSize(qMax(static_cast<int>(document.idealWidth()), icon.width()) + 2,
                 qMax(static_cast<int>(document.size().height()), icon.height()) + 2);
}

void ProjectListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    // The other columns of row 0 stay blank, background included.
    if (index.row() == 0 && index.column() != m_newVideoColumn)
        return;
    QStyleOptionViewItem item = option;
    // No focus frame is drawn.
    item.state &= ~QStyle::State_HasFocus;
    // The entry the keyboard is on shows as chosen while the list has the
    // focus: the lists select nothing of their own.
    const auto* view = qobject_cast<const QAbstractItemView*>(parent());
    if (view && view->hasFocus() && view->currentIndex().row() == index.row())
        item.state |= QStyle::State_Selected;
    initStyleOption(&item, index);
    QStyle* style = item.widget ? item.widget->style() : QApplication::style();

    QTextDocument document;
    document.setDefaultFont(item.font);
    document.setHtml(item.text);
    // The style draws background, selection, tick box and picture; the text
    // is drawn as rich text below.
    item.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

    painter->save();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item);
    // A text centred under its picture is centred line by line.
    const bool centred = item.displayAlignment.testFlag(Qt::AlignHCenter);
    // Without centring the document keeps its natural width and is placed on the left.
    if (centred) {
        QTextOption lines = document.defaultTextOption();
        lines.setAlignment(Qt::AlignHCenter);
        document.setDefaultTextOption(lines);
        document.setTextWidth(textRect.width());
    }
    const QSize textSize(qRound(document.size().width()), qRound(document.size().height()));
    // The text block is centred vertically in the style's text rectangle.
    const QRect placed = QStyle::alignedRect(
        Qt::LayoutDirectionAuto, (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
        textSize, textRect);
    // The layout draws from the origin, so the painter is moved to the block and clipped to its
    // size; restore undoes both.
    painter->translate(placed.topLeft());
    painter->setClipRect(QRect(QPoint(0, 0), placed.size()));
    document.documentLayout()->draw(painter, QAbstractTextDocumentLayout::PaintContext());
    painter->restore();
}
