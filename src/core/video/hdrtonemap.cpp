// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/hdrtonemap.h"

#include <algorithm>
#include <cmath>

namespace {
// Of white (100 cd/m²).
const float Peak = 10.0f;
const float RollOffFrom = 0.8f;

// ST 2084: the light of a code value in cd/m², over white's.
float pqLight(double value)
{
    const double m1 = 2610.0 / 16384, m2 = 2523.0 / 4096 * 128;
    const double c1 = 3424.0 / 4096, c2 = 2413.0 / 4096 * 32, c3 = 2392.0 / 4096 * 32;
    const double p = std::pow(value, 1 / m2);
    return float(std::pow(std::max(p - c1, 0.0) / (c2 - c3 * p), 1 / m1) * 10000 / 100);
}

// BT.2100 HLG: the scene's light of a code value, 0 to 1.
float hlgSceneLight(double value)
{
    const double a = 0.17883277, b = 1 - 4 * a, c = 0.5 - a * std::log(4 * a);
    return float(value <= 0.5 ? value * value / 3 : (std::exp((value - c) / a) + b) / 12);
}

// The Möbius curve of FFmpeg's tonemap filter: the identity up to j, then
// bending to reach 1 at the peak.
float mobius(float in)
{
    const float j = RollOffFrom;
    if (in <= j)
        return in;
    const float a = -j * j * (Peak - 1) / (j * j - 2 * j + Peak);
    const float b = (j * j - 2 * j * Peak + Peak) / std::max(Peak - 1, 1e-6f);
    return (b * b + 2 * b * j + j * j) / (b - a) * (in + a) / (in + b);
}
} // namespace

bool isHdrTransfer(const QString& transfer)
{
    return transfer == QLatin1String("smpte2084") || transfer == QLatin1String("arib-std-b67");
}

HdrToneMap::HdrToneMap(const QString& transfer)
    : m_hlg(transfer == QLatin1String("arib-std-b67"))
    , m_linear(65536)
{
    for (int code = 0; code < 65536; ++code) {
        const double value = code / 65535.0;
        m_linear[code] = m_hlg ? hlgSceneLight(value) : pqLight(value);
    }
    for (int step = 0; step < int(m_gamma.size()); ++step) {
        const double light = step / 4095.0;
        m_gamma[step] = quint8(std::lround(std::pow(light, 1 / 2.4) * 255));
    }
}

std::array<quint8, 3> HdrToneMap::map(quint16 red, quint16 green, quint16 blue) const
{
    float r = m_linear[red], g = m_linear[green], b = m_linear[blue];
    if (m_hlg) {
        // The reference display's gamma of 1.2 at a peak of 1000 cd/m², ten
        // times white, on each component as zscale applies it (the video
        // and its poster must agree), not on the luminance alone.
        r = Peak * std::pow(r, 1.2f);
        g = Peak * std::pow(g, 1.2f);
        b = Peak * std::pow(b, 1.2f);
    }
    const std::array<float, 3> light {
        std::max(0.0f, 1.660491f * r - 0.587641f * g - 0.072850f * b),
        std::max(0.0f, -0.124550f * r + 1.132900f * g - 0.008349f * b),
        std::max(0.0f, -0.018151f * r - 0.100579f * g + 1.118730f * b)};
    const float brightest = std::max({light[0], light[1], light[2], 1e-6f});
    const float scale = mobius(brightest) / brightest;
    std::array<quint8, 3> out {};
    for (int i = 0; i < 3; ++i) {
        const float mapped = std::clamp(light[i] * scale, 0.0f, 1.0f);
        out[i] = m_gamma[std::size_t(std::lround(mapped * 4095))];
    }
    return out;
}
