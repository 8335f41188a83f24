// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"

#include "aboutdlg.h"
#include "batchlistitem.h"
#include "encoding/videoencoderparameters.h"
#include "i18n/translate.h"
#include "project/project.h"
#include "project/projectsettings.h"
#include "project/recentprojectmanager.h"
#include "recentprojectlistitem.h"
#include "recentprojectmodel.h"
#include "ui_mainwindow.h"
#include "util/browsersupport.h"
#include "util/miscutils.h"
#include "video/frameloader.h"
#include "x11usertime.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <utility>

namespace {
const QString LanguageFolder = QStringLiteral("/language");
// How often videos asked for from outside look again for an idle window.
const int PENDING_VIDEOS_RETRY_MS = 250;

QString languageFolder()
{
    return getResourcesPath() + LanguageFolder;
}

// A language is listed by its own name, so that whoever reads it finds it:
// "german.ts" is "Deutsch", "russian.ts" "Русский". A file named after no
// language Qt knows keeps its name: "brazilian_portuguese.ts" is "Brazilian
// portuguese".
QString languageName(const QString& fileName)
{
    QString name = QFileInfo(fileName).baseName().replace(QLatin1Char('_'), QLatin1Char(' '));
    for (int code = QLocale::C + 1; code <= QLocale::LastLanguage; ++code) {
        const auto language = static_cast<QLocale::Language>(code);
        const QString english = QLocale::languageToString(language);
        if (english.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The language's own name without its country ("español de
        // España"); English's own name is that of a country's English.
        const QLocale locale(language);
        QString own = locale.nativeLanguageName();
        if (own.contains(locale.nativeCountryName()) && own.contains(QLatin1Char(' ')))
            own.truncate(own.indexOf(QLatin1Char(' ')));
        if (!own.isEmpty() && !own.contains(english))
            name = own;
        break;
    }
    name[0] = name.at(0).toUpper();
    return name;
}
} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindowClass)
{
    setupForm();
    recentManager = projectLibrary.store();
    setupProjectLists();
    pendingVideosTimer = new QTimer(this);
    pendingVideosTimer->setSingleShot(true);
    connect(pendingVideosTimer, &QTimer::timeout, this, &MainWindow::openPendingVideos);

    loadLanguages();
    loadSettings();
    if (!language.isEmpty()) {
        setupLanguage(language);
        ui->retranslateUi(this);
    }
    updateTitle();
    setupFormats();

    const QSignalBlocker blocker(ui->watermarkText);
    displayProjectConvertSettings(getDefaultConvertSettings());
    // The keys work on the start page from the first moment.
    ui->recentProjects->setFocus();
}

MainWindow::~MainWindow()
{
    closeProject();
    saveSettings();
    if (loaderThread) {
        loaderThread->quit();
        loaderThread->wait();
    }
}

void MainWindow::setupForm()
{
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/tovalumen.svg")));
    ui->previewRibbon->setSlider(ui->seekBar);
    // The outer thumbnails then sit under the handle at the slider's ends,
    // whole and without covering their neighbours.
    connect(ui->previewRibbon, &FrameRibbon::sliderInsetChanged, this,
            [this](int inset) { ui->seekBarLayout->setContentsMargins(inset, 0, inset, 0); });
    // The picture is on disk whatever ends the program later; the rest of
    // the project is saved as the video is closed.
    previewSaving.setSingleShot(true);
    previewSaving.setInterval(500);
    connect(&previewSaving, &QTimer::timeout, this, [this] {
        if (currentProject)
            projectLibrary.savePreview(*currentProject);
    });
    // The watermark is part of what the cache keys an output by.
    connect(ui->watermark, &QCheckBox::toggled, this, &MainWindow::updateAllConversionStatus);

    // One menu behind both settings buttons, so that the language list and
    // the batch switch look the same on either page.
    auto* settingsMenu = new QMenu(this);
    languagesMenu = settingsMenu->addMenu(QString());
    languageGroup = new QActionGroup(this);
    settingsMenu->addAction(ui->actBatchMode);
    settingsMenu->addAction(ui->actionAbout);
    ui->settings1->setMenu(settingsMenu);
    ui->settings2->setMenu(settingsMenu);
    ui->btBatchMode->setDefaultAction(ui->actBatchMode);
    const QIcon batchIcon(QStringLiteral(":/batch32.png"));
    ui->actBatchMode->setIcon(batchIcon);
    ui->btBatchMode->setIcon(batchIcon);

    ui->frBatch->hide();
    ui->conversionProgress->hide();
    ui->flashProgress->hide();

    for (const QString& method :
         {VideoEncoderParameters::RESIZE_METHOD_PAD, VideoEncoderParameters::RESIZE_METHOD_CROP,
          VideoEncoderParameters::RESIZE_METHOD_KEEP_RATIO})
        ui->resizeMethod->addItem(QString(), method);
    retranslateCodeTexts();
    ui->btCustomPoster->resize(80, 60);
    ui->optionsPane->installEventFilter(this);
    fitOptionsWidth();
    addShortcuts();
    // The presets exist before any video or language: 640 x 480 stands in.
    initVideoSize();
}

