// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// Which browsers play the selected formats.
#include "encoding/webformat.h"
#include "mainwindow.h"
#include "ui_mainwindow.h"
#include "util/browsersupport.h"

void MainWindow::videoFormatSelected()
{
    // The Flash fallback plays one format's output, so it goes with it.
    const VideoFormatSetting* played = formatSetting(flashPlayedFormat().key);
    const bool playable = played && played->checkBox->isChecked();
    ui->flashFormat->setEnabled(playable);
    if (!playable)
        ui->flashFormat->setChecked(false);

    const struct
    {
        int browser;
        QLabel* icon;
        QLabel* version;
    } rows[] = {{0, ui->iconIE, ui->versionsIE},
                {1, ui->iconFirefox, ui->versionsFirefox},
                {2, ui->iconSafari, ui->versionsSafari},
                {3, ui->iconChrome, ui->versionsChrome},
                {4, ui->iconOpera, ui->versionsOpera},
                {6, ui->iconIphone, ui->versionIphone},
                {5, ui->iconAndroid, ui->versionAndroid},
                {7, ui->iconWinphone, ui->versionWinphone},
                {8, ui->iconBlackberry, ui->versionBackbarry}};
    for (const auto& row : rows)
        updateBrowserSupport(row.browser, *row.icon, *row.version);
}

void MainWindow::updateBrowserSupport(int browser, QLabel& iconLabel, QLabel& versionLabel)
{
    const BrowserSupport support = browserSupport(browser, checkedFormats());
    versionLabel.setText(support.text);
    for (QLabel* label : {&iconLabel, &versionLabel}) {
        label->setToolTip(support.toolTip);
        // A greyed browser plays none of the selected formats.
        label->setEnabled(support.isSupported());
    }
}
