// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// tovalumen-cli convert VIDEO... --out DIR [--formats mp4,lowmp4,webm,ogv]
//     [--size WxH | --height H] [--resize pad|crop|keep]
//     [--quality low|normal|high] [--watermark-image PNG] [--no-cache]
//     [--no-captions] [--captions FILE[:LANG[:ENCODING]]]...
int runConvertCommand(const QStringList& arguments);
