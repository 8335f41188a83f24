// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// tovalumen-cli frames VIDEO --out DIR [--count N]
int runFramesCommand(const QStringList& arguments);
