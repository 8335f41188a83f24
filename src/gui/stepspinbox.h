// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSpinBox>

// A spin box that settles only on multiples of its step: a typed value in
// between stays intermediate until editing ends, then moves to the nearest
// multiple.
class StepSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit StepSpinBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& input) const override;

    // The multiple of step nearest to value, an exact half going down, kept
    // within minimum ... maximum when a multiple lies there. A step below 1
    // leaves the value as it is.
    static int nearestMultiple(int value, int step, int minimum, int maximum);
};
