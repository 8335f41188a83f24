// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a slider draws its handle. Header-only, since only the tests that
// link the widgets use it.

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

// The centre of the slider's handle, in the slider's own coordinates, when
// the slider is at value: asked of the slider's style as the slider itself
// asks when it paints, through a slider of the same kind, size and range.
inline int sliderHandleCentre(const QSlider& slider, int value)
{
    struct Probe : QSlider
    {
        using QSlider::initStyleOption;
    } probe;
    probe.setStyle(slider.style());
    probe.setOrientation(slider.orientation());
    probe.setLayoutDirection(slider.layoutDirection());
    probe.setInvertedAppearance(slider.invertedAppearance());
    probe.setRange(slider.minimum(), slider.maximum());
    probe.setGeometry(QRect(QPoint(), slider.size()));
    probe.setValue(value);
    QStyleOptionSlider option;
    probe.initStyleOption(&option);
    return slider.style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &probe)
        .center()
        .x();
}
