// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The text of a captions file and the encoding it was read in.
struct CaptionText
{
    QString text;
    // The encoding's name, as the text codecs know it ("windows-1251").
    QString encoding;
    // True when the encoding is assumed rather than known: the user should
    // be told, and may name the right one.
    bool assumed = false;
};

// Reads the bytes of a captions file: in the given encoding when one is
// named; otherwise UTF-8, UTF-16 or UTF-32 when a byte-order mark says so,
// UTF-8 when the bytes are valid UTF-8, and else the legacy encoding uchardet
// detects, checked against the encodings texts of the captions' language (a
// tag such as "pl"), else of the user's, are written in. Where the language
// does not confirm the detection, the encoding is assumed (see
// CaptionText::assumed): the language's own where the captions' language is
// known, else the detected one.
CaptionText decodeCaptionText(const QByteArray& bytes, const QString& language,
                              const QString& userLanguage, const QString& encoding = QString());

// Whether the text codecs know an encoding of this name ("windows-1250",
// "ISO-8859-2", "koi8-r").
bool isKnownEncoding(const QString& name);
