// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "progressdlg.h"

#include "ui_progressdlg.h"

#include <QEvent>

ProgressDlg::ProgressDlg(QWidget* parent)
    : QDialog(parent, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui(new Ui::ProgressDlgClass)
{
    ui->setupUi(this);
    connect(ui->btnCancel, &QPushButton::pressed, this, &ProgressDlg::cancelPressed);
}

ProgressDlg::~ProgressDlg() = default;

void ProgressDlg::progress(int value, int total)
{
    if (total == 0)
        return;
    const int minimum = ui->progressBar->minimum();
    const qint64 span = ui->progressBar->maximum() - minimum;
    // 64-bit: a count of bytes times the bar's span overflows an int.
    ui->progressBar->setValue(static_cast<int>(value * span / total + minimum));
}

void ProgressDlg::setStep(const QString& text)
{
    ui->lblStep->setText(text);
}

void ProgressDlg::setItem(const QString& text)
{
    // A long path must not widen the dialog: it is shortened in the middle to
    // the label's width and shown whole in the tool tip.
    const int width = qMax(ui->lblCurr->width(), ui->lblStep->minimumWidth());
    ui->lblCurr->setText(ui->lblCurr->fontMetrics().elidedText(text, Qt::ElideMiddle, width));
    ui->lblCurr->setToolTip(text);
}

void ProgressDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}
