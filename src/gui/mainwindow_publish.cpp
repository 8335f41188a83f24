// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// Publishing after a successful conversion: the publish dialog, the page
// insertion wizard and the publish job behind the progress dialog, for the
// open video or every video ticked for a batch.
#include "components/htmlinserter.h"
#include "encoding/videoencoderparameters.h"
#include "mainwindow.h"
#include "progressdlg.h"
#include "project/project.h"
#include "project/projectsettings.h"
#include "project/recentprojectmodel.h"
#include "publish/publishplan.h"
#include "publish/publishthread.h"
#include "publishdlg.h"
#include "ui_mainwindow.h"
#include "util/miscutils.h"
#include "video/videofile.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryFile>

namespace {
const QString COMPONENT_NAME = QStringLiteral("TovaLumen");
} // namespace

void MainWindow::publish()
{
    QMap<QString, QVariant> parameters;
    if (currentProject)
        parameters = currentProject->settings().value(PUBLISH_PARAMETERS).toMap();
    {
        PublishDlg dialog(this);
        dialog.setParameters(&parameters);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    parameters.insert(VIDEO_AUTOPLAY, ui->autoPlay->isChecked());
    parameters.insert(VIDEO_LOOP, ui->cbLoop->isChecked());
    parameters.insert(VIDEO_CONTROLS, ui->cbControls->isChecked());
    parameters.insert(VIDEO_FLASH, ui->flashFormat->isChecked());

    bool published = false;
    if (!isBatchMode()) {
        if (!currentProject)
            return;
        parameters.insert(VIDEO_SIZE, targetSize());
        parameters.remove(PUBLISH_BATCH_COUNT);
        published = publishProject(parameters);
    } else if (parameters.value(PUBLISH_TYPE).toString() == PUBLISH_TYPE_HTML) {
        QMessageBox::information(this, QString(), tr("Can't insert to page in batch mode"));
        return;
    } else {
        published = publishBatch(parameters);
    }
    // A batch opens the first video's page: its name is the one chosen.
    const QString page = pageToOpen(parameters);
    if (published && parameters.value(PUBLISH_PREVIEW).toBool() && !page.isEmpty())
        openFile(page);
}

bool MainWindow::publishBatch(QMap<QString, QVariant> parameters)
{
    QStringList videos;
    for (const QSharedPointer<Project>& project : recentModel->checkedProjects())
        videos << project->videoPath();
    const QString remembered = currentProject ? currentProject->videoPath() : QString();
    parameters.insert(PUBLISH_BATCH_COUNT, videos.size());

    bool published = true;
    for (int i = 0; i < videos.size(); ++i) {
        if (!switchCurrentVideoProject(videos.at(i))) {
            published = false;
            break;
        }
        parameters.insert(VIDEO_SIZE, targetSize());
        parameters.insert(PUBLISH_BATCH_INDEX, i);
        published = publishProject(parameters) && published;
        // The project keeps its block number for a later publish of its own.
        addRecent(currentProject);
    }
    if (!remembered.isEmpty())
        switchCurrentVideoProject(remembered);
    return published;
}

bool MainWindow::publishProject(const QMap<QString, QVariant>& publishParameters)
{
    QMap<QString, QVariant> parameters = publishParameters;
    currentProject->rsettings().insert(PUBLISH_PARAMETERS, parameters);
    parameters.insert(VIDEO_SOURCE, currentProject->videoPath());
    // During a batch the title field keeps showing the video open at Start.
    parameters.insert(VIDEO_TITLE,
                      isBatchMode() ? currentProject->settings().value(VIDEO_TITLE).toString()
                                    : ui->videoTitle->text());

    // The parameters of the pass that converted the files, at this video's size.
    QMap<QString, QVariant> encoding = encodingParameters;
    encoding.insert(VideoEncoderParameters::TARGET_SIZE, parameters.value(VIDEO_SIZE));

    // Removed when the publish is over, after the job's thread has ended.
    QTemporaryFile poster;
    if (poster.open() && writePoster(currentProject->videoPreview().toImage(), encoding, poster))
        parameters.insert(VIDEO_POSTER_PATH, poster.fileName());

    const QMap<QString, QString> files =
        convertedFiles(*currentProject->getVideoCache(), encoding, checkedFormats());
    for (auto file = files.cbegin(); file != files.cend(); ++file)
        parameters.insert(file.key(), file.value());

    PublishThread job(nullptr, parameters);
    int block = publishBlockNumber(parameters);
    if (parameters.value(PUBLISH_TYPE).toString() == PUBLISH_TYPE_HTML &&
        !insertIntoPage(job, &block))
        return false;
    job.makeUri(mediaFolderSuffix(block));
    return runPublishJob(job);
}

bool MainWindow::insertIntoPage(PublishThread& job, int* block)
{
    const QString page = job.parameters().value(PUBLISH_HTML).toString();
    if (page.isEmpty())
        return false;
    if (!QFileInfo::exists(page)) {
        QMessageBox::information(this, QString(), tr("File not found:%1").arg(page));
        return false;
    }
    // The wizard numbers the block among those already on the page and puts
    // the number in place of the placeholder.
    job.makeUri(SUFFIX_PLACEHOLDER);
    const QString blockHtml = PublishThread::restoreDollarSigns(job.createVideoElement());
    HtmlInserter wizard(this);
    return wizard.pageInsertRun(COMPONENT_NAME, QString(), blockHtml, page, block) == 0 &&
        *block >= 0;
}

bool MainWindow::runPublishJob(PublishThread& job)
{
    ProgressDlg progress;
    connect(&job, &PublishThread::progress, &progress, &ProgressDlg::progress);
    connect(&job, &PublishThread::step, &progress, &ProgressDlg::setStep);
    connect(&job, &PublishThread::item, &progress, &ProgressDlg::setItem);
    connect(&progress, &ProgressDlg::cancelPressed, &job, &PublishThread::cancel);
    connect(&job, &QThread::finished, &progress, &QDialog::reject);
    job.start(QThread::InheritPriority);
    progress.exec();
    if (job.isRunning()) {
        job.cancel();
        job.wait();
    }
    if (job.hasError()) {
        QMessageBox::information(this, QString(), job.getError());
        return false;
    }
    return job.isFinished();
}
