// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// A browser release; (0, 0) stands for "no release plays it".
struct Version
{
    quint32 major = 0;
    quint32 minor = 0;

    constexpr Version() = default;
    // Braces, not parentheses: <sys/sysmacros.h> defines major() and minor()
    // as macros.
    constexpr Version(quint32 major, quint32 minor)
        : major {major}
        , minor {minor}
    { }

    constexpr bool isValid() const { return major != 0 || minor != 0; }
};

bool operator<(const Version& left, const Version& right);
bool operator==(const Version& left, const Version& right);
bool operator!=(const Version& left, const Version& right);
uint qHash(const Version& version);

// The browsers of the support table, by index.
const int BROWSER_COUNT = 9;

// The browser's name as tool tips show it (never translated); empty outside
// 0 ... BROWSER_COUNT - 1.
QString browserName(int browser);

// Where a browser plays a format.
struct FormatSupport
{
    // The oldest release that plays it; invalid when none does.
    Version first;
    // When later releases stopped playing it: the last release known to play
    // it (the exact one that stopped is not known). Invalid while current
    // releases play it.
    Version upTo;
    // Whether it plays only on devices with a hardware decoder for it.
    bool needsHardware = false;

    bool playsToday() const { return first.isValid() && !upTo.isValid(); }
};

// Where the browser plays the format (a format key such as "WebM" or
// "Mpeg4"), as the format registry (webformat.h) has it; invalid when it
// plays none or the browser or format is unknown.
FormatSupport formatSupport(int browser, const QString& format);

// The oldest release of the browser that plays the format; invalid when it
// plays none or the browser or format is unknown.
Version getMinimumVersion(int browser, const QString& format);

// Whether a current release of some browser plays at least one of the
// formats.
bool playsInCurrentBrowsers(const QStringList& formats);

// For a choice of formats that no current browser plays, the warning that
// the window and the command line give before encoding; empty otherwise.
QString currentBrowsersWarning(const QStringList& formats);

// What one row of the support table shows for a choice of formats.
struct BrowserSupport
{
    // The oldest release that plays at least one of the formats.
    Version version;
    // When only releases of the past play them: the last one known to.
    Version upTo;
    // "9.0+", "10.50+", the translated "up to 119.0" or the translated "n/a".
    QString text;
    // The browser's name and the text, such as "Opera 10.50+", and a line
    // naming the formats that it plays only with a hardware decoder, when
    // nothing else of the choice plays there.
    QString toolTip;

    // Whether a current release plays one of the formats.
    bool isSupported() const { return version.isValid() && !upTo.isValid(); }
};

BrowserSupport browserSupport(int browser, const QStringList& formats);

// The browsers that play or played the format, one per line in the table's
// order, each as its row's tool tip says it ("Firefox 4.0+", "Firefox up to
// 115.0"); empty for a format that no browser plays.
QString playingBrowsers(const QString& format);
