#include "encoding/encoderschedule.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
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
    return std::clamp(static_cast<int>(std::lround(load.cost / span)), 1, cores);
}
} // namespace

QVector<EncoderSlot> scheduleEncoders(const QVector<EncoderLoad>& loads, int cores)
{
    cores = std::max(1, cores);
    const double within = span(loads, cores);
    QVector<EncoderSlot> arranged(loads.size());
    for (int i = 0; i < loads.size(); ++i)
        arranged[i].threads = threadsWithin(loads.at(i), within, cores);

    // The longest runs first; among equals, the order given.
    QVector<int> order(loads.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return loads.at(a).cost / arranged.at(a).threads >
            loads.at(b).cost / arranged.at(b).threads;
    });
    int taken = 0;
    for (const int i : order) {
        EncoderSlot& slot = arranged[i];
        if (taken + slot.threads <= cores) {
            taken += slot.threads;
            continue;
        }
        slot.niceness = FILLER_NICENESS;
        slot.threads = loads.at(i).threaded ? cores : 1;
    }
    return arranged;
}
