// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// Batch mode: several videos converted with the same settings, one after
// another, and published with pages linked to each other. The batch list is a
// second view of the recent projects, with a tick box per project.
#include "mainwindow.h"
#include "project/project.h"
#include "project/projectsettings.h"
#include "project/recentprojectmanager.h"
#include "recentprojectmodel.h"
#include "ui_mainwindow.h"

#include <QFileInfo>
#include <QTime>

void MainWindow::on_btCloseBatch_clicked()
{
    switchBatchMode(false);
}

void MainWindow::on_actBatchMode_toggled(bool state)
{
    switchBatchMode(state);
}

void MainWindow::switchBatchMode(bool on)
{
    ui->actBatchMode->setChecked(on);
    ui->btBatchMode->setChecked(on);
    ui->frBatch->setVisible(on);
    ui->btBatchMode->setToolButtonStyle(on ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    ui->topSpacer->changeSize(40, 20, on ? QSizePolicy::Expanding : QSizePolicy::Preferred,
                              QSizePolicy::Minimum);
    ui->topSpacer->invalidate();
    if (on) {
        ui->stackedWidget->setCurrentWidget(ui->videoPreviewPage);
        selectCurrentProject();
    } else {
        if (!currentProject)
            ui->stackedWidget->setCurrentWidget(ui->recentProjectsPage);
        ui->conversionButton->setEnabled(true);
    }
    ui->newVideo->setVisible(!on);
}

void MainWindow::selectCurrentProject()
{
    if (currentProject) {
        const int row = recentManager->findProjectIndex(currentProject->videoPath()) + 1;
        if (row > 0) {
            ui->tvBatchProjects->selectRow(row);
            // The video being edited is always part of the batch.
            const QModelIndex tick = recentModel->index(row, 0);
            if (!tick.data(Qt::CheckStateRole).toBool())
                recentModel->setData(tick, Qt::Checked, Qt::CheckStateRole);
        }
    }
    ui->conversionButton->setEnabled(!currentProject.isNull());
}

void MainWindow::on_tvBatchProjects_clicked(const QModelIndex&)
{
    // The click has toggled the tick already.
    updateBatchStart();
}

// In a batch Start needs one ticked video, not an open one, however the tick
// changed: a click, the space bar or the program.
void MainWindow::updateBatchStart()
{
    if (isBatchMode() && mode == IdleMode)
        ui->conversionButton->setEnabled(!recentModel->checkedProjects().isEmpty());
}

void MainWindow::startBatchConversion(const QString& watermarkFile)
{
    QStringList videos;
    batchDurations.clear();
    batchTitles.clear();
    for (const QSharedPointer<Project>& project : recentModel->checkedProjects()) {
        videos << project->videoPath();
        const QVariantMap& settings = project->settings();
        batchDurations << QTime(0, 0).msecsTo(settings.value(VIDEO_DURATION).toTime());
        const QString title = settings.value(VIDEO_TITLE).toString();
        batchTitles << (title.isEmpty() ? QFileInfo(project->videoPath()).fileName() : title);
    }
    const QString remembered = currentProject ? currentProject->videoPath() : QString();

    const BatchOutcome outcome = runBatch(videos, [&](int index, const QString& video) {
        batchVideo = index;
        // The page shows the video being converted.
        if (!showVideoProject(video, false))
            return BatchStep::Failed;
        conversionResult = 0;
        processNextVideo(watermarkFile);
        waitForConversion();
        // Saved with its cache, in its place in the list.
        addRecent(currentProject);
        // Stop has left conversion mode.
        if (mode != ConversionMode)
            return BatchStep::Stopped;
        return conversionResult == 1 ? BatchStep::Done : BatchStep::Failed;
    });
    batchVideo = -1;
    if (!remembered.isEmpty())
        showVideoProject(remembered, false);
    // A batch is published whole or not at all.
    if (outcome.succeeded())
        publish();
}
