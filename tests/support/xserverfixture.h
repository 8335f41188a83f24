// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/childprocess.h"

#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A virtual X server of the test's own (Xvfb, Debian package xvfb), for
// programs started as the desktop starts them, with no window manager; and
// a look at its windows as a user sees them, through xdotool (Debian package
// xdotool). Runs from start() until the object ends; it also ends when the
// test process dies.
class XServerFixture
{
public:
    XServerFixture() = default;
    ~XServerFixture();
    XServerFixture(const XServerFixture&) = delete;
    XServerFixture& operator=(const XServerFixture&) = delete;

    // Starts the server on a free display and waits until it takes clients;
    // on failure returns false and errorString() tells why.
    bool start();
    QString errorString() const { return m_errorString; }
    // ":N"
    QString display() const { return m_display; }
    // The environment with this display, for a program drawing on the real
    // platform plug-in rather than the tests' offscreen one.
    QProcessEnvironment environment(QProcessEnvironment base) const;

    // The names of the shown windows, by the windows' ids.
    QMap<QString, QString> windows() const;
    // The ids of the shown windows with exactly this name.
    QStringList windowsNamed(const QString& name) const;
    // The window that has the keyboard focus; empty when none has.
    QString focusedWindow() const;
    // The top-level window on top of the others.
    QString topWindow() const;
    // Puts the window on top and gives it the keyboard focus.
    bool activate(const QString& window) const;

private:
    // The program's output lines; empty when it fails.
    QStringList run(const QString& program, const QStringList& arguments) const;

    ChildProcess m_server;
    QString m_display;
    QString m_errorString;
};
