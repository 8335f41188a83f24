// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorwindowdlg.h"

#include "ui_errorwindowdlg.h"

#include <QEvent>

ErrorWindowDlg::ErrorWindowDlg(const QString& message, const QString& details, QWidget* parent)
    : QDialog(parent, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui(new Ui::ErrorWindowDlg)
{
    ui->setupUi(this);
    ui->lblMessage->setText(message);
    ui->edTextDetail->setPlainText(details);
    // ffmpeg states the cause of a failure last: show the end of the log.
    ui->edTextDetail->moveCursor(QTextCursor::End);
    ui->edTextDetail->moveCursor(QTextCursor::StartOfLine);
}

ErrorWindowDlg::~ErrorWindowDlg() = default;

void ErrorWindowDlg::setTitle(const QString& title)
{
    m_title = title;
    setWindowTitle(title);
}

void ErrorWindowDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The caller's title was given in the language of the moment.
        if (!m_title.isEmpty())
            setWindowTitle(m_title);
    }
    QDialog::changeEvent(event);
}
