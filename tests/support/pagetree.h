// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/pageedit.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// A page read into the insertion wizard's model without a browser, with its
// elements by their id attributes.
struct PageTree
{
    PageEdit edit;
    QHash<QString, int> ids;
};

// Reads the body of well-formed markup (every element closed where it is
// written) into the model, as the wizard reads the preview's elements, with
// this program's blocks as the chosen component.
void readPageTree(PageTree& page, const QByteArray& html, const QString& path);
