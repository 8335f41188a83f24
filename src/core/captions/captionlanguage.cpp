// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions/captionlanguage.h"

#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <iterator>

namespace {
// The ISO 639-2 codes, terminological and bibliographic ("deu", "ger"), of
// the languages that have an ISO 639-1 code, by code.
const struct
{
    const char* three;
    const char* two;
} TwoLetterCodes[] = {
    {"aar", "aa"}, {"abk", "ab"}, {"afr", "af"}, {"aka", "ak"}, {"alb", "sq"}, {"amh", "am"},
    {"ara", "ar"}, {"arg", "an"}, {"arm", "hy"}, {"asm", "as"}, {"ava", "av"}, {"ave", "ae"},
    {"aym", "ay"}, {"aze", "az"}, {"bak", "ba"}, {"bam", "bm"}, {"baq", "eu"}, {"bel", "be"},
    {"ben", "bn"}, {"bih", "bh"}, {"bis", "bi"}, {"bod", "bo"}, {"bos", "bs"}, {"bre", "br"},
    {"bul", "bg"}, {"bur", "my"}, {"cat", "ca"}, {"ces", "cs"}, {"cha", "ch"}, {"che", "ce"},
    {"chi", "zh"}, {"chu", "cu"}, {"chv", "cv"}, {"cor", "kw"}, {"cos", "co"}, {"cre", "cr"},
    {"cym", "cy"}, {"cze", "cs"}, {"dan", "da"}, {"deu", "de"}, {"div", "dv"}, {"dut", "nl"},
    {"dzo", "dz"}, {"ell", "el"}, {"eng", "en"}, {"epo", "eo"}, {"est", "et"}, {"eus", "eu"},
    {"ewe", "ee"}, {"fao", "fo"}, {"fas", "fa"}, {"fij", "fj"}, {"fin", "fi"}, {"fra", "fr"},
    {"fre", "fr"}, {"fry", "fy"}, {"ful", "ff"}, {"geo", "ka"}, {"ger", "de"}, {"gla", "gd"},
    {"gle", "ga"}, {"glg", "gl"}, {"glv", "gv"}, {"gre", "el"}, {"grn", "gn"}, {"guj", "gu"},
    {"hat", "ht"}, {"hau", "ha"}, {"heb", "he"}, {"her", "hz"}, {"hin", "hi"}, {"hmo", "ho"},
    {"hrv", "hr"}, {"hun", "hu"}, {"hye", "hy"}, {"ibo", "ig"}, {"ice", "is"}, {"ido", "io"},
    {"iii", "ii"}, {"iku", "iu"}, {"ile", "ie"}, {"ina", "ia"}, {"ind", "id"}, {"ipk", "ik"},
    {"isl", "is"}, {"ita", "it"}, {"jav", "jv"}, {"jpn", "ja"}, {"kal", "kl"}, {"kan", "kn"},
    {"kas", "ks"}, {"kat", "ka"}, {"kau", "kr"}, {"kaz", "kk"}, {"khm", "km"}, {"kik", "ki"},
    {"kin", "rw"}, {"kir", "ky"}, {"kom", "kv"}, {"kon", "kg"}, {"kor", "ko"}, {"kua", "kj"},
    {"kur", "ku"}, {"lao", "lo"}, {"lat", "la"}, {"lav", "lv"}, {"lim", "li"}, {"lin", "ln"},
    {"lit", "lt"}, {"ltz", "lb"}, {"lub", "lu"}, {"lug", "lg"}, {"mac", "mk"}, {"mah", "mh"},
    {"mal", "ml"}, {"mao", "mi"}, {"mar", "mr"}, {"may", "ms"}, {"mkd", "mk"}, {"mlg", "mg"},
    {"mlt", "mt"}, {"mon", "mn"}, {"mri", "mi"}, {"msa", "ms"}, {"mya", "my"}, {"nau", "na"},
    {"nav", "nv"}, {"nbl", "nr"}, {"nde", "nd"}, {"ndo", "ng"}, {"nep", "ne"}, {"nld", "nl"},
    {"nno", "nn"}, {"nob", "nb"}, {"nor", "no"}, {"nya", "ny"}, {"oci", "oc"}, {"oji", "oj"},
    {"ori", "or"}, {"orm", "om"}, {"oss", "os"}, {"pan", "pa"}, {"per", "fa"}, {"pli", "pi"},
    {"pol", "pl"}, {"por", "pt"}, {"pus", "ps"}, {"que", "qu"}, {"roh", "rm"}, {"ron", "ro"},
    {"rum", "ro"}, {"run", "rn"}, {"rus", "ru"}, {"sag", "sg"}, {"san", "sa"}, {"sin", "si"},
    {"slk", "sk"}, {"slo", "sk"}, {"slv", "sl"}, {"sme", "se"}, {"smo", "sm"}, {"sna", "sn"},
    {"snd", "sd"}, {"som", "so"}, {"sot", "st"}, {"spa", "es"}, {"sqi", "sq"}, {"srd", "sc"},
    {"srp", "sr"}, {"ssw", "ss"}, {"sun", "su"}, {"swa", "sw"}, {"swe", "sv"}, {"tah", "ty"},
    {"tam", "ta"}, {"tat", "tt"}, {"tel", "te"}, {"tgk", "tg"}, {"tgl", "tl"}, {"tha", "th"},
    {"tib", "bo"}, {"tir", "ti"}, {"ton", "to"}, {"tsn", "tn"}, {"tso", "ts"}, {"tuk", "tk"},
    {"tur", "tr"}, {"twi", "tw"}, {"uig", "ug"}, {"ukr", "uk"}, {"urd", "ur"}, {"uzb", "uz"},
    {"ven", "ve"}, {"vie", "vi"}, {"vol", "vo"}, {"wel", "cy"}, {"wln", "wa"}, {"wol", "wo"},
    {"xho", "xh"}, {"yid", "yi"}, {"yor", "yo"}, {"zha", "za"}, {"zho", "zh"}, {"zul", "zu"},
};

// A binary search over TwoLetterCodes, so the table must stay sorted by its three-letter codes.
// "ger" gives "de", while a code not in it, such as "fil", comes back unchanged. The caller
// lowercases first, since the table is lower case.
QString twoLetterCode(const QString& three)
{
    const QByteArray key = three.toLatin1();
    const auto* end = std::end(TwoLetterCodes);
    const auto* found = std::lower_bound(std::begin(TwoLetterCodes), end, key,
                                         [](const auto& entry, const QByteArray& code) {
                                             return qstrcmp(entry.three, code.constData()) < 0;
                                         });
    return found != end && key == found->three ? QString::fromLatin1(found->two) : three;
}

// Subtags in the case tags are written with: "Hant" for a script, "GB" for a
// region, lower case for the rest.
QString normalSubtag(const QString& subtag)
{
    // Four characters starting with a letter are taken as a script ("hant" becomes "Hant") and two
    // as a region ("gb" becomes "GB"). "419" or "1996" stay lower case.
    if (subtag.size() == 4 && subtag.at(0).isLetter())
        return subtag.left(1).toUpper() + subtag.mid(1).toLower();
    if (subtag.size() == 2)
        return subtag.toUpper();
    return subtag.toLower();
}

QLocale localeOf(const QString& tag)
{
    // QLocale is given underscores between subtags: "en-GB" becomes "en_GB".
    return QLocale(QString(tag).replace(QLatin1Char('-'), QLatin1Char('_')));
}

// The name most of the language's locales give it: the plain name
// ("English", "español") rather than the variant of the country Qt takes for
// the language alone ("American English", "español de España").
QString plainName(QLocale::Language language)
{
    // Counts how many of the language's locales give each native name. Empty names are then
    // removed from the count.
    QMap<QString, int> counts;
    for (const QLocale& locale :
         QLocale::matchingLocales(language, QLocale::AnyScript, QLocale::AnyCountry))
        ++counts[locale.nativeLanguageName()];
    counts.remove(QString());
    QString name = QLocale(language).nativeLanguageName();
    // The default locale's name wins a tie, and another name needs strictly more locales. For
    // English, en_US's "American English" loses to "English", the name most of its locales give.
    int best = counts.value(name);
    for (auto entry = counts.cbegin(); entry != counts.cend(); ++entry) {
        if (entry.value() > best) {
            name = entry.key();
            best = entry.value();
        }
    }
    // With no native name anywhere, the English name Qt knows for the language is used.
    return name.isEmpty() ? QLocale::languageToString(language) : name;
}
} // namespace

