// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stepspinbox.h"

StepSpinBox::StepSpinBox(QWidget* parent)
    : QSpinBox(parent)
{ }

int StepSpinBox::nearestMultiple(int value, int step, int minimum, int maximum)
{
    if (step < 1)
        return value;
    // 64-bit and a remainder that is never negative, so that values near
    // the limits of int and below zero round like the others.
    const qint64 v = value;
    const qint64 remainder = ((v % step) + step) % step;
    qint64 result = v - remainder;
    if (2 * remainder > step)
        result += step;
    if (result > maximum && result - step >= minimum)
        result -= step;
    else if (result < minimum && result + step <= maximum)
        result += step;
    return static_cast<int>(result);
}

QValidator::State StepSpinBox::validate(QString& text, int& pos) const
{
    const QValidator::State state = QSpinBox::validate(text, pos);
    if (state != QValidator::Acceptable)
        return state;
    const int value = valueFromText(text);
    if (nearestMultiple(value, singleStep(), minimum(), maximum()) != value)
        return QValidator::Intermediate;
    return state;
}

void StepSpinBox::fixup(QString& input) const
{
    QSpinBox::fixup(input);
    const int value = valueFromText(input);
    const int fixed = nearestMultiple(value, singleStep(), minimum(), maximum());
    if (fixed != value)
        input = textFromValue(fixed);
}
