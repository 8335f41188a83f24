// Batch mode: several videos converted and published in turn. The list and
// its switch are on the form; what they do is built here.
#include "mainwindow.h"

void MainWindow::on_btCloseBatch_clicked()
{
    // The form hides the batch list itself; leaving batch mode is built here.
}

void MainWindow::on_actBatchMode_toggled(bool)
{
    // Shows or hides the batch list once batch mode exists.
}

void MainWindow::switchBatchMode(bool)
{
    // Turns batch mode on or off once it exists.
}

void MainWindow::selectCurrentProject()
{
    // Selects the open project in the batch list once batch mode exists.
}

void MainWindow::on_tvBatchProjects_clicked(const QModelIndex&)
{
    // Ticks and unticks batch entries once batch mode exists.
}
