// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Bytes that look like compressed media (every value, no pattern a cut or
// a shift could hide in), the same for the same size and seed.
QByteArray randomBytes(qint64 size, quint32 seed);
