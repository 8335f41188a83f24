// Publishing after a successful conversion.
#include "mainwindow.h"

void MainWindow::publish()
{
    // Called by the conversion pass when every format is converted; the
    // publish dialog and job are wired in here.
}
