// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "publishdlg.h"

#include "ftpmanager.h"
#include "project/projectsettings.h"
#include "publish/publishrequest.h"
#include "ui_publishdlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
// QSettings groups holding the recent folders and the recent HTML pages.
const QString RECENT_PUBLISH = QStringLiteral("RecentPublish");
const QString RECENT_HTML = QStringLiteral("RecentHtml");
// Index file name used when no page name is proposed and the field is left empty.
const QString DEFAULT_INDEX = QStringLiteral("tlm.html");

// The Documents folder plus the application name: shown at start and used when the folder field is
// left empty on accept.
QString defaultPublishFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QDir::separator() +
        QCoreApplication::applicationName();
}

// Paths are kept with "/" whatever the user typed, on every platform.
QString slashed(const QString& path)
{
    // The copy is needed because replace works in place.
    return QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Entries are read under the keys "0", "1" and on, up to the box's maximum, stopping at the first
// empty one.
void loadRecent(QSettings& settings, const QString& group, QComboBox* box)
{
    settings.beginGroup(group);
    for (int i = 0; i < box->maxCount(); ++i) {
        const QString entry = settings.value(QString::number(i)).toString();
        if (entry.isEmpty())
            break;
        box->addItem(entry);
    }
    settings.endGroup();
}

void saveRecent(QSettings& settings, const QString& group, const QComboBox* box)
{
    // The group is cleared first, so entries from a longer earlier list don't outlive the new
    // count; items are keyed by position, the order loadRecent reads them back in.
    settings.remove(group);
    settings.beginGroup(group);
    for (int i = 0; i < box->count(); ++i)
        settings.setValue(QString::number(i), box->itemText(i));
    settings.endGroup();
}

// The text just used goes first, so that the box shows it next time; an
// entry that differs only in case gives way to it, and the oldest entry
// goes when the box is full.
void rememberText(QComboBox* box)
{
    const QString text = box->currentText().trimmed();
    if (text.isEmpty())
        return;
    // Walked from the end, so a removal doesn't shift entries still to be checked.
    for (int i = box->count() - 1; i >= 0; --i) {
        if (box->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            box->removeItem(i);
    }
    // With a maximum of 10 and 10 entries, one goes, and the new text brings the count back to 10.
    while (box->count() >= box->maxCount())
        box->removeItem(box->count() - 1);
    box->insertItem(0, text);
    box->setCurrentIndex(0);
}
} // namespace

PublishDlg::PublishDlg(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::PublishDlgClass)
    , m_pageName(DEFAULT_INDEX)
{
    ui->setupUi(this);
    // Adds a close button and drops the context help button.
    setWindowFlags((windowFlags() | Qt::WindowCloseButtonHint) & ~Qt::WindowContextHelpButtonHint);

    // Each target's radio button enables its own controls; the open-after-publish box belongs to
    // both the folder and the page target.
    connect(ui->rbPublishToFolder, &QRadioButton::toggled, ui->edPublishFolder,
            &QWidget::setEnabled);
    connect(ui->rbPublishToFolder, &QRadioButton::toggled, ui->btnBrowseFolder,
            &QWidget::setEnabled);
    connect(ui->rbPublishToFolder, &QRadioButton::toggled, ui->cbOpenAfterPublish,
            &QWidget::setEnabled);
    connect(ui->rbPublishToFtp, &QRadioButton::toggled, ui->cbFtp, &QWidget::setEnabled);
    connect(ui->rbPublishToFtp, &QRadioButton::toggled, ui->btnFtpManager, &QWidget::setEnabled);
    connect(ui->rbPublishToFtp, &QRadioButton::toggled, ui->edFtpFolder, &QWidget::setEnabled);
    connect(ui->rbPublishToHTML, &QRadioButton::toggled, ui->edPublishHTML, &QWidget::setEnabled);
    connect(ui->rbPublishToHTML, &QRadioButton::toggled, ui->btnBrowseHTML, &QWidget::setEnabled);
    connect(ui->rbPublishToHTML, &QRadioButton::toggled, ui->cbOpenAfterPublish,
            &QWidget::setEnabled);
    // Disabled for page insertion, whose branch of saveParameters writes no index file name.
    connect(ui->rbPublishToHTML, &QRadioButton::toggled, ui->edIndexName, &QWidget::setDisabled);
    connect(ui->btnBrowseFolder, &QPushButton::clicked, this, &PublishDlg::selectPublishFolder);
    connect(ui->btnBrowseHTML, &QPushButton::clicked, this, &PublishDlg::selectPublishHTML);
    connect(ui->btnFtpManager, &QPushButton::clicked, this, &PublishDlg::showFtpManager);
    connect(ui->pushButton, &QPushButton::clicked, this, &PublishDlg::accept);

    // displayParameters later overwrites this for a stored folder target.
    ui->edPublishFolder->setEditText(defaultPublishFolder());
    loadSettings();
    updateFtpList();
}

PublishDlg::~PublishDlg()
{
    // Runs whether the dialog was accepted or not, so the recent lists and FTP locations are
    // stored either way; only accept puts the text just used first.
    saveSettings();
}

void PublishDlg::setParameters(QMap<QString, QVariant>* parameters)
{
    // The map is written into on accept, so it must outlive the dialog. The controls are filled at
    // once using the proposed page name, so setProposedPageName must come first, as publish calls
    // them.
    m_parameters = parameters;
    displayParameters();
}

void PublishDlg::setProposedPageName(const QString& name)
{
    // An empty proposal falls back to DEFAULT_INDEX.
    m_pageName = name.isEmpty() ? DEFAULT_INDEX : name;
}

void PublishDlg::loadSettings()
{
    QSettings settings;
    loadRecent(settings, RECENT_PUBLISH, ui->edPublishFolder);
    loadRecent(settings, RECENT_HTML, ui->edPublishHTML);
}

void PublishDlg::saveSettings() const
{
    QSettings settings;
    saveRecent(settings, RECENT_PUBLISH, ui->edPublishFolder);
    saveRecent(settings, RECENT_HTML, ui->edPublishHTML);

    m_locations.save();
}

void PublishDlg::updateFtpList()
{
    // The names are listed again in store order and the shown one is selected again by exact,
    // case-sensitive text; if it is gone, nothing is selected.
    const QString shown = ui->cbFtp->currentText();
    ui->cbFtp->clear();
    for (const FtpLocation& location : m_locations.locations())
        ui->cbFtp->addItem(location.name);
    ui->cbFtp->setCurrentIndex(
        ui->cbFtp->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void PublishDlg::displayParameters()
{
    if (!m_parameters)
        return;
    const QMap<QString, QVariant>& parameters = *m_parameters;
    // Only a known stored type picks a radio button; an unknown or empty type leaves the form's
    // own defaults.
    const QString type = parameters.value(PUBLISH_TYPE).toString();
    if (type == PUBLISH_TYPE_LOCAL) {
        ui->rbPublishToFolder->setChecked(true);
        ui->edPublishFolder->setEditText(parameters.value(PUBLISH_PATH).toString());
        ui->cbOpenAfterPublish->setChecked(parameters.value(PUBLISH_PREVIEW).toBool());
    } else if (type == PUBLISH_TYPE_FTP) {
        ui->rbPublishToFtp->setChecked(true);
        ui->edFtpFolder->setText(parameters.value(PUBLISH_PATH).toString());
        const QUrl server(parameters.value(PUBLISH_FTP_SERVER).toString());
        int selected = -1;
        const QList<FtpLocation>& locations = m_locations.locations();
        // The first location whose URL equals the stored server is selected; none matching leaves
        // no selection.
        for (int i = 0; i < locations.size() && selected < 0; ++i) {
            if (locations.at(i).url == server)
                selected = i;
        }
        ui->cbFtp->setCurrentIndex(selected);
    } else if (type == PUBLISH_TYPE_HTML) {
        ui->rbPublishToHTML->setChecked(true);
        ui->edPublishHTML->setEditText(parameters.value(PUBLISH_HTML).toString());
        ui->cbOpenAfterPublish->setChecked(parameters.value(PUBLISH_PREVIEW).toBool());
    }
    const QString index = parameters.value(PUBLISH_INDEX_FILE).toString();
    // A stored index name wins over the proposed page name.
    ui->edIndexName->setText(index.isEmpty() ? m_pageName : index);
}

void PublishDlg::saveParameters()
{
    // Only the chosen target's keys are written; keys left from another target stay in the map.
    // m_parameters must be set, which accept checks.
    QMap<QString, QVariant>& parameters = *m_parameters;
    const QString index = ui->edIndexName->text().trimmed();
    if (ui->rbPublishToFolder->isChecked()) {
        const QString folder = ui->edPublishFolder->currentText().trimmed();
        parameters.insert(PUBLISH_TYPE, PUBLISH_TYPE_LOCAL);
        parameters.insert(PUBLISH_PATH,
                          slashed(folder.isEmpty() ? defaultPublishFolder() : folder));
        parameters.insert(PUBLISH_PREVIEW, ui->cbOpenAfterPublish->isChecked());
        parameters.insert(PUBLISH_INDEX_FILE, index.isEmpty() ? m_pageName : index);
    } else if (ui->rbPublishToFtp->isChecked()) {
        const QList<FtpLocation>& locations = m_locations.locations();
        const int selected = ui->cbFtp->currentIndex();
        // setFtpDestination gets the folder and the chosen location, or nullptr when none is
        // selected or the index is out of range.
        setFtpDestination(parameters, slashed(ui->edFtpFolder->text().trimmed()),
                          selected >= 0 && selected < locations.size() ? &locations.at(selected)
                                                                       : nullptr);
        parameters.insert(PUBLISH_INDEX_FILE, index.isEmpty() ? m_pageName : index);
    } else {
        parameters.insert(PUBLISH_TYPE, PUBLISH_TYPE_HTML);
        parameters.insert(PUBLISH_PREVIEW, ui->cbOpenAfterPublish->isChecked());
        parameters.insert(PUBLISH_HTML, slashed(ui->edPublishHTML->currentText().trimmed()));
    }
}

void PublishDlg::accept()
{
    if (m_parameters)
        saveParameters();
    // Both recent lists take their current text, whichever target was chosen.
    rememberText(ui->edPublishFolder);
    rememberText(ui->edPublishHTML);
    QDialog::accept();
}

void PublishDlg::selectPublishFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Browse for folder"),
                                                             ui->edPublishFolder->currentText(),
                                                             QFileDialog::ShowDirsOnly);
    // Shown with native separators; saveParameters turns them back to "/".
    if (!folder.isEmpty())
        ui->edPublishFolder->setEditText(QDir::toNativeSeparators(folder));
}

void PublishDlg::selectPublishHTML()
{
    const QString current = ui->edPublishHTML->currentText();
    // Browsing starts in the current page's folder, or in Documents when the field is empty.
    const QString start = current.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QDir::separator()
        : QFileInfo(current).path();
    const QString page =
        QFileDialog::getOpenFileName(this, tr("Browse for HTML file"), start,
                                     tr("HTML pages") + QStringLiteral(" (*.html *.xhtml *.htm)"));
    if (!page.isEmpty())
        ui->edPublishHTML->setEditText(QDir::toNativeSeparators(page));
}

void PublishDlg::showFtpManager()
{
    // Made on first use and kept as the dialog's child for later openings; it edits the same
    // location store the dialog saves.
    if (!m_ftpManager) {
        m_ftpManager = new FtpManager(this);
        m_ftpManager->setStore(&m_locations);
    }
    // The count before the manager runs lets a newly added location be recognised; it is taken to
    // be listed last.
    const int before = m_locations.locations().size();
    m_ftpManager->exec();
    updateFtpList();
    // A location just added is the one the user means to publish to.
    if (m_locations.locations().size() > before)
        ui->cbFtp->setCurrentIndex(ui->cbFtp->count() - 1);
}
