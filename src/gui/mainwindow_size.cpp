// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// The output size controls and the poster preview with its frame ribbon.
#include "encoding/videoencoderparameters.h"
#include "mainwindow.h"
#include "project/project.h"
#include "project/projectsettings.h"
#include "ui_mainwindow.h"
#include "video/frameloader.h"
#include "video/outputsize.h"
#include "video/posterrenderer.h"
#include "video/videofile.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>

namespace {
// Box the ribbon thumbnails are fitted into with the video's aspect kept: a 1920x1080 video gives
// 80x45 thumbnails, a 640x480 one exactly 80x60.
const QSize ThumbnailSize(80, 60);

// True only when the resize-method box's current item carries the keep-ratio value as its data.
bool keepsRatio(const QComboBox& resizeMethod)
{
    return resizeMethod.currentData() == VideoEncoderParameters::RESIZE_METHOD_KEEP_RATIO;
}

// Only the preset's height goes in as item data; getCurrentPackedSize hands it back as QSize(0,
// height) and setVideoSize finds the item again by that height.
void addSizeItem(const QSize& source, QComboBox* box, const OutputSize::Preset& preset)
{
    box->addItem(QIcon(preset.icon), OutputSize::presetText(preset, source), preset.height);
}
} // namespace

// With no video open, the size labels and the ratio arithmetic use 640x480 as the source.
QSize MainWindow::sourceSize() const
{
    return currentVideo ? currentVideo->getSize() : QSize(640, 480);
}

// Rebuilt in the fixed order the rest of the file relies on: Original at index 0, the standard
// presets, then Custom last.
void MainWindow::initVideoSize()
{
    const QSize source = sourceSize();
    const int index = ui->videoSize->currentIndex();
    // No index-change signal goes out while the box is emptied and refilled.
    const QSignalBlocker blocker(ui->videoSize);
    ui->videoSize->clear();
    ui->videoSize->addItem(QIcon(QStringLiteral(":/size-1-1_24x16.png")),
                           tr("Original") +
                               QStringLiteral(" (%1x%2)").arg(source.width()).arg(source.height()));
    for (const OutputSize::Preset& preset : OutputSize::standardPresets())
        addSizeItem(source, ui->videoSize, preset);
    ui->videoSize->addItem(QIcon(QStringLiteral(":/size-custom_24x16.png")), tr("Custom"));
    // The earlier index is kept across the rebuild; on the first fill the box had none (-1), so
    // Original is chosen.
    ui->videoSize->setCurrentIndex(qMax(index, 0));
}

// Custom is always the last size.
bool MainWindow::isCustomSize() const
{
    return ui->videoSize->currentIndex() == ui->videoSize->count() - 1;
}

// Packs the choice: QSize(0, 0) for Original or no selection, the two spin-box values for Custom,
// and QSize(0, height) for a preset, e.g. QSize(0, 720); unpackSize or OutputSize::shownSize turn
// it into a real size against the source.
QSize MainWindow::getCurrentPackedSize() const
{
    const int index = ui->videoSize->currentIndex();
    if (index < 1)
        return QSize(0, 0);
    if (isCustomSize())
        return QSize(ui->videoWidth->value(), ui->videoHeight->value());
    return QSize(0, ui->videoSize->itemData(index).toInt());
}

QSize MainWindow::targetSize() const
{
    // Needs an open video: currentVideo is used without a check.
    return unpackSize(getCurrentPackedSize(), currentVideo->getSize());
}

void MainWindow::setVideoSize(const QSize& size)
{
    // OutputSize sorts the wanted size into one of three kinds; only Custom fills the spin boxes,
    // and only Custom and Original change whether the size frame is shown.
    const OutputSize::Choice choice = OutputSize::chooseForTarget(size, sourceSize());
    switch (choice.kind) {
    case OutputSize::Choice::Standard:
        ui->videoSize->setCurrentIndex(ui->videoSize->findData(choice.height));
        break;
    case OutputSize::Choice::Custom:
        ui->videoSize->setCurrentIndex(ui->videoSize->count() - 1);
        ui->videoWidth->setValue(size.width());
        ui->videoHeight->setValue(size.height());
        ui->frSize->show();
        break;
    case OutputSize::Choice::Original:
        ui->videoSize->setCurrentIndex(0);
        ui->frSize->hide();
        break;
    }
}

