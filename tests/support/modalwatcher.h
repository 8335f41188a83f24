// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Seeing the program's modal windows in the tests of the widgets.
// Header-only, since only the tests that link the widgets use it.

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>

// Hands each modal window the program shows while the watcher lives to a
// handler, once. Modal windows run event loops of their own, so they are
// looked for on a timer.
class ModalWatcher : public QObject
{
public:
    using Handler = std::function<void(QWidget*)>;

    explicit ModalWatcher(Handler handler)
        : m_handler(std::move(handler))
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalWatcher::check);
        m_timer.start(20);
    }

private:
    void check()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->property("answered").toBool())
            return;
        modal->setProperty("answered", true);
        // The handler may wait for the window in an event loop of its own.
        m_timer.stop();
        m_handler(modal);
        m_timer.start();
    }

    Handler m_handler;
    QTimer m_timer;
};
