// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/captioncues.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {
const QChar ByteOrderMark(0xFEFF);

QStringList splitLines(QString text)
{
    // NULs are dropped and CRLF and lone CR become LF; an empty text still gives one empty line.
    text.remove(QChar(0));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.startsWith(ByteOrderMark))
        text.remove(0, 1);
    return text.split(QLatin1Char('\n'));
}

bool isBlank(const QString& line)
{
    return line.trimmed().isEmpty();
}

// A timing line: the start and end times, then what follows the end time
// (WebVTT's cue settings; SubRip's optional box coordinates).
struct Timing
{
    qint64 start = -1;
    qint64 end = -1;
    QString rest;
};

// A start of -1 marks failure; the match fails when either time is invalid. "00:01:02,500 -->
// 00:01:04,000 X1:10" gives 62500, 64000 and " X1:10".
Timing parseTiming(const QString& line)
{
    static const QRegularExpression timing(
        QStringLiteral("^\\s*([0-9:.,]+)\\s*-->\\s*([0-9:.,]+)(.*)$"));
    const QRegularExpressionMatch match = timing.match(line);
    if (!match.hasMatch())
        return {};
    Timing parsed {parseCueTime(match.captured(1)), parseCueTime(match.captured(2)),
                   match.captured(3)};
    if (parsed.start < 0 || parsed.end < 0)
        return {};
    return parsed;
}

bool isTiming(const QString& line)
{
    return parseTiming(line).start >= 0;
}

// WebVTT settings without a region: the regions themselves are not kept.
QString settingsWithoutRegion(const QString& settings)
{
    QStringList kept;
    // Settings are apart by spaces and tabs, nothing else.
    for (const QString& setting :
         settings.split(QRegularExpression(QStringLiteral("[ \\t]+")), Qt::SkipEmptyParts)) {
        // Any setting beginning "region:" is dropped; the others are kept in order, one space
        // apart.
        if (!setting.startsWith(QLatin1String("region:")))
            kept << setting;
    }
    return kept.join(QLatin1Char(' '));
}

// A cue's lines without the empty ones, which would end the cue.
QString joinCueLines(const QStringList& lines)
{
    QStringList kept;
    for (const QString& line : lines) {
        // Each kept line is trimmed.
        if (!isBlank(line))
            kept << line.trimmed();
    }
    return kept.join(QLatin1Char('\n'));
}

void parseSubRip(const QStringList& lines, QVector<CaptionCue>& cues)
{
    static const QRegularExpression number(QStringLiteral("^\\s*\\d+\\s*$"));
    // Every timing line starts a cue wherever it stands, so stray text between blocks is skipped
    // rather than failing the parse.
    for (int i = 0; i < lines.size(); ++i) {
        const Timing timing = parseTiming(lines.at(i));
        if (timing.start < 0)
            continue;
        QStringList text;
        int next = i + 1;
        // A missing blank line before the next block must not make its number
        // and timing part of this cue.
        while (next < lines.size() && !isBlank(lines.at(next)) && !isTiming(lines.at(next)))
            text << lines.at(next++);
        // Given "1", "00:00:01,000 --> 00:00:02,000", "Hi", "2", "00:00:03,000 --> 00:00:04,000",
        // the "2" ends up in the first cue's text and is dropped here.
        if (next < lines.size() && isTiming(lines.at(next)) && !text.isEmpty() &&
            number.match(text.last()).hasMatch())
            text.removeLast();
        cues.append({timing.start, timing.end, QString(), plainCueText(text.join('\n'))});
        // Set to next - 1 because the loop's ++i then lands on the line after the cue.
        i = next - 1;
    }
}

void parseWebVtt(const QStringList& lines, QVector<CaptionCue>& cues)
{
    int i = 0;
    while (i < lines.size()) {
        QStringList block;
        while (i < lines.size() && isBlank(lines.at(i)))
            ++i;
        while (i < lines.size() && !isBlank(lines.at(i)))
            block << lines.at(i++);
        // The timing line is the block's first, or its second after an
        // identifier; anything else (the header, NOTE, STYLE, REGION) is not
        // a cue.
        const int timingLine =
            !block.isEmpty() && block.first().contains(QLatin1String("-->")) ? 0 : 1;
        // Blocks too short to hold a timing line are skipped; this also ends the loop when only
        // blank lines remain.
        if (block.size() <= timingLine)
            continue;
        const Timing timing = parseTiming(block.at(timingLine));
        if (timing.start < 0)
            continue;
        cues.append({timing.start, timing.end, settingsWithoutRegion(timing.rest),
                     joinCueLines(block.mid(timingLine + 1))});
    }
}
} // namespace