// The order matters: the resize method is reset, then the spin boxes show the resulting size, the
// conversion states are refreshed, and only then is the poster redrawn at the new size.
void MainWindow::videoSizeChanged()
{
    const bool custom = isCustomSize();
    ui->frSize->setVisible(custom);
    // Original and preset sizes always keep the source's ratio; only Custom may use another resize
    // method.
    if (!custom)
        ui->resizeMethod->setCurrentIndex(
            ui->resizeMethod->findData(VideoEncoderParameters::RESIZE_METHOD_KEEP_RATIO));
    if (currentVideo) {
        const bool keepRatio = keepsRatio(*ui->resizeMethod);
        const QSize size =
            OutputSize::shownSize(getCurrentPackedSize(), currentVideo->getSize(), keepRatio);
        // The spin boxes are written only when they differ; the focus checks in videoWidthChanged
        // and videoHeightChanged keep these writes from acting as user input.
        if (ui->videoWidth->value() != size.width())
            ui->videoWidth->setValue(size.width());
        if (ui->videoHeight->value() != size.height())
            ui->videoHeight->setValue(size.height());
        updateAllConversionStatus();
    }
    showPoster();
}

void MainWindow::showPoster()
{
    // Moving the slider gives up the own picture; showing the poster at
    // another size must not.
    if (currentProject && ui->cbCustomPoster->isChecked() &&
        !currentProject->settings().value(VIDEO_CUSTOM_POSTER).toString().isEmpty())
        customPosterChecked(true);
    else
        seekPreview(ui->seekBar->value());
}

void MainWindow::videoWidthChanged(int value)
{
    // Only typing by the user acts: values set from code, as in videoSizeChanged or setVideoSize,
    // arrive while the box lacks focus and return at once, which keeps width and height from
    // updating each other in a loop.
    if (!ui->videoWidth->hasFocus())
        return;
    // With the ratio kept, the other side follows the source's proportions through OutputSize.
    if (isCustomSize() && keepsRatio(*ui->resizeMethod))
        ui->videoHeight->setValue(OutputSize::heightForWidth(value, sourceSize()));
    ui->videoHeight->setEnabled(true);
    videoSizeChanged();
}

void MainWindow::videoHeightChanged(int value)
{
    if (!ui->videoHeight->hasFocus())
        return;
    if (isCustomSize() && keepsRatio(*ui->resizeMethod))
        ui->videoWidth->setValue(OutputSize::widthForHeight(value, sourceSize()));
    videoSizeChanged();
}

// Called with the slider's own value, it means "show the frame again" and unticks the
// custom-poster box; with another position only the slider moves. Either way a frame is asked for
// at high priority, and its id is kept so frameLoaded can tell that reply from ribbon frames.
void MainWindow::seekPreview(int position)
{
    if (position == ui->seekBar->value()) {
        // The untick goes out with the box's signals blocked.
        const QSignalBlocker blocker(ui->cbCustomPoster);
        ui->cbCustomPoster->setChecked(false);
    } else {
        ui->seekBar->setValue(position);
    }
    if (frameLoader)
        previewRequestId = frameLoader->getFrame(position, FrameLoader::HighPriority);
}

void MainWindow::customPosterClick()
{
    if (!currentProject)
        return;
    // The last folder a picture came from is kept in QSettings under lastPosterDir; the first
    // browse starts in Documents.
    QSettings settings;
    const QString documents =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QDir::separator();
    const QString folder = settings.value(QStringLiteral("lastPosterDir"), documents).toString();
    const QString file =
        QFileDialog::getOpenFileName(this, tr("Browse for image file"), folder,
                                     tr("Images") + QStringLiteral(" (*.bmp *.jpg *.png)"));
    // The folder is remembered even when the picture then fails to read.
    if (!file.isEmpty())
        settings.setValue(QStringLiteral("lastPosterDir"), QFileInfo(file).absolutePath());
    // A readable picture is stored in the project, ticked, shown on the button and sent through
    // frameLoaded with id -1. Cancelled or unreadable with no picture stored before, the box is
    // unticked; with one stored, the box stays as it was.
    const QImage poster = file.isEmpty() ? QImage() : readPoster(file);
    if (!poster.isNull()) {
        currentProject->rsettings().insert(VIDEO_CUSTOM_POSTER, file);
        ui->cbCustomPoster->setChecked(true);
        ui->btCustomPoster->setIcon(QIcon(QPixmap::fromImage(poster)));
        frameLoaded(-1, poster);
    } else if (currentProject->settings().value(VIDEO_CUSTOM_POSTER).toString().isEmpty()) {
        ui->cbCustomPoster->setChecked(false);
    }
}