// Keys for what the mouse does most; each goes the way its button goes.
void MainWindow::addShortcuts()
{
    const auto add = [this](const QList<QKeySequence>& keys, const std::function<void()>& run) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, run);
    };
    add({QKeySequence::Open}, [this] {
        if (mode == IdleMode)
            openSelectedFile();
    });
    add({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}, [this] {
        if (ui->conversionButton->isEnabled())
            ui->conversionButton->click();
    });
    // Ctrl+Q whatever the desktop's key scheme says of quitting.
    add({QKeySequence(Qt::CTRL | Qt::Key_Q)}, [this] { close(); });
}

void MainWindow::setupProjectLists()
{
    recentModel = new RecentProjectModel(recentManager, this);

    QTableView* recent = ui->recentProjects;
    recent->setModel(recentModel);
    recent->setItemDelegate(new RecentProjectListItem(recent));
    // The delegates draw each poster at the view's icon size; a view has none
    // of its own.
    recent->setIconSize(QSize(72, 54));
    recent->hideColumn(0);
    recent->hideColumn(1);
    recent->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    recent->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    recent->setColumnWidth(3, 50);
    recent->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    recent->verticalHeader()->setDefaultSectionSize(60);

    QTableView* batch = ui->tvBatchProjects;
    batch->setModel(recentModel);
    connect(recentModel, &QAbstractItemModel::dataChanged, this, &MainWindow::updateBatchStart);
    batch->setItemDelegate(new BatchListItem(batch));
    batch->setIconSize(QSize(80, 60));
    // The style's minimum would widen the tick column beyond its 30 pixels.
    batch->horizontalHeader()->setMinimumSectionSize(30);
    batch->horizontalHeader()->setDefaultSectionSize(85);
    batch->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The names take what the tick and the remove mark leave of the column
    // beside its scroll bar.
    batch->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    batch->setColumnWidth(0, 30);
    // The remove mark sits 25 pixels into its cell (see ProjectListItemDelegate).
    batch->setColumnWidth(3, 36);
    batch->hideColumn(2);
    batch->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Each row as tall as its video's name needs at the names' width (see
    // BatchListItem), which changes with the scroll bar.
    batch->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    batch->verticalHeader()->setDefaultSectionSize(84);
    connect(batch->horizontalHeader(), &QHeaderView::sectionResized, batch, [batch](int column) {
        if (column == 1)
            batch->verticalHeader()->resizeSections(QHeaderView::ResizeToContents);
    });
    for (QTableView* list : {recent, batch}) {
        list->installEventFilter(this);
        list->setFocusPolicy(Qt::StrongFocus);
        // The arrows move within the list; Tab goes on to the next control.
        list->setTabKeyNavigation(false);
        // The delegates mark the whole row the keyboard is on.
        connect(list->selectionModel(), &QItemSelectionModel::currentChanged, list->viewport(),
                qOverload<>(&QWidget::update));
    }
}

void MainWindow::setupFormats()
{
    formats = {{VIDEO_WEBM_FORMAT, ui->webmFormat, ui->webmProgress},
               {VIDEO_MPEG4_FORMAT, ui->mpegFormat, ui->mp4Progress},
               {VIDEO_THEORA_FORMAT, ui->oggFormat, ui->oggProgress},
               {VIDEO_LOW_MPEG4_FORMAT, ui->lowMpegFormat, ui->lowProgress},
               {VIDEO_AV1_FORMAT, ui->av1Format, ui->av1Progress},
               {VIDEO_VP9_FORMAT, ui->vp9Format, ui->vp9Progress}};
    flashSetting = {VIDEO_FLASH, ui->flashFormat, ui->flashProgress};
    for (const VideoFormatSetting& setting : std::as_const(formats)) {
        setting.progressBar->hide();
        // Names of browsers and their releases: the same in every language.
        setting.checkBox->setToolTip(playingBrowsers(setting.format));
    }
    setupConversion();
}

bool MainWindow::isBatchMode() const
{
    return ui->btBatchMode->isChecked();
}

void MainWindow::setMode(OperationalMode newMode)
{
    conversionModeChanging(newMode);
    mode = newMode;
    setUpdatesEnabled(false);
    const bool idle = mode == IdleMode;
    for (QWidget* widget : std::initializer_list<QWidget*> {
             ui->settingsFrame1, ui->captionsGroup, ui->settingsFrame2, ui->newVideo, ui->settings2,
             ui->previewRibbon, ui->seekBar, ui->gbCompatibility, ui->cbCustomPoster,
             ui->btCustomPoster, ui->tvBatchProjects, ui->btBatchMode})
        widget->setEnabled(idle);
    if (!idle) {
        ui->conversionProgress->reset();
        ui->conversionProgress->setFormat(QStringLiteral("%p%"));
        conversionStart = QDateTime::currentDateTime();
    }
    ui->conversionProgress->setVisible(!idle);
    if (ui->flashFormat->isChecked()) {
        if (!idle)
            ui->flashProgress->reset();
        ui->flashProgress->setVisible(!idle);
    }
    ui->conversionButton->setText(idle ? tr("Start") : tr("Stop"));
    ui->conversionButton->setIcon(
        QIcon(idle ? QStringLiteral(":/start.png") : QStringLiteral(":/stop.png")));
    titlePercent = -1;
    updateTitle();
    setUpdatesEnabled(true);
}

void MainWindow::updateTitle()
{
    QString title = QCoreApplication::applicationName() + QLatin1Char(' ') +
        QCoreApplication::applicationVersion();
    if (currentProject)
        title += QStringLiteral(" - ") + currentProject->videoPath();
    // The progress goes first, where a task bar that cuts the title still
    // shows it.
    if (mode == ConversionMode && titlePercent >= 0)
        title.prepend(QStringLiteral("%1 % \u2013 ").arg(titlePercent));
    setWindowTitle(title);
}

void MainWindow::loadSettings()
{
    QSettings settings;
    language = settings.value(QStringLiteral("Language"), QStringLiteral("english.ts")).toString();
    firstSize = QSize(settings.value(QStringLiteral("MainWindow.Width"), width()).toInt(),
                      settings.value(QStringLiteral("MainWindow.Height"), height()).toInt());
    resize(firstSize);
    if (const QScreen* shown = screen())
        fitInto(shown->availableGeometry());
    if (settings.value(QStringLiteral("MainWindow.Maximized"), 0).toInt() != 0)
        showMaximized();
    multiThreadWebM = settings.value(QStringLiteral("MultiThreadWebM2"), 1).toInt() != 0;
    switchBatchMode(settings.value(QStringLiteral("BatchMode"), 0).toInt() != 0);
}

// The size kept from the last run, or the form's own, as far as the screen
// holds it: a larger screen's size must not put Start below this one's edge.
void MainWindow::fitInto(const QRect& available)
{
    // Before the window is first shown its frame is unknown: a title bar's
    // height stands in.
    QSize frame = frameGeometry().size() - size();
    if (frame.isEmpty())
        frame = QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight));
    const QSize room = (available.size() - frame).expandedTo(minimumSizeHint());
    resize(firstSize.boundedTo(room));
    if (!available.contains(frameGeometry()))
        move(available.topLeft());
}

