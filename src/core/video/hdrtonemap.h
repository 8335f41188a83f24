// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

// Whether pictures of the transfer characteristic (FFmpeg's name) are HDR:
// PQ ("smpte2084", HDR10) or HLG ("arib-std-b67").
bool isHdrTransfer(const QString& transfer);

// Maps HDR pictures (BT.2020 primaries, PQ or HLG) to SDR BT.709 the way the
// encoders' filters do (see applyFilters), so that posters and thumbnails look
// like the converted video: white at 100 cd/m² stays white, the light is
// carried into BT.709's primaries, the brightest component of each pixel is
// rolled off by the Möbius curve above 80 % of white towards a peak of ten
// times white, and the result is encoded for a BT.709 display (BT.1886's
// gamma of 2.4, as FFmpeg's zscale takes "bt709" for display light).
class HdrToneMap
{
public:
    // transfer: a name isHdrTransfer() accepts.
    explicit HdrToneMap(const QString& transfer);

    // One pixel of 16-bit non-linear BT.2020 RGB as 8-bit BT.709 RGB.
    std::array<quint8, 3> map(quint16 red, quint16 green, quint16 blue) const;

private:
    bool m_hlg = false;
    // Per 16-bit code value: the light it stands for, 1 being white (for HLG
    // the scene's light, before the display's gamma).
    std::vector<float> m_linear;
    // The display's gamma over [0, 1] in steps of 1/4095.
    std::array<quint8, 4096> m_gamma {};
};
