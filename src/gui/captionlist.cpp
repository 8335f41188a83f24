// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captionlist.h"

#include <QBoxLayout>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>
#include <QStandardPaths>
#include <QTextLayout>
#include <QtMath>

#include <utility>

namespace {
const QString LastFolderKey = QStringLiteral("lastCaptionsDir");

// The size of a text of several lines as it is drawn, with the line heights
// of the fonts that stand in for characters the font lacks ("日本語"): a list
// sizes such rows too short and cuts their last line to "…".
QSize textSize(const QString& text, const QFont& font)
{
    QString lines = text;
    QTextLayout layout(lines.replace(QLatin1Char('\n'), QChar::LineSeparator), font);
    layout.beginLayout();
    qreal width = 0;
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(1e6);
        width = qMax(width, line.naturalTextWidth());
        height += line.height();
    }
    layout.endLayout();
    const int margin = QFontMetrics(font).averageCharWidth();
    return QSize(qCeil(width) + 2 * margin, qCeil(height) + margin / 2);
}
} // namespace

CaptionList::CaptionList(QWidget* parent)
    : QWidget(parent)
    , m_list(new QListWidget(this))
    , m_add(new QPushButton(this))
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    m_list->setObjectName(QStringLiteral("captionTracks"));
    m_add->setObjectName(QStringLiteral("btAddCaptions"));
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Rows of two lines show both.
    m_list->setWordWrap(true);
    m_list->installEventFilter(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_list, 1);
    m_layout->addWidget(m_add, 0, Qt::AlignTop);
    m_add->setText(tr("Add captions file…"));
    connect(m_list, &QListWidget::itemChanged, this, &CaptionList::itemChanged);
    connect(m_add, &QPushButton::clicked, this, &CaptionList::addFile);
}

void CaptionList::setTracks(const QVector<CaptionTrack>& tracks, const QVector<bool>& chosen,
                            const QLocale& user)
{
    m_tracks = tracks;
    m_user = user;
    const QSignalBlocker blocker(m_list);
    showTracks();
    for (int i = 0; i < m_tracks.size() && i < chosen.size(); ++i) {
        if (m_tracks.at(i).convertible)
            m_list->item(i)->setCheckState(chosen.at(i) ? Qt::Checked : Qt::Unchecked);
    }
    markDefault();
}

QVector<bool> CaptionList::chosen() const
{
    QVector<bool> ticked;
    for (int i = 0; i < m_tracks.size(); ++i)
        ticked << (m_tracks.at(i).convertible && m_list->item(i)->checkState() == Qt::Checked);
    return ticked;
}

QString CaptionList::describe(const CaptionTrack& track) const
{
    const QString source = track.isStream() ? tr("in the video, %1").arg(track.format)
                                            : QFileInfo(track.file).fileName();
    QString text = QStringLiteral("%1 (%2)").arg(track.label, source);
    // The reason on a line of its own, as it is long.
    if (!track.convertible)
        text += QLatin1Char('\n') + track.reason;
    return text;
}

void CaptionList::showTracks()
{
    m_list->clear();
    for (const CaptionTrack& track : std::as_const(m_tracks)) {
        auto* item = new QListWidgetItem(describe(track), m_list);
        item->setToolTip(track.isStream() ? track.reason : track.file);
        if (track.convertible) {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        } else {
            item->setFlags(Qt::NoItemFlags);
            item->setSizeHint(textSize(item->text(), m_list->font()));
        }
    }
    if (m_tracks.isEmpty()) {
        auto* item = new QListWidgetItem(tr("No captions found with the video."), m_list);
        item->setFlags(Qt::NoItemFlags);
    }
}

// In a narrow row the button goes under the list, which keeps the row's
// width.
void CaptionList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Beside the button the list keeps room for a track's name and file on
    // one line ("English (talk.en.srt)").
    const int listWidth = 28 * m_list->fontMetrics().averageCharWidth();
    const bool beside =
        event->size().width() >= listWidth + m_layout->spacing() + m_add->sizeHint().width();
    m_layout->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_layout->setAlignment(m_add, beside ? Qt::AlignTop : Qt::AlignRight);
}

// A narrower list wraps more rows onto two lines.
bool CaptionList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->size().width() != resize->oldSize().width())
            fitHeight();
    }
    return QWidget::eventFilter(watched, event);
}

// Up to a few rows tall, so that the poster above keeps its room, and down
// to three in a small window, where the poster gives way first; more rows
// scroll.
void CaptionList::fitHeight()
{
    // The rows as laid out at the list's width: a wrapped row is taller
    // than its size hint says.
    m_list->doItemsLayout();
    const auto rowsHeight = [this](int rows) {
        int height = 0;
        for (int row = 0; row < m_list->count() && row < rows; ++row)
            height += m_list->visualItemRect(m_list->item(row)).height();
        return height + 2 * m_list->frameWidth();
    };
    // Never less than three lines: the note of an empty list wraps in a
    // narrow window.
    const int threeLines = 3 * m_list->fontMetrics().lineSpacing() + 2 * m_list->frameWidth();
    const int least = qMax(rowsHeight(3), threeLines);
    m_list->setMinimumHeight(least);
    m_list->setMaximumHeight(qMax(rowsHeight(4), least));
}

// The marked track is the one a page shows first.
void CaptionList::markDefault()
{
    QVector<CaptionTrack> ticked;
    QVector<int> indexes;
    const QVector<bool> isChosen = chosen();
    for (int i = 0; i < m_tracks.size(); ++i) {
        if (isChosen.at(i)) {
            ticked << m_tracks.at(i);
            indexes << i;
        }
    }
    const int marked = defaultCaptionTrack(ticked, m_user);
    m_default = marked < 0 ? -1 : indexes.at(marked);
    const QSignalBlocker blocker(m_list);
    for (int i = 0; i < m_tracks.size(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        QFont font = item->font();
        font.setBold(i == m_default);
        item->setFont(font);
        item->setText(i == m_default ? tr("%1, shown first").arg(describe(m_tracks.at(i)))
                                     : describe(m_tracks.at(i)));
    }
    fitHeight();
}

void CaptionList::itemChanged(QListWidgetItem* item)
{
    const int track = m_list->row(item);
    if (track < 0 || track >= m_tracks.size())
        return;
    markDefault();
    emit trackChosen(track, item->checkState() == Qt::Checked);
}

void CaptionList::addFile()
{
    QSettings settings;
    const QString documents =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QDir::separator();
    const QString file = QFileDialog::getOpenFileName(
        this, tr("Add captions file"), settings.value(LastFolderKey, documents).toString(),
        tr("Captions") + QStringLiteral(" (*.srt *.vtt)"));
    if (file.isEmpty())
        return;
    settings.setValue(LastFolderKey, QFileInfo(file).absolutePath());
    emit fileAdded(file);
}

void CaptionList::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_add->setText(tr("Add captions file…"));
        const QVector<bool> ticked = chosen();
        setTracks(m_tracks, ticked, m_user);
    }
    QWidget::changeEvent(event);
}
