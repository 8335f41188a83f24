// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/browsersupport.h"

#include "encoding/webformat.h"

#include <QCoreApplication>

bool operator<(const Version& left, const Version& right)
{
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
    if (browser < 0 || browser >= BROWSER_COUNT)
        return QString();
    return QString::fromLatin1(NAMES[browser]);
}

Version getMinimumVersion(int browser, const QString& format)
{
    const WebFormat* web = findWebFormat(format);
    if (!web || browser < 0 || browser >= BROWSER_COUNT)
        return Version();
    return web->browsers.at(static_cast<size_t>(browser));
}

BrowserSupport browserSupport(int browser, const QStringList& formats)
{
    BrowserSupport support;
    for (const QString& format : formats) {
        const Version version = getMinimumVersion(browser, format);
        if (version.isValid() && (!support.version.isValid() || version < support.version))
            support.version = version;
    }
    support.text = support.isSupported()
        ? QStringLiteral("%1.%2+").arg(support.version.major).arg(support.version.minor)
        : QCoreApplication::translate("MainWindow", "n/a");
    support.toolTip = QStringLiteral("%1 %2").arg(browserName(browser), support.text);
    return support;
}

QString playingBrowsers(const QString& format)
{
    QStringList lines;
    for (int browser = 0; browser < BROWSER_COUNT; ++browser) {
        const BrowserSupport support = browserSupport(browser, {format});
        if (support.isSupported())
            lines << support.toolTip;
    }
    return lines.join(QLatin1Char('\n'));
}
