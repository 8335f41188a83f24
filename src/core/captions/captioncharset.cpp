// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/captioncharset.h"

#include <QHash>
#include <QStringList>
#include <QTextCodec>

#include <algorithm>
#include <memory>
#include <uchardet/uchardet.h>

namespace {
// A leading U+FEFF is dropped from decoded text so the captions do not start with an invisible
// character.
const QChar ByteOrderMark(0xFEFF);
// The last fallback when neither detection nor any language gives an encoding.
const char* const Western = "windows-1252";

// The legacy encodings subtitles of a language were written in, the most
// common first: Windows' code page for it, then the ISO and other ones.
const QHash<QString, QStringList>& languageEncodings()
{
    static const QStringList cyrillic {"windows-1251", "KOI8-R", "ISO-8859-5", "IBM866"};
    static const QStringList centralEuropean {"windows-1250", "ISO-8859-2"};
    static const QStringList western {Western, "ISO-8859-1", "ISO-8859-15"};
    // Built once on first use; each language gets its own copy of the shared list, so later edits
    // to one entry touch no other.
    static const QHash<QString, QStringList> encodings = [] {
        QHash<QString, QStringList> table;
        for (const char* language : {"ru", "uk", "be", "bg", "sr", "mk", "kk", "ky", "tg", "mn"})
            table.insert(QLatin1String(language), cyrillic);
        // Only Ukrainian's copy changes: KOI8-U goes in at index 1, giving windows-1251, KOI8-U,
        // KOI8-R, ISO-8859-5, IBM866.
        table[QStringLiteral("uk")].insert(1, QStringLiteral("KOI8-U"));
        for (const char* language : {"pl", "cs", "sk", "hu", "sl", "hr", "bs", "ro", "sq"})
            table.insert(QLatin1String(language), centralEuropean);
        for (const char* language : {"en", "de", "fr", "es", "it", "pt", "nl", "da", "sv", "nb",
                                     "nn", "no", "fi", "is", "ca", "gl", "eu", "ga", "af"})
            table.insert(QLatin1String(language), western);
        table.insert(QStringLiteral("el"), {"windows-1253", "ISO-8859-7"});
        table.insert(QStringLiteral("tr"), {"windows-1254", "ISO-8859-9"});
        table.insert(QStringLiteral("az"), {"windows-1254", "ISO-8859-9"});
        table.insert(QStringLiteral("he"), {"windows-1255", "ISO-8859-8"});
        table.insert(QStringLiteral("ar"), {"windows-1256", "ISO-8859-6"});
        table.insert(QStringLiteral("fa"), {"windows-1256"});
        for (const char* language : {"et", "lv", "lt"})
            table.insert(QLatin1String(language), {"windows-1257", "ISO-8859-13", "ISO-8859-4"});
        table.insert(QStringLiteral("vi"), {"windows-1258"});
        table.insert(QStringLiteral("th"), {"TIS-620"});
        table.insert(QStringLiteral("ja"), {"Shift_JIS", "EUC-JP", "ISO-2022-JP"});
        table.insert(QStringLiteral("zh"), {"GB18030", "Big5"});
        table.insert(QStringLiteral("ko"), {"EUC-KR"});
        return table;
    }();
    return encodings;
}

// "pt-BR" and "pt_BR" are Portuguese.
QStringList encodingsOf(const QString& language)
{
    // Keeps what precedes the first '-' and then the first '_', lowercased: "PT_br" and "pt-BR"
    // both look up "pt"; an unknown or empty tag gives an empty list.
    return languageEncodings().value(
        language.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower());
}

// uchardet's name of the encoding, empty when it cannot tell (or the text is
// ASCII, which it calls so).
QString detectedEncoding(const QByteArray& bytes)
{
    // The deleter frees the detector on every return path; a non-zero result from
    // uchardet_handle_data counts as no answer.
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(
        uchardet_new(), uchardet_delete);
    if (!detector ||
        uchardet_handle_data(detector.get(), bytes.constData(),
                             static_cast<size_t>(bytes.size())) != 0)
        return QString();
    uchardet_data_end(detector.get());
    const QString name = QString::fromLatin1(uchardet_get_charset(detector.get()));
    return name == QLatin1String("ASCII") ? QString() : name;
}

bool sameEncoding(const QString& a, const QString& b)
{
    // Compares codec objects, not names, so aliases such as "latin1" and "ISO-8859-1" match; an
    // unknown first name never matches.
    QTextCodec* codec = QTextCodec::codecForName(a.toLatin1());
    return codec && codec == QTextCodec::codecForName(b.toLatin1());
}

bool isAmong(const QString& encoding, const QStringList& encodings)
{
    return std::any_of(encodings.cbegin(), encodings.cend(),
                       [&encoding](const QString& each) { return sameEncoding(each, encoding); });
}

// The legacy encoding to read the bytes in, and whether it is assumed: only
// uchardet's answer confirmed by the language is known. uchardet 0.0.7 tells
// no confidence, and names a Western encoding for Latin text it cannot
// place, short Polish or Czech lines among them.
QPair<QString, bool> legacyEncoding(const QByteArray& bytes, const QString& language,
                                    const QString& userLanguage)
{
    // A name uchardet gives that the text codecs do not know is treated as no detection.
    QString detected = detectedEncoding(bytes);
    if (!QTextCodec::codecForName(detected.toLatin1()))
        detected.clear();
    const QStringList own = encodingsOf(language);
    const QStringList user = encodingsOf(userLanguage);
    // The detection is known only when the captions' language lists it, or, when that language has
    // no list, the user's language does.
    if (!detected.isEmpty() && isAmong(detected, own.isEmpty() ? user : own))
        return {detected, false};
    // The captions' own language says more than a detection it contradicts.
    if (!own.isEmpty())
        return {own.first(), true};
    // A Western detection is distrusted when the user's language is known: with language "", user
    // "pl" and windows-1252 detected, the result is windows-1250, assumed. With windows-1251
    // detected it is kept, assumed.
    const bool westernGuess = isAmong(detected, languageEncodings().value(QStringLiteral("en")));
    if (!detected.isEmpty() && !(westernGuess && !user.isEmpty()))
        return {detected, true};
    return {user.isEmpty() ? QString::fromLatin1(Western) : user.first(), true};
}

QString decoded(QTextCodec* codec, const QByteArray& bytes)
{
    QString text = codec->toUnicode(bytes);
    if (text.startsWith(ByteOrderMark))
        text.remove(0, 1);
    return text;
}
} // namespace

