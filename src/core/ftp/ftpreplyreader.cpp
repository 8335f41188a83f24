// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ftpreplyreader.h"

namespace {
bool inRange(char c, char low, char high)
{
    return c >= low && c <= high;
}

// Strips a trailing LF and then a trailing CR, so both CRLF and bare LF endings are removed.
QByteArray withoutLineEnd(const QByteArray& line)
{
    QByteArray content = line;
    if (content.endsWith('\n'))
        content.chop(1);
    if (content.endsWith('\r'))
        content.chop(1);
    return content;
}

// The text of a line after its code and the following space or dash.
QString textAfterCode(const QByteArray& line)
{
    // Cuts from the raw line, so the text keeps its line end. A code-only line such as "220\r\n"
    // gives "\n".
    return QString::fromUtf8(line.mid(4));
}
} // namespace

FtpReplyReader::Status FtpReplyReader::addLine(const QByteArray& line)
{
    const QByteArray content = withoutLineEnd(line);
    // Only the first line sets the code: its first digit must be 1-5, its second 0-5 and its third
    // any digit. A rejected line returns before any member changes.
    if (m_code == 0) {
        if (content.size() < 3 || !inRange(content[0], '1', '5') ||
            !inRange(content[1], '0', '5') || !inRange(content[2], '0', '9'))
            return Invalid;
        m_code = content.left(3).toInt();
        m_text = textAfterCode(line);
        // A dash right after the code opens a multi-line reply. A space, or nothing, ends the
        // reply on this line.
        if (content.size() > 3 && content[3] == '-')
            return Incomplete;
    } else {
        const QByteArray digits = QByteArray::number(m_code);
        const bool codeFirst = content.startsWith(digits);
        // Only the same code followed by a space, or by nothing, ends the reply. A line with the
        // code and a dash loses its code, and any other line is added whole, with its line end.
        const bool last = codeFirst && (content.size() == 3 || content[3] == ' ');
        const bool continued = codeFirst && content.size() > 3 && content[3] == '-';
        m_text += (last || continued) ? textAfterCode(line) : QString::fromUtf8(line);
        if (!last)
            return Incomplete;
    }
    // Only the final line end is dropped; the ones between lines stay in the text.
    if (m_text.endsWith(QLatin1Char('\n')))
        m_text.chop(1);
    if (m_text.endsWith(QLatin1Char('\r')))
        m_text.chop(1);
    return Complete;
}

void FtpReplyReader::clear()
{
    m_code = 0;
    m_text.clear();
}
