// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/browsersupport.h"

#include "encoding/webformat.h"

#include <QCoreApplication>

namespace {
// Prints major and minor as plain numbers joined by a dot, so Version(10, 50) gives "10.50" and
// Version(9, 0) gives "9.0".
QString versionText(const Version& version)
{
    return QStringLiteral("%1.%2").arg(version.major).arg(version.minor);
}
} // namespace

bool operator<(const Version& left, const Version& right)
{
    // Compares major first and looks at minor only on a tie: (10, 50) < (11, 0) and (11, 0) < (11,
    // 1).
    return left.major < right.major || (left.major == right.major && left.minor < right.minor);
}

bool operator==(const Version& left, const Version& right)
{
    return left.major == right.major && left.minor == right.minor;
}

bool operator!=(const Version& left, const Version& right)
{
    return !(left == right);
}

uint qHash(const Version& version)
{
    // Swaps the halves of major before mixing in minor, so (1, 0) hashes to 65536 and (0, 1) to 1
    // instead of colliding; equal versions hash equal, as operator== needs.
    return ((version.major << 16) | (version.major >> 16)) ^ version.minor;
}

QString browserName(int browser)
{
    static const char* const NAMES[BROWSER_COUNT] = {"Microsoft Internet Explorer",
                                                     "Firefox",
                                                     "Apple Safari",
                                                     "Google Chrome",
                                                     "Opera",
                                                     "Android",
                                                     "iOS",
                                                     "Windows Phone",
                                                     "BlackBerry"};
    // An index outside the table, such as -1 or BROWSER_COUNT, gives an empty name instead of
    // reading past NAMES.
    if (browser < 0 || browser >= BROWSER_COUNT)
        return QString();
    return QString::fromLatin1(NAMES[browser]);
}

FormatSupport formatSupport(int browser, const QString& format)
{
    const WebFormat* web = findWebFormat(format);
    // An unknown format or browser gives a default FormatSupport, whose invalid first reads as
    // "plays none" to every caller.
    if (!web || browser < 0 || browser >= BROWSER_COUNT)
        return FormatSupport();
    return web->browsers.at(static_cast<size_t>(browser));
}

Version getMinimumVersion(int browser, const QString& format)
{
    return formatSupport(browser, format).first;
}

bool playsInCurrentBrowsers(const QStringList& formats)
{
    // Stops at the first browser whose row is supported by a current release.
    for (int browser = 0; browser < BROWSER_COUNT; ++browser) {
        if (browserSupport(browser, formats).isSupported())
            return true;
    }
    return false;
}

QString currentBrowsersWarning(const QStringList& formats)
{
    // Empty means at least one current browser plays a chosen format, so callers show the warning
    // only when it is not empty.
    if (playsInCurrentBrowsers(formats))
        return QString();
    return QCoreApplication::translate("MainWindow",
                                       "No current browser plays the chosen formats: add MP4, AV1, "
                                       "VP9 or WebM for today's browsers.");
}

BrowserSupport browserSupport(int browser, const QStringList& formats)
{
    BrowserSupport support;
    bool playsToday = false;
    QStringList hardwareOnly;
    bool playsWithoutHardware = false;
    for (const QString& format : formats) {
        const FormatSupport span = formatSupport(browser, format);
        // Formats that this browser never played leave every result unchanged.
        if (!span.first.isValid())
            continue;
        // Keeps the oldest first release among the formats: 4.0 and 3.5 give 3.5.
        if (!support.version.isValid() || span.first < support.version)
            support.version = span.first;
        // Keeps the latest last-known release; a format that plays today has an invalid upTo,
        // which compares as (0, 0) and never wins.
        if (support.upTo < span.upTo)
            support.upTo = span.upTo;
        playsToday = playsToday || span.playsToday();
        // Collects the formats that play today only with a hardware decoder, for the tool tip's
        // extra line.
        if (span.playsToday() && span.needsHardware)
            hardwareOnly << format;
        playsWithoutHardware = playsWithoutHardware || (span.playsToday() && !span.needsHardware);
    }
    // Every format that a browser stopped playing had a successor there
    // before it went: a browser that plays one of them today has played one
    // since the oldest release.
    if (playsToday)
        support.upTo = Version();

    // With A from 4.0 still playing and B from 3.5 up to 50.0, version is 3.5, upTo is cleared,
    // and the text is "3.5+"; with only B it would be "up to 50.0".
    if (support.isSupported())
        support.text = versionText(support.version) + QLatin1Char('+');
    else if (support.upTo.isValid())
        support.text =
            QCoreApplication::translate("MainWindow", "up to %1").arg(versionText(support.upTo));
    else
        support.text = QCoreApplication::translate("MainWindow", "n/a");
    support.toolTip = QStringLiteral("%1 %2").arg(browserName(browser), support.text);
    // The hardware note appears only when every format that plays today needs a hardware decoder.
    if (support.isSupported() && !playsWithoutHardware)
        support.toolTip += QLatin1Char('\n') +
            QCoreApplication::translate("MainWindow",
                                        "%1 only on devices with a hardware decoder for it")
                .arg(hardwareOnly.join(QStringLiteral(", ")));
    return support;
}

QString playingBrowsers(const QString& format)
{
    QStringList lines;
    for (int browser = 0; browser < BROWSER_COUNT; ++browser) {
        const BrowserSupport support = browserSupport(browser, {format});
        // Browsers that stopped playing the format also have a valid version, so they are listed
        // with their "up to" text.
        if (support.version.isValid())
            lines << support.toolTip;
    }
    return lines.join(QLatin1Char('\n'));
}
