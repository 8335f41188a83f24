// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ProgressDlgClass;
}

// The window a publish runs behind: the current step, the item being worked
// on, a bar and a Cancel button.
class ProgressDlg : public QDialog
{
    Q_OBJECT
public:
    explicit ProgressDlg(QWidget* parent = nullptr);
    ~ProgressDlg() override;

public slots:
    // A total of 0 leaves the bar as it is.
    void progress(int value, int total);
    void setStep(const QString& text);
    void setItem(const QString& text);

signals:
    // The Cancel button was pressed; the dialog stays open until the work
    // behind it ends.
    void cancelPressed();

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::ProgressDlgClass> ui;
};
