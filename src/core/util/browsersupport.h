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

// The oldest release of the browser that plays the format (a format key such
// as "WebM" or "Mpeg4"), as the format registry (webformat.h) has it; invalid
// when it plays none or the browser or format is unknown.
Version getMinimumVersion(int browser, const QString& format);

// What one row of the support table shows for a choice of formats.
struct BrowserSupport
{
    // The oldest release that plays at least one of the formats.
    Version version;
    // "9.0+", "10.50+" or the translated "n/a".
    QString text;
    // The browser's name and the text, such as "Opera 10.50+".
    QString toolTip;

    bool isSupported() const { return version.isValid(); }
};

BrowserSupport browserSupport(int browser, const QStringList& formats);

// The browsers that play the format, one per line in the table's order, each
// as its row's tool tip says it ("Firefox 4.0+"); empty for a format that no
// browser plays.
QString playingBrowsers(const QString& format);
