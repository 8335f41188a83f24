// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVector>

// What one encoder of a pass costs: its CPU time relative to the others', and
// whether it can spread over several threads.
struct EncoderLoad
{
    double cost = 0;
    bool threaded = true;
};

// How one encoder runs: the encoding threads ffmpeg is asked for, and the
// increment of its nice value.
struct EncoderSlot
{
    int threads = 1;
    int niceness = 0;
};

// The nice increment of an encoder that only takes what the others leave.
constexpr int FILLER_NICENESS = 19;

// Arranges encoders that run at once on a number of cores so that the pass
// ends close to its total cost spread over every core. Each encoder is given
// enough threads to end within that span and no more: ffmpeg's threads
// compete for the cores with every other encoder's, and VP8's wait for each
// other by spinning. The encoders that cannot spread, then those with the
// longest runs, share out the cores at full priority; the rest run far
// behind them and fill every core that falls idle, with as many threads as
// there are cores. Returns one slot per load, in their order.
QVector<EncoderSlot> scheduleEncoders(const QVector<EncoderLoad>& loads, int cores);
