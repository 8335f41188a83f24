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
