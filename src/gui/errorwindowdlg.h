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

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::ErrorWindowDlg> ui;
};