CaptionText decodeCaptionText(const QByteArray& bytes, const QString& language,
                              const QString& userLanguage, const QString& encoding)
{
    // A named encoding wins over everything; an empty or unknown name falls through. The returned
    // name is the codec's own, which may differ from the given spelling.
    if (QTextCodec* chosen = QTextCodec::codecForName(encoding.toLatin1()))
        return {decoded(chosen, bytes), QString::fromLatin1(chosen->name()), false};
    // Returns null when the bytes start with no byte-order mark.
    if (QTextCodec* marked = QTextCodec::codecForUtfText(bytes, nullptr))
        return {decoded(marked, bytes), QString::fromLatin1(marked->name()), false};
    QTextCodec* utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state;
    // The state counts invalid bytes and a sequence cut off at the end; only bytes with neither
    // are UTF-8, and pure ASCII passes here too.
    const QString text = utf8->toUnicode(bytes.constData(), int(bytes.size()), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return {text, QStringLiteral("UTF-8"), false};
    const QPair<QString, bool> legacy = legacyEncoding(bytes, language, userLanguage);
    QTextCodec* codec = QTextCodec::codecForName(legacy.first.toLatin1());
    return {codec->toUnicode(bytes), QString::fromLatin1(codec->name()), legacy.second};
}

bool isKnownEncoding(const QString& name)
{
    // An empty name is rejected before the lookup.
    return !name.isEmpty() && QTextCodec::codecForName(name.toLatin1());
}
