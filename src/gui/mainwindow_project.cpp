// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a video, finding or creating its project, and moving settings
// between the project and the video page's controls.
#include "encoding/videoencoderparameters.h"
#include "mainwindow.h"
#include "project/project.h"
#include "project/projectlibrary.h"
#include "project/projectsettings.h"
#include "project/recentprojectmanager.h"
#include "ui_mainwindow.h"
#include "util/freedmemory.h"
#include "video/frameloader.h"
#include "video/videofile.h"

#include <QDir>
#include <QMessageBox>
#include <QThread>

#include <utility>

QSharedPointer<VideoFile> MainWindow::tryVideo(const QString& path)
{
    const auto video = QSharedPointer<VideoFile>::create();
    QString error;
    if (!video->openFile(path, &error)) {
        QMessageBox::warning(
            this, tr("Video not opened"),
            tr("Failed to open the video file '%1'.").arg(QDir::toNativeSeparators(path)) +
                QLatin1Char('\n') + error);
        return {};
    }
    return video;
}

QSharedPointer<Project> MainWindow::loadProject(QSharedPointer<VideoFile> video,
                                                bool applyConvertDefaults)
{
    if (!video)
        return {};
    // The decoder gets going on this thread, before the frame loader's thread
    // takes the file over.
    video->nextFrame();
    return projectLibrary.openProject(video->filePath(), video->getInfo(), video->getDuration(),
                                      applyConvertDefaults);
}

QSharedPointer<Project> MainWindow::tryProject(const QString& path)
{
    const QSharedPointer<VideoFile> video = tryVideo(path);
    if (!video)
        return {};
    const QSharedPointer<Project> project = loadProject(video, !(isBatchMode() && currentVideo));
    // Listed without being opened: the lists show its picture all the same.
    projectLibrary.takePreview(*project, *video);
    return project;
}

bool MainWindow::newProject(const QString& path)
{
    // In batch mode the conversion settings shown are shared by every video.
    return showVideoProject(path, !(isBatchMode() && currentVideo));
}

// The video page shows the video's project, the one shown before saved.
bool MainWindow::showVideoProject(const QString& path, bool applyConvertDefaults)
{
    const QSharedPointer<VideoFile> video = tryVideo(path);
    if (!video)
        return false;
    closeProject();
    currentProject = loadProject(video, applyConvertDefaults);
    currentVideo = video;

    if (!frameLoader)
        createFrameLoader();
    frameLoader->setVideo(currentVideo);
    initVideoSize();
    ui->seekBar->setRange(0, static_cast<int>(currentVideo->getDuration()));
    // A batch shows each video as it is converted, the controls kept still.
    ui->seekBar->setEnabled(mode == IdleMode);
    displayProjectVideoSettings(currentProject->settings());
    if (!isBatchMode())
        displayProjectConvertSettings(currentProject->settings());
    ui->previewRibbon->clear();
    ui->previewRibbon->setDuration(currentVideo->getDuration());
    getPreviewFrame();
    videoSizeChanged();
    updateTitle();
    ui->stackedWidget->setCurrentWidget(ui->videoPreviewPage);
    if (isBatchMode())
        selectCurrentProject();
    return true;
}

void MainWindow::createFrameLoader()
{
    // Made before its thread starts, so that the thread sees it whole, and
    // deleted on that thread as it ends, after its last request.
    loaderThread = new QThread(this);
    frameLoader = new FrameLoader();
    frameLoader->moveToThread(loaderThread);
    connect(loaderThread, &QThread::finished, frameLoader, &QObject::deleteLater);
    connect(frameLoader, &FrameLoader::frameLoaded, this, &MainWindow::frameLoaded);
    loaderThread->start(QThread::InheritPriority);
}

void MainWindow::closeProject()
{
    // Saving the project writes the picture too.
    previewSaving.stop();
    if (currentProject) {
        saveProjectSettings(!isBatchMode());
        addRecent(currentProject);
        currentProject.reset();
    }
    if (frameLoader)
        frameLoader->cancelRequests();
    currentVideo.reset();
    returnFreedMemory();
}

bool MainWindow::switchCurrentVideoProject(const QString& path)
{
    const QSharedPointer<VideoFile> video = tryVideo(path);
    if (!video)
        return false;
    currentProject = loadProject(video, false);
    currentVideo = video;
    return true;
}

QVariantMap MainWindow::getDefaultConvertSettings() const
{
    return defaultConvertSettings();
}

