// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "aboutdlg.h"

#include "desktopopener.h"
#include "ui_aboutdlg.h"
#include "util/miscutils.h"

#include <QCoreApplication>
#include <QEvent>

// Customizing the window hints shows only the title and the close button, so the dialog has no
// minimize, maximize or context help button.
AboutDlg::AboutDlg(QWidget* parent)
    : QDialog(parent, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui(new Ui::AboutDlgClass)
{
    ui->setupUi(this);

    // The maker's name is drawn as a link: blue while usable, grey when not.
    QPalette palette = ui->lblCompany->palette();
    const QColor linkBlue(0, 0, 255);
    // Active and inactive share the blue so the link keeps its colour when the dialog loses focus;
    // only the disabled state turns grey.
    palette.setColor(QPalette::Active, QPalette::WindowText, linkBlue);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, linkBlue);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(123, 127, 127));
    ui->lblCompany->setPalette(palette);
    QFont font = ui->lblCompany->font();
    font.setUnderline(true);
    ui->lblCompany->setFont(font);
    ui->lblCompany->setCursor(Qt::PointingHandCursor);

    connect(ui->lblCompany, &QLabelEx::clicked, this, &AboutDlg::companyClicked);
    // The title and the maker and version labels come from the application's settings, not from
    // the form, so they are filled after setupUi and again on each language change.
    retranslate();
}

AboutDlg::~AboutDlg() = default;

void AboutDlg::companyClicked()
{
    openUrlFile(getResourcesPath() + QStringLiteral("/home.url"));
}

void AboutDlg::retranslate()
{
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral("%1 %2").arg(QCoreApplication::applicationName(),
                                               QCoreApplication::applicationVersion()));
    ui->lblCompany->setText(QCoreApplication::organizationName());
    // Only the word "Version" goes through translation; the number is appended after it unchanged.
    ui->lblVersion->setText(tr("Version") + QStringLiteral(": ") +
                            QCoreApplication::applicationVersion());
}

void AboutDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}
