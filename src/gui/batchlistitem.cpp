// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "batchlistitem.h"

BatchListItem::BatchListItem(QObject* parent)
    : ProjectListItemDelegate(1, parent)
{ }

// A video's name under its picture: the column is too narrow for the
// description the start page shows.
void BatchListItem::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    ProjectListItemDelegate::initStyleOption(option, index);
    if (index.row() == 0 || index.column() != 1)
        return;
    option->decorationPosition = QStyleOptionViewItem::Top;
    option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
    const QString name = index.data(Qt::AccessibleTextRole).toString();
    option->text = option->fontMetrics.elidedText(name, Qt::ElideMiddle, option->rect.width() - 4)
                       .toHtmlEscaped();
    option->features |= QStyleOptionViewItem::HasDisplay;
}
