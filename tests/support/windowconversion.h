// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Driving the main window's conversion in the tests of the widgets: choosing
// formats, pressing Start, and closing the dialogs a pass opens on the way.
// Header-only, since only the tests that link the widgets use it.

#include "modalwatcher.h"
#include "widgetlookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

// The check box of each format, by the format's settings key.
inline QCheckBox* formatBox(QWidget& window, const QString& format)
{
    static const QMap<QString, const char*> names {
        {QStringLiteral("AV1"), "av1Format"},    {QStringLiteral("VP9"), "vp9Format"},
        {QStringLiteral("WebM"), "webmFormat"},  {QStringLiteral("Mpeg4"), "mpegFormat"},
        {QStringLiteral("Theora"), "oggFormat"}, {QStringLiteral("LowMpeg"), "lowMpegFormat"},
        {QStringLiteral("Flash"), "flashFormat"}};
    return widget<QCheckBox>(window, names.value(format));
}

// Checks exactly the given formats (MP4 before Flash, which follows it).
inline void chooseFormats(QWidget& window, const QStringList& chosen)
{
    for (const char* format : {"AV1", "VP9", "WebM", "Mpeg4", "Theora", "LowMpeg", "Flash"})
        formatBox(window, QLatin1String(format))
            ->setChecked(chosen.contains(QLatin1String(format)));
}

// Whether the format's box shows the converted mark.
inline bool isMarkedConverted(QWidget& window, const QString& format)
{
    const QString style = formatBox(window, format)->styleSheet();
    return style.contains(QStringLiteral("-ok.png")) && !style.contains(QStringLiteral("-no.png"));
}

// Closes every dialog but a message box (the tests answer those) as soon as
// it is shown, and remembers the class of each: the error window of a failed
// format, the publish dialog of a converted video.
class DialogCloser
{
public:
    QStringList seen() const { return m_seen; }

private:
    QStringList m_seen;
    ModalWatcher m_watcher {[this](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog || qobject_cast<QMessageBox*>(dialog))
            return;
        m_seen << QString::fromLatin1(dialog->metaObject()->className());
        dialog->reject();
    }};
};

// Presses Start: returns when the pass, and what follows it, has ended.
inline void pressStart(QWidget& window)
{
    widget<QPushButton>(window, "conversionButton")->click();
}
