// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/browsersupport.h"

#include <QCoreApplication>
#include <QMultiHash>
#include <QPair>

namespace {
using VideoSupport = QMultiHash<QString, QPair<int, Version>>;

VideoSupport buildVideoSupport()
{
    const QString webm = QStringLiteral("WebM");
    const QString mpeg4 = QStringLiteral("Mpeg4");
    const QString lowMpeg = QStringLiteral("LowMpeg");
    const QString theora = QStringLiteral("Theora");
    VideoSupport support;
    const auto add = [&support](const QString& format, int browser, Version version) {
        support.insert(format, qMakePair(browser, version));
    };
    add(mpeg4, 0, {9, 0});
    add(lowMpeg, 0, {9, 0});
    add(webm, 1, {4, 0});
    add(theora, 1, {3, 5});
    add(mpeg4, 2, {3, 1});
    add(lowMpeg, 2, {3, 1});
    add(webm, 3, {6, 0});
    add(mpeg4, 3, {3, 0});
    add(lowMpeg, 3, {3, 0});
    add(theora, 3, {3, 0});
    add(webm, 4, {10, 60});
    add(mpeg4, 4, {15, 0});
    add(lowMpeg, 4, {15, 0});
    add(theora, 4, {10, 50});
    add(mpeg4, 5, {4, 0});
    add(lowMpeg, 5, {2, 3});
    add(mpeg4, 6, {5, 0});
    add(lowMpeg, 6, {3, 0});
    add(mpeg4, 7, {8, 1});
    add(lowMpeg, 7, {8, 1});
    add(mpeg4, 8, {10, 0});
    add(lowMpeg, 8, {7, 0});
    return support;
}
} // namespace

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
    // A function-local static is initialised once, even when threads race.
    static const VideoSupport videoSupport = buildVideoSupport();
    for (auto entry = videoSupport.constFind(format);
         entry != videoSupport.constEnd() && entry.key() == format; ++entry) {
        if (entry->first == browser)
            return entry->second;
    }
    return Version();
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
