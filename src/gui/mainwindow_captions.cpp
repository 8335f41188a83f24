// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// Captions of the open video: the list on the video page and the project's
// choice, the pass that makes the chosen tracks' WebVTT files beside the
// conversion pass, and the files a publish takes from the cache.
#include "captionlist.h"
#include "captions/captionchoice.h"
#include "captions/captionencoder.h"
#include "captions/captionpass.h"
#include "errorwindowdlg.h"
#include "mainwindow.h"
#include "project/project.h"
#include "ui_mainwindow.h"
#include "video/videofile.h"

#include <QFileInfo>
#include <QMessageBox>

#include <utility>

// Both passes' finished signals lead to passEnded, which settles the result only once neither pass
// runs. A tick in the list writes the choice straight into the open project's settings through
// rsettings(); with no project open the tick is dropped.
void MainWindow::setupCaptions()
{
    captionPass = new CaptionPass(this);
    connect(captionPass, &CaptionPass::trackFinished, this, &MainWindow::captionTrackFinished);
    connect(captionPass, &CaptionPass::finished, this, &MainWindow::passEnded);
    connect(ui->captionList, &CaptionList::trackChosen, this, [this](int track, bool chosen) {
        if (currentProject)
            chooseCaptionTrack(currentProject->rsettings(), ui->captionList->tracks().at(track),
                               chosen);
    });
    connect(ui->captionList, &CaptionList::fileAdded, this, &MainWindow::addCaptionsFile);
}

void MainWindow::showCaptionTracks()
{
    // Kept index for index with tracks, as setTracks takes them; with no project both stay empty
    // and the list is cleared.
    QVector<CaptionTrack> tracks;
    QVector<bool> chosen;
    if (currentProject) {
        const QVariantMap& settings = currentProject->settings();
        tracks = projectCaptionTracks(currentProject->videoPath(), settings);
        for (const CaptionTrack& track : std::as_const(tracks))
            chosen << isCaptionTrackChosen(track, settings);
    }
    ui->captionList->setTracks(tracks, chosen);
}

void MainWindow::addCaptionsFile(const QString& path)
{
    if (!currentProject)
        return;
    QVector<CaptionCue> cues;
    // The file is read before it is recorded, so a file that cannot be read never reaches the
    // project's settings.
    if (const QString problem = CaptionWriter::read(path, &cues); !problem.isEmpty()) {
        QMessageBox::warning(this, tr("Captions file not added"), problem);
        return;
    }
    // A false return means the file is listed already.
    if (!addCaptionFile(currentProject->rsettings(), currentProject->videoPath(), path)) {
        QMessageBox::information(
            this, QString(),
            tr("The captions file '%1' is in the list already.").arg(QFileInfo(path).fileName()));
        return;
    }
    showCaptionTracks();
}

QVector<CaptionTrack> MainWindow::chosenCaptions() const
{
    // Expects an open project: currentProject is used without a check.
    const QVariantMap& settings = currentProject->settings();
    return chosenCaptionTracks(projectCaptionTracks(currentProject->videoPath(), settings),
                               settings);
}

void MainWindow::startCaptionPass()
{
    // The folder is set before start() so the tracks' WebVTT files land beside the video outputs.
    captionPass->setOutputFolder(projectLibrary.outputFolder(*currentProject));
    captionPass->start(chosenCaptions(), currentVideo->getInfo().length,
                       currentProject->getVideoCache());
}

void MainWindow::captionTrackFinished(int track, ConversionPass::Outcome outcome)
{
    // Only failed tracks are shown; converted and cached ones pass silently.
    if (outcome != ConversionPass::Outcome::Failed)
        return;
    // The other encoders go on while the user reads this.
    ErrorWindowDlg dialog(
        tr("Captions '%1': %2")
            .arg(captionPass->tracks().at(track).label, captionPass->error(track)),
        captionPass->errorLog(track), this);
    dialog.setTitle(tr("Captions not made"));
    dialog.exec();
}

bool MainWindow::captionsMade() const
{
    // A track that is failed, cancelled or pending gives false, so passEnded sets conversionResult
    // to 2 and no publish follows. With no chosen tracks the loop is skipped and the captions
    // count as made.
    for (int track = 0; track < captionPass->tracks().size(); ++track) {
        const ConversionPass::Outcome outcome = captionPass->outcome(track);
        if (outcome != ConversionPass::Outcome::Converted &&
            outcome != ConversionPass::Outcome::FromCache)
            return false;
    }
    return true;
}
