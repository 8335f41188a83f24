// Conversion control: the Start/Stop button, the encoders' progress and the
// per-format marks. The window's conversion pass is built here; until then the
// button and the progress slots are connected but start nothing.
#include "mainwindow.h"

void MainWindow::switchMode()
{
    // Starts or stops a conversion pass once the pass exists.
}

void MainWindow::cancelConversion()
{
    // No encoder runs before the conversion pass exists.
}

void MainWindow::updateAllConversionStatus()
{
    // Marks the formats already in the project's cache once the pass exists.
}

void MainWindow::encoderProgress(qint64, qint64)
{
    // Fed by the encoders the conversion pass starts.
}

void MainWindow::encoderFinished(bool)
{
    // Fed by the encoders the conversion pass starts.
}

void MainWindow::progressLabelUpdate()
{
    // Fed by the progress bars' text overlay, which comes with the pass.
}
