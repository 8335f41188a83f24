// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Gives the memory freed since the last call back to the system, where the
// C library keeps it for later use. A window that opens video after video
// calls it as one is closed: its decoded frames and pictures are megabytes
// each, and the holes they leave among small blocks would otherwise make the
// program larger with every video.
void returnFreedMemory();
