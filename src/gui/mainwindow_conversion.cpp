// Conversion control: the Start/Stop button, the encoders' progress and the
// per-format marks. The window's conversion pass is built here; until then the
// button and the progress slots are connected but start nothing.
#include "mainwindow.h"
#include "video/watermarkpicture.h"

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

// One file serves every pass while the program runs: the path stays the same
// and the picture is replaced. An empty path tells that it could not be
// written.
QString MainWindow::makeWatermark(const QString& text)
{
    if (!watermarkImage.open())
        return QString();
    const bool written = watermarkImage.resize(0) && watermarkImage.seek(0) &&
        renderWatermark(text).save(&watermarkImage, "PNG");
    watermarkImage.close();
    return written ? watermarkImage.fileName() : QString();
}