QString captionLanguageTag(const QString& code)
{
    // Two or three letters, then any number of subtags of one to eight letters or digits, each
    // after "-" or "_". "en_gb" passes, "e" or "en--GB" do not.
    static const QRegularExpression tag(QStringLiteral("^[A-Za-z]{2,3}([-_][A-Za-z0-9]{1,8})*$"));
    const QString trimmed = code.trimmed();
    if (!tag.match(trimmed).hasMatch())
        return QString();
    // Only the primary subtag is checked against QLocale, which falls back to C for a code it does
    // not know. Later subtags are only recased, so "ENG_gb" becomes "en" then "en-GB".
    QStringList subtags = trimmed.split(QRegularExpression(QStringLiteral("[-_]")));
    subtags[0] = twoLetterCode(subtags.at(0).toLower());
    if (localeOf(subtags.at(0)).language() == QLocale::C)
        return QString();
    for (int i = 1; i < subtags.size(); ++i)
        subtags[i] = normalSubtag(subtags.at(i));
    return subtags.join(QLatin1Char('-'));
}

QString captionLanguageName(const QString& tag)
{
    if (tag.isEmpty())
        return QString();
    // A tag with subtags beyond its primary is named by its own locale when QLocale keeps the same
    // language for it. Otherwise, or when that name is empty, the plain name is used: "en-GB"
    // gives "British English", "de" gives plainName of German.
    const QString primary = tag.section(QLatin1Char('-'), 0, 0);
    const QLocale::Language language = localeOf(primary).language();
    // A region or script picks its own variant's name, "British English".
    const QLocale variant = localeOf(tag);
    QString name =
        tag != primary && variant.language() == language ? variant.nativeLanguageName() : QString();
    if (name.isEmpty())
        name = plainName(language);
    // Native names may start in lower case ("français"), so the first character is raised to start
    // a list entry.
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}
