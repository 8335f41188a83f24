// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Hands files and addresses to the desktop's default handlers. Only a program
// with a window may ask: the handlers are reached through the window system.

// Opens a local file with the desktop's default handler.
void openFile(const QString& path);
// Opens the address kept in an internet-shortcut file (see readShortcutUrl).
void openUrlFile(const QString& path);
