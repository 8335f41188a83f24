// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPair>
#include <QPixmap>
#include <QPointer>
#include <QVector>
#include <QWidget>

class QSlider;

// A strip of thumbnails laid along the video's time line: each one is centred
// on its time and kept inside the widget; clicking one reports its time.
class FrameRibbon : public QWidget
{
    Q_OBJECT
public:
    explicit FrameRibbon(QWidget* parent = nullptr);

    // The left edge of a thumbnail frameWidth wide centred on the place of
    // time on a line from startCentre (time 0) to endCentre (the duration),
    // kept inside a ribbon width wide. Without a duration, the left end.
    static int thumbnailX(qint64 time, qint64 duration, int startCentre, int endCentre,
                          int frameWidth, int width);

    // The slider that picks the time beside the ribbon, its range the
    // ribbon's time line (0 to the duration): each thumbnail is centred under
    // the slider's handle at the thumbnail's time. Without one, the time line
    // runs from the ribbon's left edge to its right edge.
    void setSlider(const QSlider* slider);
    void setDuration(qint64 duration);
    void addFrame(const QPixmap& frame, qint64 time);
    QVector<QPixmap> getFrames() const;
    // Removes the thumbnails; the duration stays.
    void clear();

    // Left edge of a thumbnail of the given width at the time of thumbnail
    // `index`.
    int getFrameXPos(int index, int frameWidth) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The time is cut to int, as the poster slider holds it.
    void click(int Time);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool isShowing() const;
    // Where the time line starts and ends in the ribbon: the slider's handle
    // centres at its minimum and maximum, or the ribbon's ends.
    QPair<int, int> timeLine() const;

    QVector<QPixmap> m_frames;
    QVector<qint64> m_times;
    qint64 m_duration = 0;
    QPointer<const QSlider> m_slider;
};
