// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "progressprinter.h"

#include <cstdio>
#include <unistd.h>

// The in-place form is chosen only when standard error is a terminal.
ProgressPrinter::ProgressPrinter()
    : ProgressPrinter(isatty(fileno(stderr)) != 0)
{ }

ProgressPrinter::ProgressPrinter(bool terminal)
    : m_terminal(terminal)
{ }

// A status equal to the last one prints nothing.
void ProgressPrinter::update(const QString& status)
{
    if (status == m_last)
        return;
    // Pads over the rest of a longer previous status.
    const int width = std::max(status.size(), m_last.size());
    m_last = status;
    const QByteArray text = status.leftJustified(m_terminal ? width : 0).toLocal8Bit();
    std::fprintf(stderr, m_terminal ? "\r%s" : "%s\n", text.constData());
    std::fflush(stderr);
}

// Clearing m_last lets the next update print even a status equal to the one before.
void ProgressPrinter::finish()
{
    if (m_terminal && !m_last.isEmpty())
        std::fputc('\n', stderr);
    m_last.clear();
}