QString plainCueText(const QString& text)
{
    // Override blocks such as "{\an8}" are removed before tags are read.
    static const QRegularExpression overrides(QStringLiteral("\\{\\\\[^}]*\\}"));
    // The name ends at a word boundary, so "<c.yellow>" matches with name "c" and is dropped like
    // any tag other than b, i and u.
    static const QRegularExpression tag(QStringLiteral("^<(/?)([A-Za-z]+)\\b[^<>]*>"));
    QString source = text;
    source.remove(overrides);
    QString plain;
    for (int i = 0; i < source.size(); ++i) {
        const QChar c = source.at(i);
        if (c == QLatin1Char('<')) {
            const QRegularExpressionMatch match = tag.match(QStringView(source).mid(i));
            if (match.hasMatch()) {
                const QString name = match.captured(2).toLower();
                // b, i and u are kept lowercased without attributes; "<I>Hi</i> & <font
                // color=red>x</font>" becomes "<i>Hi</i> &amp; x".
                if (name == QLatin1String("b") || name == QLatin1String("i") ||
                    name == QLatin1String("u"))
                    plain += QLatin1Char('<') + match.captured(1) + name + QLatin1Char('>');
                // Skips the whole tag; the loop adds the last 1.
                i += match.capturedLength() - 1;
            } else {
                plain += QStringLiteral("&lt;");
            }
        } else if (c == QLatin1Char('>')) {
            plain += QStringLiteral("&gt;");
        } else if (c == QLatin1Char('&')) {
            plain += QStringLiteral("&amp;");
        } else {
            plain += c;
        }
    }
    // Re-splitting drops blank lines and trims the rest, since a blank line would end a WebVTT
    // cue.
    return joinCueLines(splitLines(plain));
}

bool parseCaptionCues(const QString& text, CaptionSyntax syntax, QVector<CaptionCue>* cues,
                      QString* error)
{
    const QStringList lines = splitLines(text);
    QVector<CaptionCue> parsed;
    if (syntax == CaptionSyntax::SubRip)
        parseSubRip(lines, parsed);
    else
        parseWebVtt(lines, parsed);
    // Cues whose text became empty are dropped, then a stable sort orders the rest by start,
    // keeping the file's order for equal starts.
    parsed.erase(std::remove_if(parsed.begin(), parsed.end(),
                                [](const CaptionCue& cue) { return cue.text.isEmpty(); }),
                 parsed.end());
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const CaptionCue& a, const CaptionCue& b) { return a.start < b.start; });
    // A WebVTT file may hold no cue; its header says what it is.
    const bool header = syntax == CaptionSyntax::WebVtt && !lines.isEmpty() &&
        lines.first().startsWith(QLatin1String("WEBVTT"));
    // Fails only when no cue was found in a text that is not blank and is not a WebVTT file with a
    // header; a blank text gives true and no cues.
    if (parsed.isEmpty() && !header && !isBlank(text)) {
        if (error)
            *error = syntax == CaptionSyntax::SubRip
                ? QCoreApplication::translate("CaptionCues", "The file holds no SubRip captions.")
                : QCoreApplication::translate("CaptionCues", "The file holds no WebVTT captions.");
        return false;
    }
    // Both cues and error may be null, so a call can only test whether the text parses.
    if (cues)
        *cues = parsed;
    return true;
}

QVector<CaptionCue> fitCaptionCues(const QVector<CaptionCue>& cues, qint64 length)
{
    QVector<CaptionCue> fitted;
    for (CaptionCue cue : cues) {
        // A start of -500 and end of 300 become 0 to 300; a length of 0 or less leaves ends alone,
        // and cues left with no duration are dropped.
        cue.start = std::max<qint64>(cue.start, 0);
        if (length > 0)
            cue.end = std::min(cue.end, length);
        if (cue.end > cue.start)
            fitted.append(cue);
    }
    return fitted;
}

QByteArray writeWebVtt(const QVector<CaptionCue>& cues)
{
    const auto time = [](qint64 ms) {
        // 3723004 ms gives "01:02:03.004"; hours take at least two digits.
        return QStringLiteral("%1:%2:%3.%4")
            .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
            .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
            .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
            .arg(ms % 1000, 3, 10, QLatin1Char('0'));
    };
    QString text = QStringLiteral("WEBVTT\n");
    for (const CaptionCue& cue : cues) {
        text += QStringLiteral("\n%1 --> %2").arg(time(cue.start), time(cue.end));
        if (!cue.settings.isEmpty())
            text += QLatin1Char(' ') + cue.settings;
        text += QLatin1Char('\n') + cue.text + QLatin1Char('\n');
    }
    return text.toUtf8();
}

qint64 parseCueTime(const QString& text)
{
    // Hours are optional (up to six digits), minutes and seconds run from 0 to 59, and the
    // fraction has one to three digits.
    static const QRegularExpression time(
        QStringLiteral("^(?:(\\d{1,6}):)?([0-5]?\\d):([0-5]?\\d)(?:[.,](\\d{1,3}))?$"));
    const QRegularExpressionMatch match = time.match(text.trimmed());
    if (!match.hasMatch())
        return -1;
    const qint64 hours = match.captured(1).toLongLong();
    // The fraction is padded on the right, so "1:02.5" gives 1 min, 2 s and 500 ms, that is 62500;
    // "75:00" does not match and gives -1.
    const qint64 fraction = match.captured(4).leftJustified(3, QLatin1Char('0')).toLongLong();
    return ((hours * 60 + match.captured(2).toLongLong()) * 60 + match.captured(3).toLongLong()) *
        1000 +
        fraction;
}
