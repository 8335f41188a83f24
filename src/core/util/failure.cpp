// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/failure.h"

// Whitespace-only text counts as empty; other text is kept untrimmed.
Failure::Failure(const QString& text)
    : m_text(text.trimmed().isEmpty() ? tr("Failed for an unknown reason.") : text)
{ }
