// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// Publishing after a successful conversion: the publish dialog, the page
// insertion wizard and the publish job behind the progress dialog, for the
// open video or every video ticked for a batch.
#include "components/htmlinserter.h"
#include "desktopopener.h"
#include "encoding/videoencoderparameters.h"
#include "mainwindow.h"
#include "progressdlg.h"
#include "project/project.h"
#include "project/projectsettings.h"
#include "publish/filemanager.h"
#include "publish/publishplan.h"
#include "publish/publishrequest.h"
#include "publish/publishthread.h"
#include "publishdlg.h"
#include "recentprojectmodel.h"
#include "ui_mainwindow.h"
#include "video/videofile.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTemporaryFile>
#include <QThread>

#include <memory>

namespace {
const QString COMPONENT_NAME = QStringLiteral("TovaLumen");
} // namespace

void MainWindow::publish()
{
    PublishRequest request;
    if (currentProject)
        request.settings = currentProject->settings().value(PUBLISH_PARAMETERS).toMap();
    {
        PublishDlg dialog(this);
        dialog.setProposedPageName(proposedPageName(
            ui->videoTitle->text(), currentProject ? currentProject->videoPath() : QString()));
        dialog.setParameters(&request.settings);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    PageOptions page;
    page.controls = ui->cbControls->isChecked();
    page.autoplay = ui->autoPlay->isChecked();
    page.loop = ui->cbLoop->isChecked();
    page.flash = ui->flashFormat->isChecked();

    bool published = false;
    if (!isBatchMode()) {
        if (!currentProject)
            return;
        page.size = targetSize();
        request.setPageOptions(page);
        request.settings.remove(PUBLISH_BATCH_COUNT);
        published = publishProject(request) == BatchStep::Done;
    } else if (request.settings.value(PUBLISH_TYPE).toString() == PUBLISH_TYPE_HTML) {
        QMessageBox::warning(this, tr("Not published"),
                             tr("In batch mode the videos cannot be inserted into a page: "
                                "publish them to a folder or a server, or switch batch mode "
                                "off."));
        return;
    } else {
        published = publishBatch(request, page);
    }
    // A batch opens the first video's page: its name is the one chosen.
    const QString shown = pageToOpen(request.settings);
    if (published && request.settings.value(PUBLISH_PREVIEW).toBool() && !shown.isEmpty())
        openFile(shown);
}

bool MainWindow::publishBatch(PublishRequest request, PageOptions page)
{
    QStringList videos;
    for (const QSharedPointer<Project>& project : recentModel->checkedProjects())
        videos << project->videoPath();
    const QString remembered = currentProject ? currentProject->videoPath() : QString();
    request.settings.insert(PUBLISH_BATCH_COUNT, videos.size());

    const BatchOutcome outcome = runBatch(videos, [&](int index, const QString& video) {
        if (!switchCurrentVideoProject(video))
            return BatchStep::Failed;
        page.size = targetSize();
        request.setPageOptions(page);
        request.settings.insert(PUBLISH_BATCH_INDEX, index);
        const BatchStep step = publishProject(request);
        // The project keeps its block number for a later publish of its own.
        addRecent(currentProject);
        return step;
    });
    if (!remembered.isEmpty())
        switchCurrentVideoProject(remembered);
    return outcome.succeeded();
}

BatchStep MainWindow::publishProject(PublishRequest request)
{
    if (!mayReplacePage(request.settings))
        return BatchStep::Stopped;
    currentProject->rsettings().insert(PUBLISH_PARAMETERS, request.settings);
    request.source = currentProject->videoPath();
    // During a batch the title field keeps showing the video open at Start.
    request.title = isBatchMode() ? currentProject->settings().value(VIDEO_TITLE).toString()
                                  : ui->videoTitle->text();

    // The parameters of the pass that converted the files, at this video's size.
    QMap<QString, QVariant> encoding = encodingParameters;
    encoding.insert(VideoEncoderParameters::TARGET_SIZE, request.settings.value(VIDEO_SIZE));

    // Removed when the publish is over, after the job's thread has ended.
    QTemporaryFile poster;
    if (poster.open() && writePoster(currentProject->videoPreview(), encoding, poster))
        request.poster = poster.fileName();
    request.media = convertedFiles(*currentProject->getVideoCache(), encoding, checkedFormats());

    request.captions = cachedCaptions(*currentProject->getVideoCache(), chosenCaptions(),
                                      currentVideo->getInfo().length, QLocale());

    PublishThread job(request);
    int block = publishBlockNumber(request.settings);
    if (request.settings.value(PUBLISH_TYPE).toString() == PUBLISH_TYPE_HTML &&
        !insertIntoPage(job, request.poster, &block))
        return BatchStep::Failed;
    job.makeUri(mediaFolderSuffix(block));
    return runPublishJob(job);
}

// A page this video's last publish did not write may be another video's:
// the user decides whether it goes.
bool MainWindow::mayReplacePage(const QMap<QString, QVariant>& parameters)
{
    const PageDestination destination = pageDestination(parameters);
    const QVariantMap last = currentProject->settings().value(PUBLISH_PARAMETERS).toMap();
    // Where it cannot be told, the publish goes on and meets what stops it.
    if (destination.isEmpty() || destination == pageDestination(last) ||
        pagePresence(parameters, destination.path) != FileManager::Presence::Present)
        return true;
    const QString shown = destination.place.isEmpty() ? QDir::toNativeSeparators(destination.path)
                                                      : destination.place + destination.path;
    return QMessageBox::question(
               this, QString(),
               tr("The page '%1' is already there, made for another video or by hand. "
                  "Replace it?")
                   .arg(shown),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// Asked of the publish target on a thread of its own, as the job will write
// to it: a server may take a while to answer, and the window keeps painting.
FileManager::Presence MainWindow::pagePresence(const QMap<QString, QVariant>& parameters,
                                               const QString& path)
{
    FileManager::Presence presence = FileManager::Presence::Unknown;
    const std::unique_ptr<QThread> look(QThread::create([&] {
        const std::unique_ptr<FileManager> target(PublishThread::createTarget(parameters));
        if (target)
            presence = target->presence(path);
    }));
    QEventLoop waiting;
    connect(look.get(), &QThread::finished, &waiting, &QEventLoop::quit);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    look->start();
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    look->wait();
    QApplication::restoreOverrideCursor();
    return presence;
}

bool MainWindow::insertIntoPage(PublishThread& job, const QString& poster, int* block)
{
    const QString page = job.parameters().value(PUBLISH_HTML).toString();
    if (page.isEmpty())
        return false;
    if (!QFileInfo::exists(page)) {
        QMessageBox::warning(
            this, tr("Page not found"),
            tr("The page '%1' cannot be found.").arg(QDir::toNativeSeparators(page)));
        return false;
    }
    // The wizard numbers the block among those already on the page and puts
    // the number in place of the placeholder.
    job.makeUri(SUFFIX_PLACEHOLDER);
    const QString blockHtml = PublishThread::restoreDollarSigns(job.createVideoElement());
    HtmlInserter wizard(this);
    // The preview shows the block at its size with its poster, so that the
    // user sees how far the page below moves.
    const PreviewBridge::Look look {job.parameters().value(VIDEO_SIZE).toSize(), poster};
    if (wizard.pagePreInsert(COMPONENT_NAME, page, block, look) != 0)
        return false;
    // Saved with deletions only: the page is written now, and no video goes.
    if (*block < 0) {
        wizard.savePage(QString(), QString());
        return false;
    }
    const PageEdit* edited = wizard.editedPage();
    if (!edited)
        return false;
    // The job writes the page once the video's files are in place.
    job.setEditedPage(*edited, blockHtml);
    return true;
}

BatchStep MainWindow::runPublishJob(PublishThread& job)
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
        QMessageBox::warning(this, tr("Publishing failed"), job.getError());
        return BatchStep::Failed;
    }
    return job.wasCanceled() ? BatchStep::Stopped : BatchStep::Done;
}