// The options scroll up and down only: their column is as wide as their
// widest row, and keeps room for the scroll bar.
void MainWindow::fitOptionsWidth()
{
    ui->optionsScroll->setMinimumWidth(ui->optionsPane->minimumSizeHint().width() +
                                       ui->optionsScroll->verticalScrollBar()->sizeHint().width());
}

void MainWindow::saveSettings()
{
    QSettings settings;
    settings.setValue(QStringLiteral("Language"), language);
    settings.setValue(QStringLiteral("MainWindow.Width"), normalGeometry().width());
    settings.setValue(QStringLiteral("MainWindow.Height"), normalGeometry().height());
    settings.setValue(QStringLiteral("MainWindow.Maximized"), isMaximized() ? 1 : 0);
    settings.setValue(QStringLiteral("MultiThreadWebM2"), multiThreadWebM ? 1 : 0);
    settings.setValue(QStringLiteral("BatchMode"), ui->actBatchMode->isChecked() ? 1 : 0);
}

void MainWindow::loadLanguages()
{
    const QStringList files =
        QDir(languageFolder())
            .entryList({QStringLiteral("*.lng"), QStringLiteral("*.ts"), QStringLiteral("*.qm")},
                       QDir::Files, QDir::Name);
    for (const QString& fileName : files) {
        if (!QFileInfo(fileName).baseName().isEmpty())
            addLanguage(fileName);
    }
    languageGroup->setExclusive(true);
}

