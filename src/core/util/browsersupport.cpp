#include "util/browsersupport.h"

#include "project/projectsettings.h"

#include <QCoreApplication>
#include <QVector>

namespace {
struct Entry
{
    QString format;
    int browser;
    FormatSupport support;
};

// Browsers by index: 0 Internet Explorer, 1 Firefox, 2 Safari, 3 Chrome,
// 4 Opera, 5 Android, 6 iOS, 7 Windows Phone, 8 BlackBerry. Theora's ends
// are the last releases known to play it: current Chrome, Firefox and Opera
// (on Chrome's engine) play it no more.
QVector<Entry> buildVideoSupport()
{
    const QString webm = VIDEO_WEBM_FORMAT;
    const QString mpeg4 = VIDEO_MPEG4_FORMAT;
    const QString lowMpeg = VIDEO_LOW_MPEG4_FORMAT;
    const QString theora = VIDEO_THEORA_FORMAT;
    const QString av1 = VIDEO_AV1_FORMAT;
    const QString vp9 = VIDEO_VP9_FORMAT;
    // From a release on; from one up to the last known to play; from one on
    // with a hardware decoder.
    const auto since = [](Version first) { return FormatSupport {first, Version(), false}; };
    const auto until = [](Version first, Version last) {
        return FormatSupport {first, last, false};
    };
    const auto withHardware = [](Version first) { return FormatSupport {first, Version(), true}; };
    return {
        {mpeg4, 0, since({9, 0})},       {lowMpeg, 0, since({9, 0})},
        {webm, 1, since({4, 0})},        {theora, 1, until({3, 5}, {115, 0})},
        {av1, 1, since({67, 0})},        {vp9, 1, since({28, 0})},
        {mpeg4, 2, since({3, 1})},       {lowMpeg, 2, since({3, 1})},
        {av1, 2, withHardware({17, 0})}, {vp9, 2, since({14, 1})},
        {webm, 3, since({6, 0})},        {mpeg4, 3, since({3, 0})},
        {lowMpeg, 3, since({3, 0})},     {theora, 3, until({3, 0}, {119, 0})},
        {av1, 3, since({70, 0})},        {vp9, 3, since({29, 0})},
        {webm, 4, since({10, 60})},      {mpeg4, 4, since({15, 0})},
        {lowMpeg, 4, since({15, 0})},    {theora, 4, until({10, 50}, {105, 0})},
        {av1, 4, since({57, 0})},        {vp9, 4, since({16, 0})},
        {mpeg4, 5, since({4, 0})},       {lowMpeg, 5, since({2, 3})},
        {av1, 5, since({10, 0})},        {vp9, 5, since({5, 0})},
        {mpeg4, 6, since({5, 0})},       {lowMpeg, 6, since({3, 0})},
        {av1, 6, withHardware({17, 0})}, {mpeg4, 7, since({8, 1})},
        {lowMpeg, 7, since({8, 1})},     {mpeg4, 8, since({10, 0})},
        {lowMpeg, 8, since({7, 0})},
    };
}

QString versionText(const Version& version)
{
    return QStringLiteral("%1.%2").arg(version.major).arg(version.minor);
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

FormatSupport formatSupport(int browser, const QString& format)
{
    // A function-local static is initialised once, even when threads race.
    static const QVector<Entry> videoSupport = buildVideoSupport();
    for (const Entry& entry : videoSupport) {
        if (entry.browser == browser && entry.format == format)
            return entry.support;
    }
    return FormatSupport();
}

Version getMinimumVersion(int browser, const QString& format)
{
    return formatSupport(browser, format).first;
}

bool playsInCurrentBrowsers(const QStringList& formats)
{
    for (int browser = 0; browser < BROWSER_COUNT; ++browser) {
        if (browserSupport(browser, formats).isSupported())
            return true;
    }
    return false;
}

QString currentBrowsersWarning(const QStringList& formats)
{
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
        if (!span.first.isValid())
            continue;
        if (!support.version.isValid() || span.first < support.version)
            support.version = span.first;
        if (support.upTo < span.upTo)
            support.upTo = span.upTo;
        playsToday = playsToday || span.playsToday();
        if (span.playsToday() && span.needsHardware)
            hardwareOnly << format;
        playsWithoutHardware = playsWithoutHardware || (span.playsToday() && !span.needsHardware);
    }
    // Every format that a browser stopped playing had a successor there
    // before it went: a browser that plays one of them today has played one
    // since the oldest release.
    if (playsToday)
        support.upTo = Version();

    if (support.isSupported())
        support.text = versionText(support.version) + QLatin1Char('+');
    else if (support.upTo.isValid())
        support.text =
            QCoreApplication::translate("MainWindow", "up to %1").arg(versionText(support.upTo));
    else
        support.text = QCoreApplication::translate("MainWindow", "n/a");
    support.toolTip = QStringLiteral("%1 %2").arg(browserName(browser), support.text);
    if (support.isSupported() && !playsWithoutHardware)
        support.toolTip += QLatin1Char('\n') +
            QCoreApplication::translate("MainWindow",
                                        "%1 only on devices with a hardware decoder for it")
                .arg(hardwareOnly.join(QStringLiteral(", ")));
    return support;
}
