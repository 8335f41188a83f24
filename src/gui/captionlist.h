// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "captions/captiontrack.h"

#include <QLocale>
#include <QVector>
#include <QWidget>

class QBoxLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The caption tracks of a video for the video page: a list with a tick box
// per track that can become text, the track that a page shows first marked,
// the others (pictures) greyed with the reason, and a button that adds a
// captions file from elsewhere.
class CaptionList : public QWidget
{
    Q_OBJECT
public:
    explicit CaptionList(QWidget* parent = nullptr);

    // Shows the tracks, ticked where chosen is true; the mark goes to the
    // chosen track in the language of `user`, else to the first chosen one.
    void setTracks(const QVector<CaptionTrack>& tracks, const QVector<bool>& chosen,
                   const QLocale& user = QLocale());
    QVector<CaptionTrack> tracks() const { return m_tracks; }
    // Whether each track is ticked, in the order of tracks().
    QVector<bool> chosen() const;
    // The index of the marked track; -1 when none is chosen.
    int defaultTrack() const { return m_default; }

signals:
    // The user ticked or cleared a track.
    void trackChosen(int track, bool chosen);
    // The user picked a captions file to add.
    void fileAdded(const QString& path);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void itemChanged(QListWidgetItem* item);
    void addFile();
    void showTracks();
    void markDefault();
    void fitHeight();
    QString describe(const CaptionTrack& track) const;

    QListWidget* m_list;
    QPushButton* m_add;
    QBoxLayout* m_layout;
    QVector<CaptionTrack> m_tracks;
    QLocale m_user;
    int m_default = -1;
};
