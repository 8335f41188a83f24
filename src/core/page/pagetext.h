// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// Work on the text of an HTML page. The page insertion wizard edits the page
// file's own text at character offsets, so that everything the user did not
// touch stays exactly as it was in the file.
namespace PageText {

// A stretch of text, [start, end). Invalid (start -1) when nothing was found.
struct Range
{
    int start = -1;
    int end = -1;
    bool isValid() const { return start >= 0; }
    int length() const { return end - start; }
};

// The text with every comment (also "<!...>" and "<?...>") and the contents of
// every element whose contents the browser does not read as markup (script,
// style, textarea, title, xmp, iframe, noembed, noframes) overwritten with
// spaces. Offsets stay as they are; tag searches in the result see only the
// tags that the browser builds elements from.
QString maskNonMarkup(const QString& text);

// A start or end tag as the browser reads it: "<" or "</" directly followed by
// a letter, up to the ">" that ends it (a ">" inside a quoted attribute value
// does not). A "<" followed by anything else is text.
struct Tag
{
    int start = -1;
    int end = -1;
    int nameStart = -1;
    int nameLength = 0;
    bool closing = false;
    bool isValid() const { return start >= 0; }
    // The name in lower case.
    QString name(const QString& text) const;
};

// Every start and end tag of the text, in order. Give it masked text
// (maskNonMarkup), so that tags inside comments and scripts are not taken.
QVector<Tag> readTags(const QString& text);

// The tag at position (which holds "<"); invalid when none starts there.
Tag readTag(const QString& text, int position);

// The value of the tag's attribute (name in lower case); a null string when
// the tag has no such attribute.
QString attributeValue(const QString& text, const Tag& tag, const QString& name);

// The text with the attribute name="index" added to every start tag in tags,
// index being the tag's place in the list, so that every element the browser
// builds from a tag of the text carries the place of its tag. Elements the
// browser adds or clones on its own carry none or a repeated one.
QString annotateStartTags(const QString& text, const QVector<Tag>& tags, const QString& name);

// The index of the first tag in tags that starts at or after position; the
// size of the list when there is none.
int firstTagAtOrAfter(const QVector<Tag>& tags, int position);

// Elements without content and without a closing tag ("br", "img", ...).
bool isVoidElement(const QString& name);
// Elements whose closing tag may be left out: the next start tag or the
// parent's closing tag ends them.
bool hasOptionalEndTag(const QString& name);
// Start tags that end an open paragraph.
bool closesParagraph(const QString& name);

// Where the first closing head tag starts ("</head>", in any letter case and
// with white space before its ">"); -1 when the text has none.
Range headEnd(const QString& text);

// The tag that opens the element named tagName, at or after from: "<name"
// followed by white space, "/" or ">" up to the next ">" (any letter case). A
// closing tag of that name counts as well, because the browser makes an element
// of a stray one (a "</p>" without its paragraph).
Range findElementTag(const QString& text, const QString& tagName, int from);

// The first tag ("<" up to the next ">" without another "<" between) at or after from.
Range findNextTag(const QString& text, int from);

// Whether the tag text is the closing tag of the element named tagName.
bool isClosingTag(const QString& tag, const QString& tagName);

// The range widened over a comment that directly precedes it and one that
// directly follows it, when the two mark it: they say the same once the word
// for the start or the end is left out ("Start Video" and "End Video",
// "gallery" and "/gallery"). A comment of the page's author next to the range
// is not taken. Only white space may stand between the range and such a
// comment, and a comment holding "<" or ">" does not count. A style element
// between the preceding comment and the range belongs to the range as well,
// and so does the line break right after the following comment: that is how
// this program writes its blocks, so that deleting one gives the page back as
// it was.
Range widenOverComments(const QString& text, Range range);

// The first run of tags in the head that refer to files matching one of the
// patterns (regular expressions), with the comments directly before and after
// it when they mark it as a pair (see widenOverComments); invalid when the
// head (up to the first "</head>") has none.
Range headReferences(const QString& text, const QStringList& patterns);

// Keeps one active inclusion of each script library in the head: for every
// pattern, the first inclusion before "</head>" is made active (a commented-out
// one is restored) and every later one is commented out. Nothing is done when
// the text has no "</head>".
void keepOneScriptInclusion(QString& text, const QStringList& patterns);

// The charset the page's meta elements name, the last one winning: the
// charset of a content attribute ("text/html; charset=koi8-r") or a charset
// attribute. The data is read as ISO-8859-1, which is enough for the tags.
// Empty when none is named.
QString declaredCharset(const QByteArray& data);

// The charset named in a meta element's content ("text/html; charset=koi8-r"
// gives "koi8-r"); empty when it names none.
QString charsetFromContent(const QString& content);

// The charset the page is read and written with: the named one when the text
// library knows it. Otherwise UTF-8, unless the bytes are not valid UTF-8: then
// ISO-8859-1, which reads and writes every byte as it is.
QString effectiveCharset(const QString& named, const QByteArray& data);

// The page's bytes as text in the charset (a byte-order mark is kept as a
// character, so that writing the text back restores it), and back. In UTF-8 a
// byte that is not part of a valid sequence becomes a character of its own
// (U+10FF80 to U+10FFFF, private use), which is written back as that byte: a
// page that is not quite what it declares keeps every byte.
QString decode(const QByteArray& data, const QString& charset);
QByteArray encode(const QString& text, const QString& charset);

} // namespace PageText
