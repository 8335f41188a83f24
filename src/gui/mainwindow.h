// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "captions/captiontrack.h"
#include "encoding/conversionpass.h"
#include "project/batchrun.h"
#include "project/projectlibrary.h"
#include "publish/filemanager.h"
#include "publish/publishrequest.h"
#include "videoformatsetting.h"

#include <QDateTime>
#include <QMainWindow>
#include <QMutex>
#include <QSharedPointer>
#include <QTimer>
#include <QVariantMap>
#include <QVector>

#include <memory>

class CaptionPass;
class DesktopNotifier;
class LauncherEntry;
class FrameLoader;
class PublishThread;
class Project;
class QActionGroup;
class QLabel;
class QModelIndex;
class QMenu;
class QProgressBar;
class QThread;
class QTimer;
class QTranslator;
class RecentProjectManager;
class RecentProjectModel;
class SleepInhibitor;
class TSTranslator;
class VideoFile;

namespace Ui {
class MainWindowClass;
}

// The program's only top-level window: the start page with the recent videos
// and the video page where one video's project is edited, converted and
// published. The window wires the form to the core objects and keeps the
// state of what is open; the rules it applies live in core.
//
// The implementation is split by concern: mainwindow.cpp (the shell: form,
// settings, languages, drops, guards, start page), mainwindow_project.cpp
// (opening videos and their projects), mainwindow_size.cpp (output size
// and poster preview), mainwindow_conversion.cpp (the conversion pass and
// its bars), mainwindow_browsers.cpp (the browser table),
// mainwindow_batch.cpp (batch mode), mainwindow_captions.cpp (the caption
// tracks) and mainwindow_publish.cpp (publishing).
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    enum OperationalMode { IdleMode = 0, ConversionMode = 1 };

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    void setMode(OperationalMode mode);
    void updateTitle();
    void loadSettings();
    void fitInto(const QRect& available);
    void saveSettings();
    void loadLanguages();
    void setupLanguage(const QString& fileName);
    QString getVideoFilesFilter() const;
    bool isBatchMode() const;

    // Projects.
    QSharedPointer<VideoFile> tryVideo(const QString& path);
    QSharedPointer<Project> loadProject(QSharedPointer<VideoFile> video, bool applyConvertDefaults);
    QSharedPointer<Project> tryProject(const QString& path);
    bool newProject(const QString& path);
    void closeProject();
    bool switchCurrentVideoProject(const QString& path);
    QVariantMap getDefaultConvertSettings() const;
    void displayProjectVideoSettings(const QVariantMap& settings);
    void displayProjectConvertSettings(const QVariantMap& settings);
    void saveProjectSettings(bool withConvertSettings);
    QVariantMap getEncodingParameters() const;
    void addRecent(QSharedPointer<Project> project);

    // Output size and poster.
    void initVideoSize();
    QSize getCurrentPackedSize() const;
    // The chosen size made concrete for the open video.
    QSize targetSize() const;
    void setVideoSize(const QSize& size);
    void getPreviewFrame();
    QImage resizePoster(const QImage& poster, const QVariantMap& parameters) const;

    // Conversion control.
    void startConversion();
    // Starts the pass of the current video into the checked formats; true
    // when every one came from the cache and the pass has already ended.
    bool processNextVideo(const QString& watermarkFile);
    // Handles events until the pass has ended and conversionResult is set.
    void waitForConversion();
    void cancelConversion();
    void updateConversionStatus(VideoFormatSetting* setting, ConversionStatus status);
    void updateAllConversionStatus();
    // The watermark picture of the text, kept for ffmpeg; an empty path
    // when it cannot be written, with the reason in `error`.
    QString makeWatermark(const QString& text, QString* error = nullptr);
    // The custom poster picture; a null image after a warning naming the file.
    QImage readPoster(const QString& path);
    void initProgressbarLabel(QProgressBar* bar);

    // Captions.
    void showCaptionTracks();
    // The open project's tracks that go with the published video.
    QVector<CaptionTrack> chosenCaptions() const;

    // Publishes the open video with the request made by publish(): Done
    // when every file was published, Stopped when the user cancelled.
    BatchStep publishProject(PublishRequest request);
    // What a press on an entry of the start page or the batch list does.
    void useListEntry(const QModelIndex& index);
    bool mayReplacePage(const QMap<QString, QVariant>& parameters);
    FileManager::Presence pagePresence(const QMap<QString, QVariant>& parameters,
                                       const QString& path);

    // Browser support.
    void updateBrowserSupport(int browser, QLabel& iconLabel, QLabel& versionLabel);

