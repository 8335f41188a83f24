// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class AboutDlgClass;
}

// The program's name, maker and version, with the maker's name as a link to
// the home page.
class AboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDlg(QWidget* parent = nullptr);
    ~AboutDlg() override;

public slots:
    // Opens the address in the resource folder's "home.url"; nothing when the
    // file is missing.
    void companyClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    std::unique_ptr<Ui::AboutDlgClass> ui;
};