void MainWindow::addLanguage(const QString& fileName)
{
    auto* action = new QAction(languageName(fileName), this);
    action->setCheckable(true);
    action->setVisible(true);
    action->setData(fileName);
    connect(action, &QAction::triggered, this, &MainWindow::changeLanguage);
    languagesMenu->addAction(action);
    languageGroup->addAction(action);
}

void MainWindow::setupLanguage(const QString& fileName)
{
    const bool compiled = fileName.endsWith(QStringLiteral(".qm"), Qt::CaseInsensitive);
    if (!installTranslation(languageFolder() + QLatin1Char('/') + fileName, compiled))
        return;
    language = fileName;
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    for (QAction* action : languageGroup->actions()) {
        if (action->data().toString() == fileName) {
            action->setChecked(true);
            break;
        }
    }
    initVideoSize();
}

// Loads the file into the translator of its kind and makes that translator
// the only one installed; a file that does not load changes nothing.
bool MainWindow::installTranslation(const QString& path, bool compiled)
{
    bool loaded = false;
    QTranslator* chosen = nullptr;
    QTranslator* other = nullptr;
    if (compiled) {
        if (!qmTranslator)
            qmTranslator = new QTranslator(this);
        loaded = qmTranslator->load(path);
        chosen = qmTranslator;
        other = tsTranslator;
    } else {
        if (!tsTranslator)
            tsTranslator = new TSTranslator(this);
        loaded = tsTranslator->load(path);
        chosen = tsTranslator;
        other = qmTranslator;
    }
    if (!loaded)
        return false;
    if (other)
        QCoreApplication::removeTranslator(other);
    QCoreApplication::installTranslator(chosen);
    return true;
}

void MainWindow::changeLanguage()
{
    if (auto* action = qobject_cast<QAction*>(sender()))
        setupLanguage(action->data().toString());
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retranslateCodeTexts();
    } else {
        QMainWindow::changeEvent(event);
    }
}

