// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "xserverfixture.h"

#include "processes.h"

#include <QProcess>

namespace {
const int START_TIMEOUT_MS = 20000;
const int TOOL_TIMEOUT_MS = 20000;
} // namespace

XServerFixture::~XServerFixture()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
}

bool XServerFixture::start()
{
    // The server picks a free display and writes its number once it takes
    // clients.
    // -noreset: by default the server starts afresh when its last client
    // leaves, and turns away the next program while it does.
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-noreset"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1280x800x24")});
    const QByteArray number = firstOutputLine(m_server, START_TIMEOUT_MS);
    if (!number.isEmpty()) {
        m_display = QLatin1Char(':') + QString::fromLatin1(number);
        return true;
    }
    m_errorString =
        QStringLiteral("Xvfb (Debian package xvfb) did not start: %1 %2")
            .arg(m_server.errorString(), QString::fromLocal8Bit(m_server.readAllStandardError()));
    return false;
}

QProcessEnvironment XServerFixture::environment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("DISPLAY"), m_display);
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    base.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Under AddressSanitizer: libxkbcommon-x11, which Qt's X11 plug-in loads,
    // copies atom names out of the X server's replies with strndup(), bounded
    // by their length and not NUL-terminated; strict string checks read on to
    // a NUL and report the end of the reply as an overflow. A later option
    // wins.
    const QString sanitizer = base.value(QStringLiteral("ASAN_OPTIONS"));
    if (!sanitizer.isEmpty())
        base.insert(QStringLiteral("ASAN_OPTIONS"),
                    sanitizer + QStringLiteral(":strict_string_checks=0"));
    return base;
}

QStringList XServerFixture::run(const QString& program, const QStringList& arguments) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(TOOL_TIMEOUT_MS) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QMap<QString, QString> XServerFixture::windows() const
{
    QMap<QString, QString> names;
    const QString xdotool = QStringLiteral("xdotool");
    const QStringList ids = run(xdotool,
                                {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--name"), QStringLiteral(".")});
    for (const QString& id : ids)
        names.insert(id, run(xdotool, {QStringLiteral("getwindowname"), id}).value(0));
    return names;
}

QStringList XServerFixture::windowsNamed(const QString& name) const
{
    return windows().keys(name);
}

QString XServerFixture::focusedWindow() const
{
    return run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus"), QStringLiteral("-f")})
        .value(0);
}

QString XServerFixture::topWindow() const
{
    // Without a window manager the top-level windows are the root's
    // children, which xwininfo lists from the top down, in hexadecimal.
    const QStringList lines =
        run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    for (const QString& line : lines) {
        const QString word = line.trimmed().section(QLatin1Char(' '), 0, 0);
        bool isNumber = false;
        const qulonglong id = word.toULongLong(&isNumber, 0);
        if (word.startsWith(QLatin1String("0x")) && isNumber)
            return QString::number(id);
    }
    return QString();
}

bool XServerFixture::activate(const QString& window) const
{
    run(QStringLiteral("xdotool"),
        {QStringLiteral("windowraise"), window, QStringLiteral("windowfocus"),
         QStringLiteral("--sync"), window});
    return focusedWindow() == window;
}
