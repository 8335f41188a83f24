// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "recentprojectlistitem.h"

// The 2 is the model's description column, where the new-video row draws.
RecentProjectListItem::RecentProjectListItem(QObject* parent)
    : ProjectListItemDelegate(2, parent)
{ }
