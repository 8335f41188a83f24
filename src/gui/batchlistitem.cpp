// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "batchlistitem.h"

BatchListItem::BatchListItem(QObject* parent)
    : ProjectListItemDelegate(1, parent)
{ }
