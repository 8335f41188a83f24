// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// Conversion control: the Start/Stop button, the pass that runs the encoders
// of the current video, its bars and the per-format converted marks. The pass
// itself (encoders, cache, outputs) is the core's ConversionPass; the window
// shows what it reports. The video's captions are made beside it
// (mainwindow_captions.cpp).
#include "captions/captionpass.h"
#include "desktop/desktopnotifier.h"
#include "desktop/launcherentry.h"
#include "desktop/sleepinhibitor.h"
#include "encoding/conversionprogress.h"
#include "encoding/ffmpegencoderutils.h"
#include "encoding/videoencoderparameters.h"
#include "encoding/webformat.h"
#include "errorwindowdlg.h"
#include "mainwindow.h"
#include "project/project.h"
#include "project/projectsettings.h"
#include "project/videocache.h"
#include "publish/publishplan.h"
#include "recentprojectmodel.h"
#include "ui_mainwindow.h"
#include "util/browsersupport.h"
#include "video/hdrtonemap.h"
#include "video/videofile.h"
#include "watermarkpicture.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>

#include <algorithm>
#include <utility>

namespace P = VideoEncoderParameters;

namespace {
// Bars run in thousandths: an encoder's totals need not fit a bar's int.
const int BarSteps = 1000;

void showFormatProgress(QProgressBar* bar, qint64 current, qint64 total)
{
    if (total <= 0) {
        // The encoder cannot tell its length: a busy bar, not a full one.
        bar->setRange(0, 0);
        return;
    }
    bar->setRange(0, BarSteps);
    bar->setValue(int(std::clamp<qint64>(current * BarSteps / total, 0, BarSteps)));
}

// The overlay label of a bar (see initProgressbarLabel) shows the bar's text.
void showBarText(QProgressBar* bar)
{
    if (auto* label = bar->findChild<QLabel*>())
        label->setText(bar->text());
}
} // namespace

void MainWindow::setupConversion()
{
    for (VideoFormatSetting& setting : formats)
        setting.web = findWebFormat(setting.format);
    initProgressbarLabel(ui->conversionProgress);
    for (const VideoFormatSetting& setting : std::as_const(formats))
        initProgressbarLabel(setting.progressBar);
    initProgressbarLabel(ui->flashProgress);

    conversionPass = new ConversionPass(this);
    connect(conversionPass, &ConversionPass::formatProgress, this, &MainWindow::encoderProgress);
    connect(conversionPass, &ConversionPass::formatFinished, this, &MainWindow::encoderFinished);
    connect(conversionPass, &ConversionPass::finished, this, [this](bool converted) {
        formatsConverted = converted;
        passEnded();
    });
    setupCaptions();
}

void MainWindow::passEnded()
{
    if (startingPasses || conversionPass->isRunning() || captionPass->isRunning())
        return;
    conversionResult = formatsConverted && captionsMade() ? 1 : 2;
}

