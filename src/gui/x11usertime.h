// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Under X11, makes the X server's present time the time of this program's
// last user action, so that a window raised on a request from another
// program is let to the front and given the focus. Elsewhere it does
// nothing: Wayland and the offscreen platform decide focus by other means.
void takeX11UserTimeNow();
