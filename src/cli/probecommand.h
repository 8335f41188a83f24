// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// tovalumen-cli probe VIDEO [--json]
int runProbeCommand(const QStringList& arguments);