void MainWindow::switchMode()
{
    if (mode == IdleMode) {
        startConversion();
        return;
    }
    const auto answer =
        QMessageBox::question(this, QString(), tr("Are you sure you want to stop the conversion?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes)
        cancelConversion();
}

QStringList MainWindow::checkedFormats() const
{
    QStringList checked;
    for (const VideoFormatSetting& setting : formats) {
        if (setting.checkBox->isChecked())
            checked << setting.format;
    }
    return checked;
}

void MainWindow::startConversion()
{
    if (checkedFormats().isEmpty()) {
        QMessageBox::information(this, QString(), tr("Select at least one video format."));
        return;
    }
    // In batch mode the ticked videos are converted, open or not, with the
    // settings the controls show.
    const bool batch = isBatchMode();
    if (batch ? recentModel->checkedProjects().isEmpty() : !currentProject)
        return;
    const QString nowhere = currentBrowsersWarning(checkedFormats());
    if (!nowhere.isEmpty() &&
        QMessageBox::warning(this, QString(), nowhere, QMessageBox::Ok | QMessageBox::Cancel,
                             QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    setMode(ConversionMode);
    if (currentProject)
        saveProjectSettings(!batch);
    encodingParameters = getEncodingParameters();
    QString watermarkFile;
    if (encodingParameters.contains(P::WATERMARK_TEXT)) {
        QString error;
        watermarkFile =
            makeWatermark(encodingParameters.value(P::WATERMARK_TEXT).toString(), &error);
        // Without its picture ffmpeg would make unmarked videos that the cache
        // takes for marked ones.
        if (watermarkFile.isEmpty()) {
            setMode(IdleMode);
            QMessageBox::warning(this, tr("Watermark not made"), error);
            return;
        }
    }
    if (batch) {
        startBatchConversion(watermarkFile);
    } else {
        conversionResult = 0;
        processNextVideo(watermarkFile);
        waitForConversion();
        if (conversionResult == 1)
            publish();
    }
    setMode(IdleMode);
}

// The encoder parameters of a pass of the current video: the source's size,
// the chosen size made concrete for it, and the watermark picture. The
// picture's content names the outputs in the cache whether or not it has been
// written to its file in this run.
QVariantMap MainWindow::passParameters(QVariantMap parameters, const QString& watermarkFile) const
{
    const QSize source = currentVideo->getSize();
    parameters.insert(P::SOURCE_SIZE, source);
    const QString transfer = currentVideo->getInfo().transfer;
    if (isHdrTransfer(transfer))
        parameters.insert(P::SOURCE_TRANSFER, transfer);
    else
        parameters.remove(P::SOURCE_TRANSFER);
    parameters.insert(P::TARGET_SIZE, targetSize());
    settleResizeMethod(parameters);
    parameters.remove(P::WATERMARK_FILE);
    parameters.remove(P::WATERMARK_DIGEST);
    if (parameters.contains(P::WATERMARK_TEXT)) {
        parameters.insert(
            P::WATERMARK_DIGEST,
            watermarkDigest(watermarkPng(parameters.value(P::WATERMARK_TEXT).toString())));
        if (!watermarkFile.isEmpty())
            parameters.insert(P::WATERMARK_FILE, watermarkFile);
    }
    return parameters;
}

bool MainWindow::processNextVideo(const QString& watermarkFile)
{
    encodingParameters = passParameters(encodingParameters, watermarkFile);
    for (VideoFormatSetting& setting : formats) {
        if (!setting.checkBox->isChecked())
            continue;
        setting.current = 0;
        setting.total = 0;
        updateConversionStatus(&setting, Converting);
        showFormatProgress(setting.progressBar, 0, 1);
        setting.progressBar->show();
    }
    showOverallProgress();
    conversionPass->setMultiThreaded(multiThreadWebM);
    conversionPass->setOutputFolder(projectLibrary.outputFolder(*currentProject));
    // Formats and captions found in the cache are reported, and a pass ends
    // when all are, before start() returns.
    startingPasses = true;
    formatsConverted = false;
    startCaptionPass();
    conversionPass->start(currentProject->videoPath(), encodingParameters, checkedFormats(),
                          currentProject->getVideoCache());
    startingPasses = false;
    passEnded();
    return !conversionPass->isRunning() && !captionPass->isRunning() && conversionResult == 1;
}

void MainWindow::waitForConversion()
{
    if (conversionResult == 0) {
        QEventLoop loop;
        const auto quitWhenEnded = [this, &loop] {
            if (conversionResult != 0)
                loop.quit();
        };
        connect(conversionPass, &ConversionPass::finished, &loop, quitWhenEnded);
        connect(captionPass, &CaptionPass::finished, &loop, quitWhenEnded);
        loop.exec();
    }
    // Taken now: the publish dialog that follows a pass takes the focus
    // away from the window before the pass is over for the desktop.
    passEndedInFront = isActiveWindow();
}

VideoFormatSetting* MainWindow::formatSetting(const QString& format)
{
    for (VideoFormatSetting& setting : formats) {
        if (setting.format == format)
            return &setting;
    }
    return nullptr;
}

void MainWindow::encoderProgress(const QString& format, qint64 current, qint64 total)
{
    VideoFormatSetting* setting = formatSetting(format);
    if (!setting)
        return;
    setting->current = current;
    setting->total = total;
    showFormatProgress(setting->progressBar, current, total);
    if (setting->web && setting->web->playsInFlash)
        showFormatProgress(flashSetting.progressBar, current, total);
    showOverallProgress();
}

// Counted from conversionStart rather than the pass's own clock, so that in
// a batch the estimate covers every video since Start.
void MainWindow::showOverallProgress()
{
    QVector<FormatProgress> encoding;
    for (const VideoFormatSetting& setting : std::as_const(formats)) {
        if (setting.checkBox->isChecked() && setting.total >= 0)
            encoding.append({setting.current, setting.total});
    }
    // Every format was taken from the cache: the video is done.
    if (encoding.isEmpty())
        encoding.append({1, 1});
    const qint64 elapsed = conversionStart.secsTo(QDateTime::currentDateTime());
    const bool batch = batchVideo >= 0 && batchVideo < batchDurations.size();
    const OverallProgress overall = batch
        ? batchProgress(batchDurations, batchVideo, overallProgress(encoding, 0), elapsed)
        : overallProgress(encoding, elapsed);
    QProgressBar* bar = ui->conversionProgress;
    QString format = QStringLiteral("%p%");
    if (overall.done > 0 && overall.done < overall.weight)
        format += QLatin1Char(' ') + tr("(left %1)").arg(timeLeftText(overall.secondsLeft));
    if (batch) {
        // A word joiner after each "%" of the title keeps the bar from
        // reading it as a placeholder.
        const QString title = QString(batchTitles.value(batchVideo))
                                  .replace(QLatin1Char('%'), QStringLiteral("%\u2060"));
        format =
            tr("Video %1 of %2: %3").arg(batchVideo + 1).arg(batchDurations.size()).arg(title) +
            QStringLiteral(" \u2013 ") + format;
    }
    bar->setFormat(format);
    bar->setMaximum(int(overall.weight));
    bar->setValue(int(overall.done));
    showBarText(bar);
    titlePercent = overall.weight > 0 ? int(overall.done * 100 / overall.weight) : 0;
    updateTitle();
    if (launcherEntry && overall.weight > 0)
        launcherEntry->setProgress(double(overall.done) / double(overall.weight));
}

void MainWindow::encoderFinished(const QString& format, ConversionPass::Outcome outcome)
{
    VideoFormatSetting* setting = formatSetting(format);
    if (!setting)
        return;
    setting->progressBar->hide();
    switch (outcome) {
    case ConversionPass::Outcome::FromCache:
        setting->total = -1;
        updateConversionStatus(setting, Converted);
        showOverallProgress();
        break;
    case ConversionPass::Outcome::Converted:
        updateConversionStatus(setting, Converted);
        break;
    case ConversionPass::Outcome::Failed: {
        // The other encoders go on while the user reads this.
        ErrorWindowDlg dialog(conversionPass->failure(format), conversionPass->errorLog(format),
                              this);
        dialog.setTitle(tr("Conversion failed"));
        dialog.exec();
        updateConversionStatus(setting, ConversionFailed);
        break;
    }
    case ConversionPass::Outcome::Cancelled:
    case ConversionPass::Outcome::Pending:
        updateConversionStatus(setting, NotConverted);
        break;
    }
}

void MainWindow::cancelConversion()
{
    // The pass reports every running format as cancelled and removes its
    // output before this returns.
    conversionPass->cancel();
    captionPass->cancel();
    conversionResult = 2;
    passEndedInFront = isActiveWindow();
    setMode(IdleMode);
}

void MainWindow::updateConversionStatus(VideoFormatSetting* setting, ConversionStatus status)
{
    setting->status = status;
    QString style = setting->checkBox->styleSheet();
    if (status == Converted)
        style.replace(QStringLiteral("-no.png"), QStringLiteral("-ok.png"));
    else
        style.replace(QStringLiteral("-ok.png"), QStringLiteral("-no.png"));
    // Setting a style sheet restyles the box even when it is the same.
    if (style != setting->checkBox->styleSheet())
        setting->checkBox->setStyleSheet(style);
    if (status == Converted || status == ConversionFailed) {
        setting->progressBar->setValue(0);
        setting->progressBar->hide();
    }
    if (setting->web && setting->web->playsInFlash)
        updateConversionStatus(&flashSetting, status);
}

void MainWindow::updateAllConversionStatus()
{
    if (!currentProject || !currentVideo) {
        for (VideoFormatSetting& setting : formats)
            updateConversionStatus(&setting, NotConverted);
        return;
    }
    // Asked with the parameters a pass would use, so that a mark never
    // promises a format that Start would encode again.
    const QVariantMap parameters = passParameters(getEncodingParameters(), QString());
    QStringList keys;
    for (const VideoFormatSetting& setting : std::as_const(formats))
        keys << setting.format;
    const QMap<QString, QString> files =
        convertedFiles(*currentProject->getVideoCache(), parameters, keys);
    for (VideoFormatSetting& setting : formats)
        updateConversionStatus(
            &setting, QFile::exists(files.value(setting.format)) ? Converted : NotConverted);
}

QString MainWindow::makeWatermark(const QString& text, QString* error)
{
    return projectLibrary.keepWatermark(watermarkPng(text), error);
}

void MainWindow::initProgressbarLabel(QProgressBar* bar)
{
    // Some styles draw a bar's text beside it; a label on top keeps it
    // centred in the bar whatever the style.
    if (!bar->isTextVisible())
        return;
    bar->setTextVisible(false);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(bar);
    label->setAlignment(Qt::AlignCenter);
    // The format bars sit in a group that is disabled while converting; their
    // figures stay readable all the same.
    QPalette palette = label->palette();
    palette.setColor(QPalette::Disabled, QPalette::WindowText,
                     palette.color(QPalette::Active, QPalette::WindowText));
    label->setPalette(palette);
    layout->addWidget(label);
    connect(bar, &QProgressBar::valueChanged, this, &MainWindow::progressLabelUpdate);
}

void MainWindow::progressLabelUpdate()
{
    if (auto* bar = qobject_cast<QProgressBar*>(sender()))
        showBarText(bar);
}

// Keeps the session awake while a pass (and the publishing after it) runs,
// and tells the user its outcome when the window is not in front.
void MainWindow::conversionModeChanging(OperationalMode newMode)
{
    if (newMode == mode)
        return;
    if (newMode == ConversionMode) {
        if (!sleepInhibitor)
            sleepInhibitor = new SleepInhibitor(this);
        if (!launcherEntry)
            launcherEntry = new LauncherEntry(this);
        const QString video =
            currentProject ? QFileInfo(currentProject->videoPath()).fileName() : QString();
        sleepInhibitor->acquire(tr("Converting %1").arg(video));
        passEndedInFront = false;
        return;
    }
    if (sleepInhibitor)
        sleepInhibitor->release();
    if (launcherEntry)
        launcherEntry->clear();
    if (!passEndedInFront)
        tellConversionOutcome();
}

void MainWindow::tellConversionOutcome()
{
    if (!desktopNotifier)
        desktopNotifier = new DesktopNotifier(this);
    bool cancelled = false;
    for (const QString& format : conversionPass->formats())
        cancelled =
            cancelled || conversionPass->outcome(format) == ConversionPass::Outcome::Cancelled;
    const QString video =
        currentProject ? QFileInfo(currentProject->videoPath()).fileName() : QString();
    if (conversionResult == 1)
        desktopNotifier->notify(tr("Conversion finished"), tr("%1 is converted.").arg(video));
    else if (cancelled)
        desktopNotifier->notify(tr("Conversion stopped"),
                                tr("The conversion of %1 was stopped.").arg(video));
    else
        desktopNotifier->notify(tr("Conversion failed"),
                                tr("%1 could not be converted.").arg(video));
}
