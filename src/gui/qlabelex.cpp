// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qlabelex.h"

QLabelEx::QLabelEx(QWidget* parent)
    : QLabel(parent)
{ }

// Neither event reaches QLabel: a link-like label has no text to select.
void QLabelEx::mouseDoubleClickEvent(QMouseEvent* /*event*/)
{
    emit dblclicked();
}

void QLabelEx::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    emit clicked();
}