// The texts the form does not hold, in the language now chosen; the lists ask
// their model again as they are drawn.
void MainWindow::retranslateCodeTexts()
{
    languagesMenu->setTitle(tr("Languages"));
    const QStringList methods {tr("Letterbox"), tr("Crop"), tr("Keep ratio")};
    for (int i = 0; i < methods.size() && i < ui->resizeMethod->count(); ++i)
        ui->resizeMethod->setItemText(i, methods.at(i));
    ui->conversionButton->setText(mode == IdleMode ? tr("Start") : tr("Stop"));
    ui->recentProjects->viewport()->update();
    ui->tvBatchProjects->viewport()->update();
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape would otherwise reach nothing useful and is easy to hit by
    // accident while a conversion runs.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (mode == ConversionMode) {
        const auto answer = QMessageBox::question(
            this, QString(), tr("A video is being converted. Stop the conversion and quit?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        // An end request while the question was open has dismissed it, and
        // its own close() has found this one under way.
        if (answer != QMessageBox::Yes && !endRequested) {
            event->ignore();
            return;
        }
        if (mode == ConversionMode)
            cancelConversion();
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::quitOnRequest()
{
    endRequested = true;
    if (mode == ConversionMode)
        cancelConversion();
    // A dialog's own loop ends once this returns; one that refuses to close
    // (a message without a way out) is left to the program's end.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (modal == this || !modal->close())
            break;
    }
    close();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls() && mode == IdleMode)
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasUrls() || mode != IdleMode)
        return;
    // Anything but an existing file keeps its place, as nothing.
    QStringList paths;
    const QList<QUrl> urls = event->mimeData()->urls();
    for (const QUrl& url : urls) {
        const QFileInfo file(url.toLocalFile());
        const bool isFile =
            url.scheme().compare(QStringLiteral("file"), Qt::CaseInsensitive) == 0 &&
            file.exists() && file.isFile();
        paths << (isFile ? file.filePath() : QString());
    }
    openVideoFiles(paths);
}

// The first video opens on its page (ticked, in batch mode); in batch mode
// the others join the lists as projects, not ticked and not opened.
void MainWindow::openVideoFiles(const QStringList& paths)
{
    for (int i = 0; i < paths.size(); ++i) {
        if (!paths.at(i).isEmpty()) {
            if (i == 0)
                newOrOpenVideo(paths.at(i));
            else
                tryProject(paths.at(i));
        }
        recentModel->update();
        if (!isBatchMode())
            break;
    }
    // Reading the list again has cleared the batch list's selection of the
    // open video.
    if (isBatchMode() && paths.size() > 1)
        selectCurrentProject();
}

void MainWindow::openVideos(const QStringList& paths)
{
    pendingVideos += paths;
    bringToFront();
    // Never at once: the caller (a bus call, start-up) is not to wait for the
    // video or for an error box.
    if (!pendingVideos.isEmpty())
        pendingVideosTimer->start(0);
}

void MainWindow::openPendingVideos()
{
    // A conversion (with its publishing) and every dialog work on the open
    // project and the recent list: opening a video under them would pull
    // those away.
    if (mode != IdleMode || QApplication::activeModalWidget()) {
        pendingVideosTimer->start(PENDING_VIDEOS_RETRY_MS);
        return;
    }
    const QStringList paths = std::exchange(pendingVideos, {});
    if (paths.size() > 1 && !isBatchMode())
        switchBatchMode(true);
    openVideoFiles(paths);
}

void MainWindow::bringToFront()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    // The request comes from another program, maybe long after the last X
    // event this one saw. With that event's time the X server, or the window
    // manager, would take the window that got the focus since then for the
    // one the user wants, and keep it in front.
    takeX11UserTimeNow();
    activateWindow();
}

void MainWindow::showRecentProjects()
{
    closeProject();
    recentModel->update();
    updateTitle();
    ui->stackedWidget->setCurrentWidget(ui->recentProjectsPage);
    ui->recentProjects->setFocus();
}

void MainWindow::showAbout()
{
    AboutDlg dialog(nullptr);
    dialog.exec();
}

void MainWindow::projectSelected(const QModelIndex& index)
{
    if (QApplication::mouseButtons() & Qt::LeftButton)
        useListEntry(index);
}

// Return on an entry of the start page or the batch list does what a press
// does; Delete removes the entry.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->optionsPane && event->type() == QEvent::LayoutRequest)
        fitOptionsWidth();
    auto* view = qobject_cast<QAbstractItemView*>(watched);
    if (view != ui->recentProjects && view != ui->tvBatchProjects)
        return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn && !view->currentIndex().isValid())
        view->setCurrentIndex(view->model()->index(0, view == ui->recentProjects ? 2 : 1));
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        view->viewport()->update();
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    const QModelIndex current = view->currentIndex();
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current.isValid())
            useListEntry(current.sibling(current.row(), current.column() == 3 ? 3 : 1));
        return true;
    case Qt::Key_Delete:
        if (current.row() >= 1)
            removeRecentProject(current.row());
        return true;
    case Qt::Key_Space:
        // The tick of the row the keyboard is on, whichever cell that is.
        if (view != ui->tvBatchProjects || current.row() < 1)
            return QMainWindow::eventFilter(watched, event);
        recentModel->setData(current.siblingAtColumn(0),
                             current.siblingAtColumn(0).data(Qt::CheckStateRole).toBool()
                                 ? Qt::Unchecked
                                 : Qt::Checked,
                             Qt::CheckStateRole);
        return true;
    default:
        return QMainWindow::eventFilter(watched, event);
    }
}

