// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/pagetext.h"

#include <QRegularExpression>
#include <QTextCodec>

#include <algorithm>

namespace PageText {
namespace {
// With these options ".*" matches as little as it can and runs across line breaks, and letters
// match in either case, so "<.*>" matched at a "<" stops at the first ">" after it and takes one
// tag, not everything up to the last ">" of the page.
const QRegularExpression::PatternOptions MINIMAL = QRegularExpression::CaseInsensitiveOption |
    QRegularExpression::InvertedGreedinessOption | QRegularExpression::DotMatchesEverythingOption;

// Passed to codecForMib to get the UTF-8 codec, and compared with a codec's mibEnum so that UTF-8
// pages always go through the byte-keeping decoder and encoder below.
const int UTF8_MIB = 106;
// A byte that is not valid UTF-8 is kept as a character of its own, from the
// end of the last private use plane (a lone surrogate would do, but regular
// expressions refuse text that holds one).
const uint ESCAPED_BYTE = 0x10FF00;

// Only the five characters the HTML tokenizer treats as space; QChar::isSpace would also accept a
// vertical tab and non-ASCII spaces, which the tokenizer keeps inside names and values.
bool isHtmlSpace(QChar c)
{
    const ushort u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f';
}

bool isAsciiLetter(QChar c)
{
    // Setting bit 0x20 folds 'A'..'Z' onto 'a'..'z', so 'A' (0x41) becomes 0x61; higher bits stay,
    // so no non-ASCII character can land in the range.
    const ushort u = c.unicode() | 0x20;
    return u >= 'a' && u <= 'z';
}

// Walks the attributes of a tag from just after its name, the way the
// browser's tokenizer does, and calls visit(nameStart, nameEnd, valueStart,
// valueEnd) for each (valueStart is -1 when it has no value). Returns the
// position after the tag's ">", or -1 when the text ends inside the tag.
template<typename Visit> int walkAttributes(const QString& text, int i, Visit visit)
{
    const int size = text.size();
    for (;;) {
        // Stray slashes between attributes are skipped like space, so the "/" of "<br/>" never
        // becomes part of a name.
        while (i < size && (isHtmlSpace(text.at(i)) || text.at(i) == QLatin1Char('/')))
            ++i;
        // Running off the end inside the tag gives -1, and the callers treat the whole tag as
        // unfinished.
        if (i >= size)
            return -1;
        if (text.at(i) == QLatin1Char('>'))
            return i + 1;
        // The first character belongs to the name even when it is "=".
        const int nameStart = i++;
        // A name ends at space, "/", ">" or "=", so in "a=b" the name is "a" and "=" starts its
        // value.
        while (i < size && !isHtmlSpace(text.at(i)) && text.at(i) != QLatin1Char('/') &&
               text.at(i) != QLatin1Char('>') && text.at(i) != QLatin1Char('='))
            ++i;
        const int nameEnd = i;
        // Space is allowed around "=", as in `a = "b"`; only after skipping it is the "=" looked
        // for.
        while (i < size && isHtmlSpace(text.at(i)))
            ++i;
        if (i >= size)
            return -1;
        if (text.at(i) != QLatin1Char('=')) {
            // An attribute without "=" has no value; the character at i is not consumed, because
            // it starts the next attribute or is the tag's ">".
            visit(nameStart, nameEnd, -1, -1);
            continue;
        }
        ++i;
        while (i < size && isHtmlSpace(text.at(i)))
            ++i;
        if (i >= size)
            return -1;
        const QChar first = text.at(i);
        if (first == QLatin1Char('"') || first == QLatin1Char('\'')) {
            // A quoted value ends only at the same quote, so a ">" inside it does not end the tag;
            // without a closing quote the tag is unfinished.
            const int close = text.indexOf(first, i + 1);
            if (close < 0)
                return -1;
            visit(nameStart, nameEnd, i + 1, close);
            i = close + 1;
            continue;
        }
        // An unquoted value runs to space or ">", keeping any "/" in it, so href=a/b gives "a/b".
        const int valueStart = i;
        while (i < size && !isHtmlSpace(text.at(i)) && text.at(i) != QLatin1Char('>'))
            ++i;
        visit(nameStart, nameEnd, valueStart, i);
    }
}

bool isOneOf(const QString& name, std::initializer_list<const char*> names)
{
    // Case-sensitive comparison, so names are passed in lower case, as Tag::name returns them.
    return std::any_of(names.begin(), names.end(),
                       [&](const char* candidate) { return name == QLatin1String(candidate); });
}

QString decodeUtf8KeepingBytes(const QByteArray& data)
{
    // The header flag keeps a leading byte-order mark in the decoded text instead of dropping it,
    // so re-encoding writes it back.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString decoded =
        QTextCodec::codecForMib(UTF8_MIB)->toUnicode(data.constData(), data.size(), &state);
    // Fast path: bytes that are all valid UTF-8 decode with the codec; only a page with a bad byte
    // takes the loop below.
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return decoded;
    QString text;
    text.reserve(data.size());
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const int size = data.size();
    int i = 0;
    while (i < size) {
        const uchar lead = bytes[i];
        int length = 0;
        uint minimum = 0;
        uint code = 0;
        if (lead < 0x80) {
            // ASCII bytes are one character each and are never escaped.
            text += QChar(lead);
            ++i;
            continue;
        }
        // C0 and C1 are left out because they could only start an overlong form; like F5..FF and
        // lone continuation bytes, they fall through with length 0 and are escaped.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            minimum = 0x80;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            minimum = 0x800;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            minimum = 0x10000;
            code = lead & 0x07;
        }
        // A sequence cut off by the end of the data is invalid, and only its lead byte is escaped.
        bool valid = length > 0 && i + length <= size;
        for (int k = 1; valid && k < length; ++k) {
            // Each continuation byte must be 10xxxxxx and adds six bits to the code; the first bad
            // one stops the loop.
            valid = (bytes[i + k] & 0xC0) == 0x80;
            code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        // The minimum rejects overlong forms, so E0 80 80 gives 0, below 0x800, and is escaped;
        // code points reserved for surrogates are rejected too.
        valid = valid && code >= minimum && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            // Only the lead byte is escaped and reading resumes at the next byte. For C3 28, C3
            // becomes 0x10FFC3 and 28 is then read as "(". Leads here are always 0x80..0xFF, so
            // escaped characters lie in 0x10FF80..0x10FFFF.
            code = ESCAPED_BYTE + lead;
            length = 1;
        }
        if (code >= 0x10000) {
            // Code points above the BMP take a surrogate pair in QString, escaped bytes included.
            text += QChar(QChar::highSurrogate(code));
            text += QChar(QChar::lowSurrogate(code));
        } else {
            text += QChar(ushort(code));
        }
        i += length;
    }
    return text;
}

QByteArray encodeUtf8KeepingBytes(const QString& text)
{
    QByteArray data;
    data.reserve(text.size());
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const ushort c = text.at(i).unicode();
        uint code = c;
        if (QChar::isHighSurrogate(c) && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text.at(i + 1).unicode());
            ++i;
            // A pair in 0x10FF80..0x10FFFF is an escaped byte and is written back as the single
            // byte it came from, so 0x10FFC3 gives C3 and an invalid page saves byte for byte.
            if (code >= ESCAPED_BYTE + 0x80) {
                data += char(code - ESCAPED_BYTE);
                continue;
            }
        } else if (QChar::isSurrogate(c)) {
            // A surrogate without its partner has no UTF-8 form and is written as "?".
            data += '?';
            continue;
        }
        // Standard UTF-8 by range: one byte below 0x80, two below 0x800, three below 0x10000, four
        // above.
        if (code < 0x80) {
            data += char(code);
        } else if (code < 0x800) {
            data += char(0xC0 | (code >> 6));
            data += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            data += char(0xE0 | (code >> 12));
            data += char(0x80 | ((code >> 6) & 0x3F));
            data += char(0x80 | (code & 0x3F));
        } else {
            data += char(0xF0 | (code >> 18));
            data += char(0x80 | ((code >> 12) & 0x3F));
            data += char(0x80 | ((code >> 6) & 0x3F));
            data += char(0x80 | (code & 0x3F));
        }
    }
    return data;
}

