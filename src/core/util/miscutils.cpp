// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/miscutils.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {
// When this variable is set and not empty, it overrides the folder beside the executable.
const char* const RESOURCES_ENVIRONMENT_VARIABLE = "TOVALUMEN_RESOURCES";

// Reads the Linux /proc link of the running executable.
QString executableDir()
{
    // Works before (and without) an application object, unlike
    // QCoreApplication::applicationDirPath().
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

QString locateResourcesFolder()
{
    qDebug() << "Locating the resource folder";
    // qgetenv gives an empty array for an unset variable, which selects the fallback in
    // resolveResourcesPath.
    return resolveResourcesPath(QFile::decodeName(qgetenv(RESOURCES_ENVIRONMENT_VARIABLE)),
                                executableDir());
}

int alignDimension(int value, int alignment)
{
    if (alignment <= 0)
        return value;
    // Rounds up: 1918 with an alignment of 16 becomes 1933 - 1933 % 16 = 1920. An alignment of
    // zero or less leaves the value unchanged.
    const int rounded = value + alignment - 1;
    return rounded - rounded % alignment;
}
} // namespace

QString resolveResourcesPath(const QString& fromEnvironment, const QString& executableDir)
{
    // cleanPath removes any trailing separator and folds "..": "/opt/x/bin/../share/tovalumen"
    // becomes "/opt/x/share/tovalumen".
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(fromEnvironment);
    return QDir::cleanPath(executableDir + QStringLiteral("/../share/tovalumen"));
}

QString getResourcesPath()
{
    // A function-local static, so it is worked out once even when the first calls come from
    // several threads.
    static const QString resourcesPath = locateResourcesFolder();
    qDebug() << resourcesPath;
    return resourcesPath;
}

QString readShortcutUrl(const QString& path)
{
    const QSettings shortcut(path, QSettings::IniFormat);
    QString url = shortcut.value(QStringLiteral("InternetShortcut/URL")).toString();
    url.replace(QStringLiteral("%ver%"), QCoreApplication::applicationVersion());
    // "%os%" is filled with "win" on every platform.
    url.replace(QStringLiteral("%os%"), QStringLiteral("win"));
    return url;
}

QString UUid2String(const QUuid& id)
{
    const QString text = id.toString();
    // Drops the first and last characters, the braces of toString()'s "{...}" form.
    return text.mid(1, text.size() - 2);
}

QSize alignSize(const QSize& size, const QSize& alignment)
{
    return QSize(alignDimension(size.width(), alignment.width()),
                 alignDimension(size.height(), alignment.height()));
}

QString changeFileExt(const QString& path, const QString& extension)
{
    const QFileInfo info(path);
    // completeBaseName drops only the last extension: "a/clip.tar.gz" with "mp4" gives
    // "a/clip.tar.mp4", and a bare "clip.avi" gives "./clip.mp4".
    return QStringLiteral("%1/%2.%3").arg(info.path(), info.completeBaseName(), extension);
}

QString quotedString(QString text)
{
    // Each embedded quote becomes three quotes, the form that QProcess splitting reads as one
    // literal quote.
    text.replace(QLatin1Char('"'), QStringLiteral("\"\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}
