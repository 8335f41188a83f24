// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frameribbon.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

FrameRibbon::FrameRibbon(QWidget* parent)
    : QWidget(parent)
{ }

void FrameRibbon::setDuration(qint64 duration)
{
    if (duration == m_duration)
        return;
    m_duration = duration;
    update();
}

void FrameRibbon::addFrame(const QPixmap& frame, qint64 time)
{
    // The pixmap and its time share an index; each reader pairs m_frames[i] with m_times[i].
    m_frames.append(frame);
    m_times.append(time);
    updateGeometry();
    update();
    // The inset depends on the first thumbnail's width, so it is checked after each addition.
    updateSliderInset();
}

QVector<QPixmap> FrameRibbon::getFrames() const
{
    return m_frames;
}

void FrameRibbon::clear()
{
    // The slider keeps its inset until the next thumbnails come: it does not
    // jump while they are replaced.
    m_frames.clear();
    m_times.clear();
    updateGeometry();
    update();
}

int FrameRibbon::thumbnailX(qint64 time, qint64 duration, int startCentre, int endCentre,
                            int frameWidth, int width)
{
    // A duration of zero or less returns 0 before the division, putting every thumbnail at the
    // left edge.
    if (duration <= 0)
        return 0;
    // The span is widened to 64 bits before the multiply. Example: centres 10 and 410, time 250 of
    // 1000: centre 110, and a frame 80 wide starts at 70.
    const qint64 centre =
        startCentre + static_cast<qint64>(endCentre - startCentre) * time / duration;
    const qint64 x = centre - frameWidth / 2;
    // Clamped into the ribbon: width 500 and frame 80 allow 0 to 420, so time 0 (x −30) draws at
    // 0; qMax keeps the bound at 0 when a frame is wider than the ribbon.
    return static_cast<int>(qBound(qint64(0), x, qint64(qMax(0, width - frameWidth))));
}

void FrameRibbon::setSlider(const QSlider* slider)
{
    m_slider = slider;
    update();
}

int FrameRibbon::getFrameXPos(int index, int frameWidth) const
{
    const QPair<int, int> line = timeLine();
    return thumbnailX(m_times.value(index), m_duration, line.first, line.second, frameWidth,
                      width());
}

int FrameRibbon::sliderInset() const
{
    if (!m_slider || m_frames.isEmpty())
        return 0;
    // The handle's least centre is at the left end, whichever way the slider runs.
    const int handleInset =
        qMin(handleCentre(m_slider->minimum()), handleCentre(m_slider->maximum()));
    // Half the first thumbnail minus the handle's least centre: a frame 80 wide and a handle
    // centred 12 from the slider's edge give 28, never below 0.
    return qMax(0, m_frames.first().width() / 2 - handleInset);
}

void FrameRibbon::updateSliderInset()
{
    const int inset = sliderInset();
    if (inset == m_sliderInset)
        return;
    m_sliderInset = inset;
    emit sliderInsetChanged(inset);
}

QPair<int, int> FrameRibbon::timeLine() const
{
    // Without a slider the time line spans the whole ribbon.
    if (!m_slider)
        return {0, width()};
    const auto inRibbon = [this](int x) {
        // Going through global coordinates maps the slider's x into the ribbon even when the two
        // widgets have different parents.
        return mapFromGlobal(m_slider->mapToGlobal(QPoint(x, 0))).x();
    };
    return {inRibbon(handleCentre(m_slider->minimum())),
            inRibbon(handleCentre(m_slider->maximum()))};
}

int FrameRibbon::handleCentre(int value) const
{
    // As QSlider describes itself to its style.
    QStyleOptionSlider option;
    option.initFrom(m_slider);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = m_slider->orientation();
    option.minimum = m_slider->minimum();
    option.maximum = m_slider->maximum();
    option.tickPosition = m_slider->tickPosition();
    option.tickInterval = m_slider->tickInterval();
    // Set when exactly one of inverted appearance and right-to-left layout holds, or for a
    // vertical slider unless inverted.
    option.upsideDown = option.orientation == Qt::Horizontal
        ? m_slider->invertedAppearance() != (option.direction == Qt::RightToLeft)
        : !m_slider->invertedAppearance();
    // The direction is in upsideDown already.
    option.direction = Qt::LeftToRight;
    option.singleStep = m_slider->singleStep();
    option.pageStep = m_slider->pageStep();
    option.sliderPosition = value;
    option.sliderValue = value;
    return m_slider->style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, m_slider)
        .center()
        .x();
}

QSize FrameRibbon::sizeHint() const
{
    // With no thumbnails the ribbon asks for no size; otherwise it asks for the tallest
    // thumbnail's height and leaves the width to the layout.
    if (m_frames.isEmpty())
        return QSize(-1, -1);
    const auto tallest = std::max_element(
        m_frames.cbegin(), m_frames.cend(),
        [](const QPixmap& a, const QPixmap& b) { return a.height() < b.height(); });
    return QSize(-1, tallest->height());
}

QSize FrameRibbon::minimumSizeHint() const
{
    // The row never shrinks below its tallest thumbnail.
    return sizeHint();
}

bool FrameRibbon::isShowing() const
{
    return !m_frames.isEmpty() && m_duration != 0;
}

void FrameRibbon::paintEvent(QPaintEvent*)
{
    if (!isShowing())
        return;
    QPainter painter(this);
    // The first thumbnail is drawn last, so it lies on top of its neighbours,
    // as the click test expects.
    for (int i = m_frames.size() - 1; i >= 0; --i) {
        const QPixmap& frame = m_frames.at(i);
        painter.drawPixmap(getFrameXPos(i, frame.width()), (height() - frame.height()) / 2, frame);
    }
}

void FrameRibbon::mousePressEvent(QMouseEvent* event)
{
    if (!isShowing())
        return;
    // Every thumbnail is taken to be as wide as the first.
    const int frameWidth = m_frames.first().width();
    const int px = qRound(event->position().x());
    for (int i = 0; i < m_frames.size(); ++i) {
        const int x = getFrameXPos(i, frameWidth);
        if (x <= px && px <= x + frameWidth) {
            // The time is narrowed to int for the signal.
            emit click(static_cast<int>(m_times.at(i)));
            return;
        }
    }
}
