// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a user does to a window, for the tests of the widgets: answering the
// next message box or file dialog, and dragging or dropping URLs. Header-only, since only
// the tests that link the widgets use it.

#include <QAbstractButton>
#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <memory>

// Clicks the answer in the next message box the window shows.
inline void answerNextMessage(QMessageBox::StandardButton answer)
{
    QTimer::singleShot(0, [answer]() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            qFatal("no message box was shown");
        box->button(answer)->click();
    });
}

// Picks the file in the next file dialog the window opens.
inline void chooseNextFile(const QString& path)
{
    QTimer::singleShot(0, [path]() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("no file dialog was opened");
        dialog->selectFile(path);
        // The dialog checks the chosen file as pressing Open does.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// Drags the URLs into the middle of the window; returns whether the window
// accepted them.
inline bool dragUrls(QWidget& window, QMimeData& data)
{
    QDragEnterEvent enter(window.rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(&window, &enter);
    return enter.isAccepted();
}

inline bool dragUrls(QWidget& window, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    return dragUrls(window, data);
}

// Drags the URLs in and drops them: Qt hands a drop only to the widget that
// took the drag when it entered.
inline void dropUrls(QWidget& window, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    dragUrls(window, data);
    QDropEvent drop(window.rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
}