Range rangeOf(const QRegularExpressionMatch& match)
{
    // No match gives a default Range, which callers test with isValid.
    if (!match.hasMatch())
        return {};
    return {int(match.capturedStart()), int(match.capturedEnd())};
}

bool matchesAt(const QRegularExpression& expression, const QString& text, int position = 0)
{
    // The match must begin exactly at position, not merely somewhere after it.
    return expression
        .match(text, position, QRegularExpression::NormalMatch,
               QRegularExpression::AnchorAtOffsetMatchOption)
        .hasMatch();
}

// A tag that is a whole comment: "<!--" at its start and a "-->" after it.
bool isComment(const QString& tag)
{
    // Anchored at the tag's start and greedy, so it needs "<!--" first and a "-->" anywhere after
    // it; whether the tag ends with "-->" is checked separately by the callers that need it.
    static const QRegularExpression comment(QStringLiteral("<!--.*-->"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return matchesAt(comment, tag);
}

// The words of a marking comment without the word that says which end it
// marks: "<!-- Start Gallery -->" and "<!-- /gallery -->" both give "gallery".
QString markerName(const QString& comment)
{
    static const QRegularExpression end(QStringLiteral("^(/|(start|begin|end)\\b[\\s:.-]*)"),
                                        QRegularExpression::CaseInsensitiveOption);
    // Drops the four characters of "<!--" and the three of "-->": "<!-- Start Gallery -->" gives
    // "Start Gallery", and the expression then removes "Start ".
    QString name = comment.mid(4, comment.size() - 7).trimmed();
    name.remove(end);
    return name.simplified().toLower();
}

// Two comments that mark the start and the end of one thing.
bool isMarkerPair(const QString& first, const QString& second)
{
    // Two comments with the same words and no start or end word, such as "<!-- menu -->" twice,
    // also count as a pair.
    return isComment(first) && isComment(second) && first.endsWith(QLatin1String("-->")) &&
        second.endsWith(QLatin1String("-->")) && markerName(first) == markerName(second);
}

Range lastMatch(const QRegularExpression& expression, const QString& text)
{
    Range last;
    // Every match is walked and the last one kept; none gives a default Range.
    QRegularExpressionMatchIterator matches = expression.globalMatch(text);
    while (matches.hasNext())
        last = rangeOf(matches.next());
    return last;
}

void blank(QString& text, int from, int to)
{
    // Characters are replaced, never removed, so every offset in the masked text is the same
    // offset in the page text.
    for (int i = from; i < to; ++i)
        text[i] = QLatin1Char(' ');
}

int endOfComment(const QString& text, int start)
{
    // "<!-->" and "<!--->" are complete (empty) comments for the browser.
    if (QStringView(text).mid(start + 4).startsWith(QLatin1Char('>')))
        return start + 5;
    if (QStringView(text).mid(start + 4).startsWith(QLatin1String("->")))
        return start + 6;
    // The search starts after "<!--", so its dashes cannot also close it; an unclosed comment runs
    // to the end of the text.
    const int close = text.indexOf(QLatin1String("-->"), start + 4);
    return close < 0 ? text.size() : close + 3;
}

bool isBlank(QStringView text)
{
    return text.trimmed().isEmpty();
}

int skipSpaceBackwards(const QString& text, int position)
{
    // Uses QChar::isSpace, wider than isHtmlSpace, because this only decides what lies between
    // tags.
    while (position > 0 && text.at(position - 1).isSpace())
        --position;
    return position;
}

// Where a comment that ends right before position (white space between)
// starts; -1 when there is none.
int precedingComment(const QString& text, int position)
{
    const int tagEnd = skipSpaceBackwards(text, position);
    // Only a ">" may come before the white space; otherwise no tag ends there.
    if (tagEnd == 0 || text.at(tagEnd - 1) != QLatin1Char('>'))
        return -1;
    const int tagStart = text.lastIndexOf(QLatin1Char('<'), tagEnd - 1);
    if (tagStart < 0)
        return -1;
    const QString before = text.mid(tagStart, tagEnd - tagStart);
    // The span from the last "<" must hold no ">" but its last character and be a whole comment
    // ending in "-->"; a comment that itself holds "<" or ">" is not found.
    if (before.indexOf(QLatin1Char('>')) != before.size() - 1 || !isComment(before) ||
        !before.endsWith(QLatin1String("-->")))
        return -1;
    return tagStart;
}

// Where a style element that ends right before position (white space between)
// starts; -1 when there is none.
int precedingStyle(const QString& text, int position)
{
    // A style element whose content holds no "<"; the match must end exactly where the white space
    // before position begins.
    static const QRegularExpression style(QStringLiteral("<style\\b[^<>]*>[^<]*</style\\s*>"),
                                          QRegularExpression::CaseInsensitiveOption);
    const int elementEnd = skipSpaceBackwards(text, position);
    if (elementEnd == 0)
        return -1;
    const int start =
        text.lastIndexOf(QLatin1String("<style"), elementEnd - 1, Qt::CaseInsensitive);
    if (start < 0)
        return -1;
    const QRegularExpressionMatch match =
        style.match(text, start, QRegularExpression::NormalMatch,
                    QRegularExpression::AnchorAtOffsetMatchOption);
    return match.hasMatch() && match.capturedEnd() == elementEnd ? start : -1;
}

bool startsLine(const QString& text, int position)
{
    // Only spaces and tabs may separate position from a line break or the start of the text.
    while (
        position > 0 &&
        (text.at(position - 1) == QLatin1Char(' ') || text.at(position - 1) == QLatin1Char('\t')))
        --position;
    return position == 0 || text.at(position - 1) == QLatin1Char('\n') ||
        text.at(position - 1) == QLatin1Char('\r');
}

int afterLineBreak(const QString& text, int position)
{
    // "\r\n" counts as one line break of two characters; a lone "\n" or "\r" is one.
    if (QStringView(text).mid(position).startsWith(QLatin1String("\r\n")))
        return position + 2;
    if (QStringView(text).mid(position).startsWith(QLatin1Char('\n')) ||
        QStringView(text).mid(position).startsWith(QLatin1Char('\r')))
        return position + 1;
    return position;
}

// A tag in the head that refers to one of the patterns, widened to the whole
// element when it opens a script or a style sheet.
QString headTagAt(const QString& text, Range tag)
{
    static const QRegularExpression script(QStringLiteral("<[^<>]*script[^<>]*>.*</script[^<>]*>"),
                                           MINIMAL);
    static const QRegularExpression style(QStringLiteral("<[^<>]*style[^<>]*>.*</style[^<>]*>"),
                                          MINIMAL);
    const QString found = text.mid(tag.start, tag.length());
    const QRegularExpression* element = nullptr;
    // A script or style opening tag is widened, through the shortest match, to its first closing
    // tag: "<script src=a.js>" becomes "<script src=a.js></script>". Without a closing tag the tag
    // alone is returned.
    if (found.contains(QLatin1String("<script"), Qt::CaseInsensitive))
        element = &script;
    else if (found.contains(QLatin1String("<style"), Qt::CaseInsensitive))
        element = &style;
    if (element) {
        const QRegularExpressionMatch whole =
            element->match(text, tag.start, QRegularExpression::NormalMatch,
                           QRegularExpression::AnchorAtOffsetMatchOption);
        if (whole.hasMatch())
            return whole.captured();
    }
    return found;
}

bool refersTo(const QString& tag, const QStringList& patterns)
{
    for (const QString& pattern : patterns) {
        // The pattern goes into the expression as it is, so callers pass regular expressions; the
        // tag must start at "<", and the pattern may appear anywhere inside it.
        if (matchesAt(QRegularExpression(QStringLiteral("<.*") + pattern + QStringLiteral(".*>"),
                                         MINIMAL),
                      tag))
            return true;
    }
    return false;
}
} // namespace

QString maskNonMarkup(const QString& text)
{
    // The lookahead needs the element's name to end, so "<scripts" is not taken for a script.
    static const QRegularExpression special(
        QStringLiteral("<!--|<[!?]|<(script|style|textarea|title|xmp|iframe|noembed|noframes)"
                       "(?=[\\s/>])"),
        QRegularExpression::CaseInsensitiveOption);
    QString masked = text;
    int position = 0;
    for (;;) {
        // Matching runs on the page text, and position jumps past each blanked part, so nothing
        // inside a comment or a script is matched again.
        const QRegularExpressionMatch match = special.match(text, position);
        if (!match.hasMatch())
            break;
        const int start = match.capturedStart();
        const QString element = match.captured(1);
        if (match.captured() == QLatin1String("<!--")) {
            position = endOfComment(text, start);
            // A whole comment is blanked, its "<!--" and "-->" included.
            blank(masked, start, position);
        } else if (element.isEmpty()) {
            const int close = text.indexOf(QLatin1Char('>'), start + 2);
            // "<!" and "<?" constructs such as a doctype are blanked to their first ">", or to the
            // end when there is none.
            position = close < 0 ? text.size() : close + 1;
            blank(masked, start, position);
        } else {
            const int openEnd = text.indexOf(QLatin1Char('>'), start);
            // An opening tag with no ">" at all ends the masking: the text after it is left as it
            // is.
            if (openEnd < 0)
                break;
            const QRegularExpression closing(QStringLiteral("</") + element +
                                                 QStringLiteral("(?=[\\s/>])"),
                                             QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch end = closing.match(text, openEnd + 1);
            position = end.hasMatch() ? end.capturedStart() : text.size();
            // For a raw-text element the opening and closing tags stay, so readTags still finds
            // both, and only the content between them is blanked; with no closing tag the rest of
            // the text goes.
            blank(masked, openEnd + 1, position);
        }
    }
    return masked;
}

QString Tag::name(const QString& text) const
{
    // Lower-cased, so it compares with the lower-case name lists below.
    return text.mid(nameStart, nameLength).toLower();
}

Tag readTag(const QString& text, int position)
{
    Tag tag;
    int i = position + 1;
    // After "<" and an optional "/", a letter must follow; anything else gives a default Tag,
    // which is not valid.
    if (i < text.size() && text.at(i) == QLatin1Char('/')) {
        tag.closing = true;
        ++i;
    }
    if (i >= text.size() || !isAsciiLetter(text.at(i)))
        return {};
    tag.nameStart = i;
    while (i < text.size() && !isHtmlSpace(text.at(i)) && text.at(i) != QLatin1Char('/') &&
           text.at(i) != QLatin1Char('>'))
        ++i;
    tag.nameLength = i - tag.nameStart;
    // Attributes are walked with a visitor that does nothing, only to find the end in a way that
    // respects quotes.
    tag.end = walkAttributes(text, i, [](int, int, int, int) {});
    if (tag.end < 0)
        return {};
    tag.start = position;
    return tag;
}

QVector<Tag> readTags(const QString& text)
{
    QVector<Tag> tags;
    int position = text.indexOf(QLatin1Char('<'));
    while (position >= 0) {
        const Tag tag = readTag(text, position);
        int next = position + 1;
        // A valid tag resumes the search at its end, so a "<" inside one of its attribute values
        // is never read as a tag; any other "<", as in "a < b", is skipped by one character.
        if (tag.isValid()) {
            tags.append(tag);
            next = tag.end;
        } else if (QStringView(text).mid(position, 2) == QLatin1String("</")) {
            // "</" not followed by a letter: the browser drops it up to the
            // next ">".
            const int close = text.indexOf(QLatin1Char('>'), position + 2);
            // For example "</ x>" is dropped as a whole and gives no tag.
            next = close < 0 ? text.size() : close + 1;
        }
        position = text.indexOf(QLatin1Char('<'), next);
    }
    return tags;
}

QString attributeValue(const QString& text, const Tag& tag, const QString& name)
{
    QString value;
    bool found = false;
    walkAttributes(text, tag.nameStart + tag.nameLength,
                   [&](int nameStart, int nameEnd, int valueStart, int valueEnd) {
                       // Only the first attribute of the name counts, matched without regard to
                       // case, as the browser keeps the first of duplicates.
                       if (found ||
                           QStringView(text)
                                   .mid(nameStart, nameEnd - nameStart)
                                   .compare(name, Qt::CaseInsensitive) != 0)
                           return;
                       found = true;
                       // A missing attribute leaves a null QString, while an attribute without a
                       // value gives an empty, non-null one, so callers can tell them apart with
                       // isNull. Values are not entity-decoded.
                       value = valueStart < 0 ? QStringLiteral("")
                                              : text.mid(valueStart, valueEnd - valueStart);
                   });
    return value;
}

QString annotateStartTags(const QString& text, const QVector<Tag>& tags, const QString& name)
{
    QString annotated;
    // Twelve extra characters per tag cover the space, "=", the two quotes and the digits of most
    // indices.
    annotated.reserve(text.size() + tags.size() * (name.size() + 12));
    int copied = 0;
    for (int index = 0; index < tags.size(); ++index) {
        const Tag& tag = tags.at(index);
        if (tag.closing)
            continue;
        const int nameEnd = tag.nameStart + tag.nameLength;
        annotated.append(QStringView(text).mid(copied, nameEnd - copied));
        // The index counts every tag, closing tags included, so for <html>, <p>, </p>, <b> the
        // start tags get 0, 1 and 3. The attribute goes right after the name, so "<br/>" becomes
        // `<br x="5"/>` and the rest of the tag is untouched.
        annotated.append(QLatin1Char(' ') + name + QStringLiteral("=\"") + QString::number(index) +
                         QLatin1Char('"'));
        copied = nameEnd;
    }
    annotated.append(QStringView(text).mid(copied));
    return annotated;
}

int firstTagAtOrAfter(const QVector<Tag>& tags, int position)
{
    // A binary search, so tags must be sorted by start, as readTags returns them; no tag at or
    // after position gives tags.size().
    const auto found = std::lower_bound(tags.begin(), tags.end(), position,
                                        [](const Tag& tag, int at) { return tag.start < at; });
    return int(found - tags.begin());
}

bool isVoidElement(const QString& name)
{
    return isOneOf(name,
                   {"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr",
                    "image", "img", "input", "keygen", "link", "meta", "param", "source", "track",
                    "wbr"});
}

bool hasOptionalEndTag(const QString& name)
{
    return isOneOf(name, {"body", "caption",  "colgroup", "dd",    "dt", "head",  "html",
                          "li",   "optgroup", "option",   "p",     "rb", "rp",    "rt",
                          "rtc",  "tbody",    "td",       "tfoot", "th", "thead", "tr"});
}

bool closesParagraph(const QString& name)
{
    // Start tags with these names close an open paragraph when the page is parsed.
    return isOneOf(name, {"address",  "article",    "aside",  "blockquote", "center", "dd",
                          "details",  "dialog",     "dir",    "div",        "dl",     "dt",
                          "fieldset", "figcaption", "figure", "footer",     "form",   "h1",
                          "h2",       "h3",         "h4",     "h5",         "h6",     "header",
                          "hgroup",   "hr",         "li",     "listing",    "main",   "menu",
                          "nav",      "ol",         "p",      "plaintext",  "pre",    "section",
                          "summary",  "table",      "ul",     "xmp"});
}

Range headEnd(const QString& text)
{
    // The first "</head>" of the text, spaces allowed before ">"; callers take its start as the
    // end of the head.
    static const QRegularExpression closing(QStringLiteral("</head\\s*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    return rangeOf(closing.match(text));
}

QString declaredCharset(const QByteArray& data)
{
    // Latin-1 maps each byte to one character, so the markup reads the same whatever the page's
    // real encoding.
    const QString text = QString::fromLatin1(data);
    const QString masked = maskNonMarkup(text);
    QString named;
    const QVector<Tag> tags = readTags(masked);
    for (const Tag& tag : tags) {
        // The length test skips most tags before lower-casing their names.
        if (tag.closing || tag.nameLength != 4 || tag.name(masked) != QLatin1String("meta"))
            continue;
        const QString fromContent =
            charsetFromContent(attributeValue(masked, tag, QStringLiteral("content")));
        // Every meta is read and a later one overwrites an earlier one, so the last declaration
        // wins; within one meta a charset attribute beats the one named in content. No declaration
        // gives an empty string.
        if (!fromContent.isEmpty())
            named = fromContent;
        const QString own = attributeValue(masked, tag, QStringLiteral("charset")).trimmed();
        if (!own.isEmpty())
            named = own;
    }
    return named;
}

Range findElementTag(const QString& text, const QString& tagName, int from)
{
    // Matches an opening or closing tag of that name; the lookahead stops "<b" from matching
    // "<br", and the tag may hold no "<" or ">" of its own.
    const QRegularExpression tag(QStringLiteral("<[/]?") + QRegularExpression::escape(tagName) +
                                     QStringLiteral("(?=[\\s/>])[^<>]*>"),
                                 QRegularExpression::CaseInsensitiveOption);
    return rangeOf(tag.match(text, from));
}

Range findNextTag(const QString& text, int from)
{
    static const QRegularExpression tag(QStringLiteral("<[^<>]*>"));
    return rangeOf(tag.match(text, from));
}

bool isClosingTag(const QString& tag, const QString& tagName)
{
    // The whole string must be the closing tag, with only spaces before its ">".
    const QRegularExpression closing(QStringLiteral("^</") + QRegularExpression::escape(tagName) +
                                         QStringLiteral("\\s*>$"),
                                     QRegularExpression::CaseInsensitiveOption);
    return closing.match(tag).hasMatch();
}

Range widenOverComments(const QString& text, Range range)
{
    if (!range.isValid())
        return range;
    const Range after = findNextTag(text, range.end);
    // Only white space may lie between the range and a comment after it, and that comment must end
    // in "-->".
    const bool commentAfter = after.isValid() &&
        isBlank(QStringView(text).mid(range.end, after.start - range.end)) &&
        isComment(text.mid(after.start, after.length())) &&
        QStringView(text).mid(after.start, after.length()).endsWith(QLatin1String("-->"));

    int comment = precedingComment(text, range.start);
    if (comment < 0) {
        // A style element between the opening comment and the range is allowed; the comment is
        // then looked for before the style.
        const int style = precedingStyle(text, range.start);
        if (style >= 0)
            comment = precedingComment(text, style);
    }
    // Both comments must be present and form a marker pair, otherwise the range is unchanged. For
    // "<!-- Start gallery -->\n<div>…</div>\n<!-- End gallery -->\n" the div's range grows from
    // the first "<!--" to after the last line break.
    if (comment < 0 || !commentAfter ||
        !isMarkerPair(text.mid(comment, text.indexOf(QLatin1Char('>'), comment) + 1 - comment),
                      text.mid(after.start, after.length())))
        return range;
    range.start = comment;
    range.end = afterLineBreak(text, after.end);
    return range;
}

Range headReferences(const QString& text, const QStringList& patterns)
{
    static const QRegularExpression anyTag(QStringLiteral("<.*>"), MINIMAL);
    const int headEnd = PageText::headEnd(text).start;
    // A page without "</head>" has no head references.
    if (headEnd < 0)
        return {};
    int first = -1;
    // The patterns are tried in order; the first one that matches before the head's end gives the
    // run's start, and any later pattern is not searched for.
    for (const QString& pattern : patterns) {
        const QRegularExpression reference(
            QStringLiteral("<[^<]*") + pattern + QStringLiteral(".*>"), MINIMAL);
        const QRegularExpressionMatch match = reference.match(text);
        if (match.hasMatch() && match.capturedStart() < headEnd) {
            first = match.capturedStart();
            break;
        }
    }
    if (first < 0)
        return {};

    Range run {first, first};
    for (;;) {
        // Each next tag, widened to its whole script or style element, must refer to a pattern;
        // whatever lies between consecutive tags joins the run, and the first tag that refers to
        // none ends it.
        const Range next = rangeOf(anyTag.match(text, run.end));
        if (!next.isValid())
            break;
        const QString tag = headTagAt(text, next);
        if (!refersTo(tag, patterns))
            break;
        run.end = next.start + tag.size();
    }
    // The comments around the run go with it when they mark it, as a pair;
    // a comment of the page's own stays.
    const Range before = lastMatch(anyTag, text.left(first));
    const Range following = rangeOf(anyTag.match(text, run.end));
    if (before.isValid() && following.isValid() &&
        isMarkerPair(text.mid(before.start, before.length()),
                     text.mid(following.start, following.length()))) {
        run.start = before.start;
        run.end = following.end;
    }
    // A run on lines of its own, or put right before the head's end as this
    // program does, goes with its last line break.
    const int lineEnd = afterLineBreak(text, run.end);
    // The end of the head is looked up again from the text, so a run that ends on the line just
    // before "</head>" also takes that line's break.
    if (startsLine(text, run.start) || PageText::headEnd(text).start == lineEnd)
        run.end = lineEnd;
    return run;
}

void keepOneScriptInclusion(QString& text, const QStringList& patterns)
{
    static const QRegularExpression comment(QStringLiteral("<!--.*-->"),
                                            QRegularExpression::DotMatchesEverythingOption);
    for (const QString& pattern : patterns) {
        // "[^<>]*" before "script" lets this match an inclusion commented out as "<!--script
        // …></script-->" as well as an active one.
        const QRegularExpression inclusion(QStringLiteral("<[^<>]*script[^<>]*") + pattern +
                                               QStringLiteral("[^<>]*></script[^<>]*>"),
                                           MINIMAL);
        int position = 0;
        bool first = true;
        for (;;) {
            const QRegularExpressionMatch match = inclusion.match(text, position);
            // Looked up on each pass because the edits before it move the head's end.
            const int headEnd = PageText::headEnd(text).start;
            if (!match.hasMatch() || headEnd < 0 || match.capturedStart() > headEnd)
                break;
            QString tag = match.captured();
            if (first) {
                // The first inclusion is made active: "<!--script …></script-->" loses its dashes
                // and becomes "<script …></script>"; an active one stays as it is.
                if (matchesAt(comment, tag))
                    tag.replace(QLatin1String("<!--"), QLatin1String("<"))
                        .replace(QLatin1String("-->"), QLatin1String(">"));
                first = false;
            } else if (!comment.match(tag).hasMatch()) {
                // Each later active inclusion is commented out: "--" goes before its last ">" and
                // "!--" after its "<", giving "<!--script src=a.js></script-->". One already
                // commented stays as it is.
                tag.insert(tag.size() - 1, QLatin1String("--"));
                tag.insert(1, QLatin1String("!--"));
            }
            text.replace(match.capturedStart(), match.capturedLength(), tag);
            // The search goes on after the replaced tag, which may have grown or shrunk by up to
            // three characters.
            position = match.capturedStart() + tag.size();
        }
    }
}

QString charsetFromContent(const QString& content)
{
    static const QRegularExpression named(QStringLiteral("charset *=[^ \"]*"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression key(QStringLiteral("charset *="),
                                        QRegularExpression::CaseInsensitiveOption);
    // The value runs to a space or a double quote: "text/html; charset=koi8-r" gives
    // "charset=koi8-r", and removing the key leaves "koi8-r". No charset gives a null QString.
    const QRegularExpressionMatch match = named.match(content);
    if (!match.hasMatch())
        return QString();
    QString charset = match.captured();
    charset.remove(key);
    // "charset='koi8-r';" names koi8-r as well.
    while (charset.endsWith(QLatin1Char(';')) || charset.endsWith(QLatin1Char('\'')))
        charset.chop(1);
    // Leading quotes are removed after the trailing ";" and quote, so "charset='koi8-r';" gives
    // "koi8-r".
    while (charset.startsWith(QLatin1Char('\'')))
        charset.remove(0, 1);
    return charset;
}

QString effectiveCharset(const QString& named, const QByteArray& data)
{
    // A named charset is used only when Qt has a codec for it; otherwise the bytes decide: UTF-8
    // when they all decode cleanly, else ISO-8859-1, which maps every byte to a character.
    if (!named.isEmpty() && QTextCodec::codecForName(named.toLatin1()))
        return named;
    QTextCodec::ConverterState state;
    QTextCodec::codecForMib(UTF8_MIB)->toUnicode(data.constData(), data.size(), &state);
    const bool valid = state.invalidChars == 0 && state.remainingChars == 0;
    return valid ? QStringLiteral("UTF-8") : QStringLiteral("ISO-8859-1");
}

QString decode(const QByteArray& data, const QString& charset)
{
    QTextCodec* codec = QTextCodec::codecForName(charset.toLatin1());
    // An unknown charset or UTF-8 goes through the byte-keeping decoder, so bytes that are not
    // valid UTF-8 survive a load and a save.
    if (!codec || codec->mibEnum() == UTF8_MIB)
        return decodeUtf8KeepingBytes(data);
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return codec->toUnicode(data.constData(), data.size(), &state);
}

QByteArray encode(const QString& text, const QString& charset)
{
    QTextCodec* codec = QTextCodec::codecForName(charset.toLatin1());
    // The mirror of decode, so a page read as UTF-8 is written back with its escaped bytes as they
    // were.
    if (!codec || codec->mibEnum() == UTF8_MIB)
        return encodeUtf8KeepingBytes(text);
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return codec->fromUnicode(text.constData(), text.size(), &state);
}

} // namespace PageText