void MainWindow::displayProjectVideoSettings(const QVariantMap& settings)
{
    ui->cbCustomPoster->setChecked(settings.value(VIDEO_USE_CUSTOM_POSTER).toBool());
    const QString poster = settings.value(VIDEO_CUSTOM_POSTER).toString();
    ui->btCustomPoster->setIcon(QIcon(poster.isEmpty() ? QStringLiteral(":/add_48.png") : poster));
    {
        // Not a move of the user's: the own picture stays chosen, and the
        // poster is shown once the size is known.
        const QSignalBlocker blocker(ui->seekBar);
        ui->seekBar->setValue(settings.value(VIDEO_PREVIEW).toInt());
    }
    ui->videoTitle->setText(settings.value(VIDEO_TITLE).toString());
    showCaptionTracks();
}

void MainWindow::displayProjectConvertSettings(const QVariantMap& settings)
{
    ui->autoPlay->setChecked(settings.value(VIDEO_AUTOPLAY).toBool());
    ui->cbControls->setChecked(settings.value(VIDEO_CONTROLS, true).toBool());
    ui->cbLoop->setChecked(settings.value(VIDEO_LOOP).toBool());
    const QStringList selected = settings.value(VIDEO_FORMATS).toStringList();
    for (const VideoFormatSetting& setting : std::as_const(formats))
        setting.checkBox->setChecked(selected.contains(setting.format, Qt::CaseSensitive));
    ui->flashFormat->setChecked(settings.value(VIDEO_FLASH).toBool());
    videoFormatSelected();

    const QVariantMap parameters = settings.value(VIDEO_ENCODING_PARAMETERS).toMap();
    setVideoSize(parameters.value(VideoEncoderParameters::TARGET_SIZE).toSize());
    const int method = ui->resizeMethod->findData(
        parameters.value(VideoEncoderParameters::RESIZE_METHOD), Qt::UserRole, Qt::MatchExactly);
    ui->resizeMethod->setCurrentIndex(qMax(method, 0));
    ui->videoQuality->setValue(parameters.value(VideoEncoderParameters::TARGET_QUALITY).toInt());

    const QString watermark = parameters.value(VideoEncoderParameters::WATERMARK_TEXT).toString();
    ui->watermark->setChecked(!watermark.isEmpty());
    // The organisation's name is what a mark says unless the user writes
    // another; it is no text to delete first.
    ui->watermarkText->setPlaceholderText(QCoreApplication::organizationName());
    ui->watermarkText->setText(watermark == QCoreApplication::organizationName() ? QString()
                                                                                 : watermark);
    ui->watermarkText->setEnabled(ui->watermark->isChecked());
}

void MainWindow::saveProjectSettings(bool withConvertSettings)
{
    QVariantMap settings = currentProject->settings();
    settings.insert(VIDEO_PREVIEW, ui->seekBar->value());
    settings.insert(VIDEO_USE_CUSTOM_POSTER, ui->cbCustomPoster->isChecked());
    settings.insert(VIDEO_TITLE, ui->videoTitle->text());
    if (withConvertSettings) {
        settings.insert(VIDEO_AUTOPLAY, ui->autoPlay->isChecked());
        settings.insert(VIDEO_CONTROLS, ui->cbControls->isChecked());
        settings.insert(VIDEO_LOOP, ui->cbLoop->isChecked());
        settings.insert(VIDEO_FLASH, ui->flashFormat->isChecked());
        settings.insert(VIDEO_FORMATS, checkedFormats());
        settings.insert(VIDEO_ENCODING_PARAMETERS, getEncodingParameters());
    }
    currentProject->setSettings(settings);
}

QVariantMap MainWindow::getEncodingParameters() const
{
    QVariantMap parameters;
    parameters.insert(VideoEncoderParameters::TARGET_SIZE,
                      ui->videoSize->currentIndex() > 0
                          ? QSize(ui->videoWidth->value(), ui->videoHeight->value())
                          : QSize(0, 0));
    parameters.insert(VideoEncoderParameters::RESIZE_METHOD,
                      ui->resizeMethod->currentData().toString());
    parameters.insert(VideoEncoderParameters::TARGET_QUALITY, ui->videoQuality->value());
    const QString watermark = ui->watermarkText->text().isEmpty()
        ? ui->watermarkText->placeholderText()
        : ui->watermarkText->text();
    if (ui->watermark->isChecked() && !watermark.isEmpty())
        parameters.insert(VideoEncoderParameters::WATERMARK_TEXT, watermark);
    return parameters;
}

void MainWindow::addRecent(QSharedPointer<Project> project)
{
    // A project that cannot be written is still listed; the list points at
    // where it belongs.
    projectLibrary.record(project, isBatchMode() ? -1 : 0);
}

void MainWindow::on_videoQuality_valueChanged(int)
{
    updateAllConversionStatus();
}

void MainWindow::on_watermarkText_textChanged(const QString&)
{
    updateAllConversionStatus();
}
