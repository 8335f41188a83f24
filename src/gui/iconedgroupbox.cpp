// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "iconedgroupbox.h"

#include <QEvent>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

IconedGroupBox::IconedGroupBox(QWidget* parent)
    : QGroupBox(parent)
{ }

QString IconedGroupBox::icon() const
{
    return m_icon;
}

void IconedGroupBox::setIcon(const QString& path)
{
    if (path == m_icon)
        return;
    const QPixmap picture(path);
    if (picture.isNull())
        return;
    m_icon = path;
    m_iconSize = picture.size();
    initStyle();
}

QString IconedGroupBox::styleSheetFor(const QString& iconPath, const QSize& iconSize,
                                      int fontHeight, int leftMargin, int labelSpacing)
{
    QStringList rules;
    if (fontHeight < iconSize.height()) {
        rules << QStringLiteral("IconedGroupBox {margin-top:%1px}").arg(iconSize.height() / 2)
              << QStringLiteral("IconedGroupBox::title {top:-%1px}").arg(fontHeight / 2);
    }
    rules << QStringLiteral("IconedGroupBox::title {left:%1px; margin-left:%2px}")
                 .arg(leftMargin)
                 .arg(labelSpacing + iconSize.width());
    // %4 and a single argument: Qt replaces the lowest-numbered placeholder,
    // and a path cannot be mistaken for one.
    rules << QStringLiteral("IconedGroupBox::indicator {image:url(%4)}").arg(iconPath);
    return rules.join(QLatin1Char(' '));
}

int IconedGroupBox::leftMargin() const
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    return style()->pixelMetric(QStyle::PM_LayoutLeftMargin, &option, this);
}

void IconedGroupBox::initStyle()
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const int spacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    setStyleSheet(styleSheetFor(m_icon, m_iconSize, fontMetrics().height(), leftMargin(), spacing));
}

void IconedGroupBox::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
    if (m_icon.isEmpty())
        return;

    // The style sheet's indicator rule turns the check-box indicator into
    // the icon, in the room the title's margin left for it.
    QStyleOptionButton button;
    button.QStyleOption::operator=(option);
    const int top = qMax(0, (fontMetrics().height() - m_iconSize.height()) / 2);
    button.rect = QRect(QPoint(leftMargin(), top), m_iconSize);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, button);
}

void IconedGroupBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Setting the style sheet sends another style change; the filter
        // keeps it from coming back here.
        installEventFilter(this);
        initStyle();
        removeEventFilter(this);
    }
    QGroupBox::changeEvent(event);
}

bool IconedGroupBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        return true;
    return QGroupBox::eventFilter(watched, event);
}
