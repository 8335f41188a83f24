// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Prepares the browser engine of the wizard's preview. Must run before the
// QApplication (and any Qt WebEngine class) is made: the preview's own URL
// scheme can only be registered then. Run as root, where the engine's sandbox
// cannot work, it turns the sandbox off unless the environment decided.
void preparePreviewEngine();
