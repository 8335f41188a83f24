// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ErrorWindowDlg;
}

// Shows a failure with its details, for example a conversion's ffmpeg log.
class ErrorWindowDlg : public QDialog
{
    Q_OBJECT
public:
    ErrorWindowDlg(const QString& message, const QString& details, QWidget* parent = nullptr);
    ~ErrorWindowDlg() override;

    // Names what failed, in place of the general title.
    void setTitle(const QString& title);

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::ErrorWindowDlg> ui;
    QString m_title;
};