public slots:
    // Ends the program when the desktop or a shell asks it to (a logout, a
    // kill, Ctrl+C in a terminal): nobody is there to answer a question, so a
    // conversion stops, open dialogs are dismissed, and the window closes as
    // when the user closes it, keeping the open video's project.
    void quitOnRequest();
    // Asks for a video file, starting beside the last video opened.
    void openSelectedFile();
    void seekPreview(int position);
    void customPosterClick();
    void customPosterChecked(bool value);
    void frameLoaded(int id, const QImage& frame);
    void switchMode();
    void videoSizeChanged();
    void videoWidthChanged(int value);
    void videoHeightChanged(int value);
    void videoFormatSelected();
    void publish();
    void showAbout();
    void changeLanguage();
    void projectSelected(const QModelIndex& index);
    void newOrOpenVideo(const QString& videoPath);
    // Opens videos named from outside the window (its command line, a later
    // start of the program) as a drop of the files would, except that several
    // turn batch mode on; paths that are no video get the usual error. They
    // wait while a conversion runs or a dialog is open. The window comes to
    // the front, also when there are none.
    void openVideos(const QStringList& paths);
    void showRecentProjects();
    void encoderProgress(const QString& format, qint64 current, qint64 total);
    void encoderFinished(const QString& format, ConversionPass::Outcome outcome);
    void captionTrackFinished(int track, ConversionPass::Outcome outcome);
    void addCaptionsFile(const QString& path);
    void progressLabelUpdate();
    void on_videoQuality_valueChanged(int value);
    void on_watermarkText_textChanged(const QString& text);
    void on_btCloseBatch_clicked();
    void on_actBatchMode_toggled(bool state);
    void switchBatchMode(bool state);
    void selectCurrentProject();
    void on_tvBatchProjects_clicked(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool showVideoProject(const QString& path, bool applyConvertDefaults);
    void setupForm();
    void addShortcuts();
    void retranslateCodeTexts();
    void fitOptionsWidth();
    void updateBatchStart();
    void setupProjectLists();
    void setupFormats();
    void addLanguage(const QString& fileName);
    bool installTranslation(const QString& path, bool compiled);
    void openPendingVideos();
    void openVideoFiles(const QStringList& paths);
    void bringToFront();
    void removeRecentProject(int row);
    void createFrameLoader();
    QSize sourceSize() const;
    bool isCustomSize() const;
    // The poster as the output shows it: the own picture where it is
    // chosen, else the frame at the slider.
    void showPoster();
    QImage customPosterImage() const;
    void setupConversion();
    VideoFormatSetting* formatSetting(const QString& format);
    QStringList checkedFormats() const;
    QVariantMap passParameters(QVariantMap parameters, const QString& watermarkFile) const;
    void showOverallProgress();
    void conversionModeChanging(OperationalMode newMode);
    void tellConversionOutcome();
    // Sets conversionResult once the conversion and the caption pass have
    // both ended.
    void passEnded();
    void setupCaptions();
    void startCaptionPass();
    // Whether every track of the last caption pass has its file.
    bool captionsMade() const;
    void startBatchConversion(const QString& watermarkFile);
    bool publishBatch(PublishRequest request, PageOptions page);
    bool insertIntoPage(PublishThread& job, const QString& poster, int* block);
    BatchStep runPublishJob(PublishThread& job);

    int conversionResult = 0;
    // Set by quitOnRequest(): the window closes whatever is answered.
    bool endRequested = false;
    std::unique_ptr<Ui::MainWindowClass> ui;
    RecentProjectModel* recentModel = nullptr;
    QVector<VideoFormatSetting> formats;
    VideoFormatSetting flashSetting;
    OperationalMode mode = IdleMode;
    bool multiThreadWebM = true;
    QDateTime conversionStart;
    // While a batch converts: each video's duration in ms and title, and the
    // place of the one being converted (-1 outside a batch).
    QVector<qint64> batchDurations;
    QStringList batchTitles;
    int batchVideo = -1;
    // The overall progress in percent that the window's title shows while
    // converting; -1 before the first report.
    int titlePercent = -1;
    QSharedPointer<Project> currentProject;
    QSharedPointer<VideoFile> currentVideo;
    int previewRequestId = 0;
    // Writes the open project's poster frame once the slider has come to
    // rest, so that a drag writes one picture rather than one per frame.
    QTimer previewSaving;
    int ribbonRequestId = 0;
    int ribbonPosition = 0;
    // The loader lives on its thread, a child of the window, and is deleted
    // there when the thread ends.
    FrameLoader* frameLoader = nullptr;
    QThread* loaderThread = nullptr;
    QVariantMap encodingParameters;
    QMutex openLock;
    // The project files and the recent list in the per-user data folder.
    ProjectLibrary projectLibrary;
    QSharedPointer<RecentProjectManager> recentManager;
    QMenu* languagesMenu = nullptr;
    QActionGroup* languageGroup = nullptr;
    TSTranslator* tsTranslator = nullptr;
    QTranslator* qmTranslator = nullptr;
    QString language;
    // The window's size before the screen bounds it.
    QSize firstSize;
    // Runs the encoders of one video; made with the window.
    ConversionPass* conversionPass = nullptr;
    // Makes the caption files of the same video; made with the window.
    CaptionPass* captionPass = nullptr;
    // Set while both passes are being started: either may end at once.
    bool startingPasses = false;
    bool formatsConverted = false;
    // Made with the first pass, so that an idle window keeps off the buses.
    SleepInhibitor* sleepInhibitor = nullptr;
    LauncherEntry* launcherEntry = nullptr;
    DesktopNotifier* desktopNotifier = nullptr;
    // Whether the window was in front when the last pass ended.
    bool passEndedInFront = false;
    // Videos asked for from outside, not opened yet, and what opens them.
    QStringList pendingVideos;
    QTimer* pendingVideosTimer = nullptr;
};