void MainWindow::useListEntry(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    switch (index.column()) {
    case 1:
    case 2:
        if (row == 0) {
            openSelectedFile();
        } else if (const QSharedPointer<Project> project = recentManager->getProject(row - 1)) {
            // An entry whose project file is unreadable has no project to open.
            const QString path = project->videoPath();
            if (!currentProject || currentProject->videoPath() != path)
                newOrOpenVideo(path);
        }
        break;
    case 3:
        if (row >= 1)
            removeRecentProject(row);
        break;
    default:
        break;
    }
}

void MainWindow::openSelectedFile()
{
    // Where the last video opened lies: the next one is often beside it.
    QString folder =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QDir::separator();
    const QSharedPointer<Project> last =
        currentProject ? currentProject : recentManager->getProject(0);
    if (last && QFileInfo(last->videoPath()).absoluteDir().exists())
        folder = QFileInfo(last->videoPath()).absolutePath();
    const QString file =
        QFileDialog::getOpenFileName(this, tr("Select a video file to open"), folder,
                                     getVideoFilesFilter(), nullptr, QFileDialog::ReadOnly);
    if (!file.isEmpty())
        newOrOpenVideo(file);
}

void MainWindow::removeRecentProject(int row)
{
    const auto answer = QMessageBox::question(
        this, QString(), tr("Are you sure you want to remove this video from list?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer == QMessageBox::Yes)
        recentModel->removeProject(row, false);
}

void MainWindow::newOrOpenVideo(const QString& videoPath)
{
    const QMutexLocker locker(&openLock);
    if (!videoPath.isEmpty() && newProject(videoPath)) {
        recentModel->update();
        // Reading the list again has cleared the batch list's selection.
        if (isBatchMode())
            selectCurrentProject();
    }
}

QString MainWindow::getVideoFilesFilter() const
{
    const QList<QPair<QString, QString>> types {
        {tr("DVD file"), QStringLiteral("*.vob")},
        {tr("Flash Video File"), QStringLiteral("*.flv *.f4v")},
        {tr("MJPEG Video File"), QStringLiteral("*.mjp *.mjpg")},
        {tr("MPEG Media file"),
         QStringLiteral("*.mpg *.mpeg *.mpeg4 *.mpe *.m1v *.m2v *.mpv2 *.mp2v *.m2ts *.m2t *.mts")},
        {tr("MPEG4 file"), QStringLiteral("*.mp4 *.m4v *.mp4v *.mpv4 *.hdmov *.3gp *.3gpp")},
        {tr("Matroska Media file"), QStringLiteral("*.mkv")},
        {tr("Ogg Media file"), QStringLiteral("*.ogm *.ogv")},
        {tr("QuickTime file"), QStringLiteral("*.mov *.3g2 *.3gp2 *.movie")},
        {tr("Real Media file"), QStringLiteral("*.rm *.ram *.rpm *.rmm")},
        {tr("Video file"), QStringLiteral("*.avi")},
        {tr("WebM video file"), QStringLiteral("*.webm")},
        {tr("Windows Media file"), QStringLiteral("*.wmv *.wmp *.wm *.asf")},
        {tr("YUV Video File"), QStringLiteral("*.yuv")},
    };
    const QString entry = QStringLiteral("%1 (%2)");
    QStringList allPatterns;
    QStringList entries;
    for (const auto& type : types) {
        allPatterns << type.second;
        entries << entry.arg(type.first, type.second);
    }
    entries.prepend(entry.arg(tr("All video files"), allPatterns.join(QLatin1Char(' '))));
    return entries.join(QStringLiteral(";;"));
}
