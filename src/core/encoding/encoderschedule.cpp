// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/encoderschedule.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
// The costs are estimates: an encoder a few percent over the span on fewer
// threads is not given another one to compete for the cores.
const double COST_TOLERANCE = 0.05;

// The shortest time the pass can take: its cost over every core, unless one
// encoder that cannot spread takes longer on its own.
double span(const QVector<EncoderLoad>& loads, int cores)
{
    double total = 0;
    double longestSingle = 0;
    for (const EncoderLoad& load : loads) {
        total += load.cost;
        if (!load.threaded)
            longestSingle = std::max(longestSingle, load.cost);
    }
    return std::max(total / cores, longestSingle);
}

int threadsWithin(const EncoderLoad& load, double span, int cores)
{
    if (!load.threaded || span <= 0)
        return 1;
    const int needed = static_cast<int>(std::ceil(load.cost / span - COST_TOLERANCE));
    return std::clamp(needed, 1, cores);
}
} // namespace

QVector<EncoderSlot> scheduleEncoders(const QVector<EncoderLoad>& loads, int cores)
{
    cores = std::max(1, cores);
    const double within = span(loads, cores);
    QVector<EncoderSlot> arranged(loads.size());
    for (int i = 0; i < loads.size(); ++i)
        arranged[i].threads = threadsWithin(loads.at(i), within, cores);

    // An encoder that cannot spread could not catch up at the end: those go
    // first. Then the longest runs; among equals, the order given.
    QVector<int> order(loads.size());
    std::iota(order.begin(), order.end(), 0);
    const auto runLength = [&](int i) { return loads.at(i).cost / arranged.at(i).threads; };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (loads.at(a).threaded != loads.at(b).threaded)
            return !loads.at(a).threaded;
        return runLength(a) > runLength(b);
    });
    int taken = 0;
    for (const int i : order) {
        EncoderSlot& slot = arranged[i];
        if (taken < cores) {
            slot.threads = std::min(slot.threads, cores - taken);
            taken += slot.threads;
            continue;
        }
        slot.niceness = FILLER_NICENESS;
        slot.threads = loads.at(i).threaded ? cores : 1;
    }
    return arranged;
}
