// Which browsers play the selected formats.
#include "mainwindow.h"
#include "ui_mainwindow.h"

void MainWindow::videoFormatSelected()
{
    // The Flash fallback plays the MP4 output, so it goes with it.
    ui->flashFormat->setEnabled(ui->mpegFormat->isChecked());
    if (!ui->mpegFormat->isChecked())
        ui->flashFormat->setChecked(false);
    // The browser labels are refreshed here once the support table exists.
}
