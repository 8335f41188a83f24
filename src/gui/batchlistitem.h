// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "projectlistitemdelegate.h"

#include <QFontMetrics>
#include <QStringList>
#include <QTableView>

// The rows of the batch list; the "new video" row shows in the preview column.
// Each video's name shows whole under its picture, wrapped, and a row is as
// tall as its name needs.
class BatchListItem : public ProjectListItemDelegate
{
    Q_OBJECT
public:
    // A name longer than this many lines is shortened in its last line.
    static constexpr int NameLines = 3;

    explicit BatchListItem(QObject* parent);

    // The name broken into lines no wider than `width`: after a space or a
    // dash where there is one, anywhere where there is not; the last of
    // `maxLines` lines is shortened in the middle when the name goes on.
    static QStringList nameLines(const QString& name, const QFontMetrics& metrics, int width,
                                 int maxLines);

    // The lines of a video's name as its row shows them at the list's width.
    QStringList shownName(const QModelIndex& index, const QFontMetrics& metrics) const;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int textWidth(const QModelIndex& index) const;
};
