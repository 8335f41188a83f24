// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "batchlistitem.h"

#include <QAbstractItemView>

namespace {
// A row with a picture and a name of one line, and the "new video" row.
const int RowHeight = 84;
// Room between the name's lines and the cell's edges: the style's margin
// around the text and the margin of the document that draws it.
const int TextMargin = 8;
} // namespace

BatchListItem::BatchListItem(QObject* parent)
    : ProjectListItemDelegate(1, parent)
{ }

QStringList BatchListItem::nameLines(const QString& name, const QFontMetrics& metrics, int width,
                                     int maxLines)
{
    if (name.isEmpty() || width <= 0 || maxLines < 1)
        return {};
    QStringList lines;
    // Measured with the metrics of the font that draws the name.
    int start = 0;
    while (start < name.size() && lines.size() < maxLines - 1) {
        int end = start + 1;
        while (end < name.size() &&
               metrics.horizontalAdvance(name.mid(start, end + 1 - start)) <= width)
            ++end;
        if (end < name.size()) {
            // Break after the last space or dash in the line, if there is one.
            const int breakAt = qMax(name.lastIndexOf(QLatin1Char(' '), end - 1),
                                     name.lastIndexOf(QLatin1Char('-'), end - 1));
            if (breakAt >= start && breakAt + 1 > start && breakAt + 1 < end)
                end = breakAt + 1;
        }
        lines << name.mid(start, end - start).trimmed();
        start = end;
    }
    if (start < name.size())
        // The last line keeps the name's end, which tells numbered videos apart.
        lines << metrics.elidedText(name.mid(start), Qt::ElideMiddle, width);
    return lines;
}

int BatchListItem::textWidth(const QModelIndex& index) const
{
    const auto* table = qobject_cast<const QTableView*>(parent());
    return (table ? table->columnWidth(index.column()) : 0) - 2 * TextMargin;
}

QStringList BatchListItem::shownName(const QModelIndex& index, const QFontMetrics& metrics) const
{
    return nameLines(index.data(Qt::AccessibleTextRole).toString(), metrics, textWidth(index),
                     NameLines);
}

// A video's name under its picture, over as many as three lines: the column
// is too narrow for the description the start page shows.
void BatchListItem::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    ProjectListItemDelegate::initStyleOption(option, index);
    if (index.row() == 0 || index.column() != 1)
        return;
    option->decorationPosition = QStyleOptionViewItem::Top;
    option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
    QStringList lines = shownName(index, option->fontMetrics);
    for (QString& line : lines)
        line = line.toHtmlEscaped();
    option->text = lines.join(QStringLiteral("<br>"));
    option->features |= QStyleOptionViewItem::HasDisplay;
}

QSize BatchListItem::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The other columns hold marks, or are hidden here.
    if (index.column() != 1)
        return ProjectListItemDelegate::sizeHint(option, index);
    const auto* table = qobject_cast<const QTableView*>(parent());
    const int width = table ? table->columnWidth(index.column()) : option.rect.width();
    if (index.row() == 0)
        return QSize(width, RowHeight);
    // The usual row holds the picture and one line; each further line of
    // the name makes it taller.
    const int lines = shownName(index, option.fontMetrics).size();
    return QSize(width, RowHeight + qMax(0, lines - 1) * option.fontMetrics.lineSpacing());
}
