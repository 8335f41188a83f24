// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/serverpath.h"

namespace {
// A hidden file beside the path: ".name.suffix".
QString hiddenSibling(const QString& path, const QString& suffix)
{
    // With no slash, lastIndexOf gives -1, so the prefix is empty; "a/b.mp4" with "old" becomes
    // "a/.b.mp4.old".
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1) + QLatin1Char('.') +
        ServerPath::fileName(path) + QLatin1Char('.') + suffix;
}
} // namespace

namespace ServerPath {
QString temporary(const QString& path, const QString& runTag)
{
    // An empty runTag gives ".name.part", and a runTag of "7" gives ".name.7.part".
    return hiddenSibling(
        path, runTag.isEmpty() ? QStringLiteral("part") : runTag + QStringLiteral(".part"));
}

QString setAside(const QString& path)
{
    return hiddenSibling(path, QStringLiteral("old"));
}

QString folderOf(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // A path with no slash, or with only a leading one, yields "/": both "x" and "/x" give "/".
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString fileName(const QString& path)
{
    // With no slash, the index is -1 + 1 = 0, so the whole path is returned.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}
} // namespace ServerPath
