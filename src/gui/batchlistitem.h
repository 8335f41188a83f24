// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "projectlistitemdelegate.h"

// The rows of the batch list; the "new video" row shows in the preview column.
class BatchListItem : public ProjectListItemDelegate
{
    Q_OBJECT
public:
    explicit BatchListItem(QObject* parent);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