// Shows the reader's error text and returns the null image, so callers can fall back to the video
// frame.
QImage MainWindow::readPoster(const QString& path)
{
    QString error;
    const QImage poster = readPosterPicture(path, &error);
    if (poster.isNull())
        QMessageBox::warning(this, tr("Poster picture not read"), error);
    return poster;
}

void MainWindow::customPosterChecked(bool value)
{
    if (!currentProject)
        return;
    // Unticked shows the frame at the slider; ticked with no stored picture opens the browser;
    // otherwise the stored picture is read again from disk.
    if (!value)
        seekPreview(ui->seekBar->value());
    else if (currentProject->settings().value(VIDEO_CUSTOM_POSTER).toString().isEmpty())
        customPosterClick();
    else if (const QImage poster =
                 readPoster(currentProject->settings().value(VIDEO_CUSTOM_POSTER).toString());
             !poster.isNull())
        frameLoaded(-1, poster);
    else
        // The picture has gone or changed since it was chosen: the frame stays.
        seekPreview(ui->seekBar->value());
}

QImage MainWindow::customPosterImage() const
{
    // Read without an error dialog; a null image comes back when the path is empty or unreadable.
    return QImage(currentProject->settings().value(VIDEO_CUSTOM_POSTER).toString());
}

void MainWindow::frameLoaded(int id, const QImage& frame)
{
    if (!currentVideo)
        return;
    // Replies are told apart by id: the last preview request, -1 for the own picture, or the last
    // ribbon request; any other id is an earlier request's answer and only causes a repaint.
    if (id == previewRequestId || id == -1) {
        // -1 brings the own picture, read already.
        const QImage poster =
            id != -1 && ui->cbCustomPoster->isChecked() ? customPosterImage() : frame;
        // The picture becomes the project's preview, which publishProject later writes out as the
        // poster.
        currentProject->setVideoPreview(poster);
        previewSaving.start();
        // Shown at the output size and resize method, so the preview matches what the conversion
        // makes.
        QVariantMap parameters = getEncodingParameters();
        parameters.insert(VideoEncoderParameters::TARGET_SIZE, targetSize());
        ui->previewFrame->setPixmap(QPixmap::fromImage(resizePoster(poster, parameters)));
    } else if (id == ribbonRequestId) {
        // 1920x1080 fitted into 80x60 gives 80x45; the frame is then scaled to exactly that.
        const QSize thumbnail = currentVideo->getSize().scaled(ThumbnailSize, Qt::KeepAspectRatio);
        ui->previewRibbon->addFrame(
            QPixmap::fromImage(
                frame.scaled(thumbnail, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
            ribbonPosition);
        // Each ribbon reply asks for the next frame, so the ribbon fills one frame at a time.
        getPreviewFrame();
    }
    ui->videoPreviewPage->repaint();
}

void MainWindow::getPreviewFrame()
{
    // OutputSize picks the next position from the duration and the count of frames already in the
    // ribbon; a negative position means the ribbon is full. frameLoader and currentVideo must both
    // be set.
    const qint64 position = OutputSize::nextRibbonPosition(currentVideo->getDuration(),
                                                           ui->previewRibbon->getFrames().size());
    if (position < 0)
        return;
    // Kept so the reply is placed at the position it was taken from; low priority lets preview
    // requests go first.
    ribbonPosition = static_cast<int>(position);
    ribbonRequestId = frameLoader->getFrame(position, FrameLoader::LowPriority);
}

QImage MainWindow::resizePoster(const QImage& poster, const QVariantMap& parameters) const
{
    // The leading :: calls the free resizePoster, not this member of the same name.
    return ::resizePoster(poster, parameters.value(VideoEncoderParameters::TARGET_SIZE).toSize(),
                          parameters.value(VideoEncoderParameters::RESIZE_METHOD).toString());
}
