#pragma once

// Driving the main window's conversion in the tests of the widgets: choosing
// formats, pressing Start, and closing the dialogs a pass opens on the way.
// Header-only, since only the tests that link the widgets use it.

#include "widgetlookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

// The check box of each format, by the format's settings key.
inline QCheckBox* formatBox(QWidget& window, const QString& format)
{
    static const QMap<QString, const char*> names {{QStringLiteral("WebM"), "webmFormat"},
                                                   {QStringLiteral("Mpeg4"), "mpegFormat"},
                                                   {QStringLiteral("Theora"), "oggFormat"},
                                                   {QStringLiteral("LowMpeg"), "lowMpegFormat"},
                                                   {QStringLiteral("Flash"), "flashFormat"}};
    return widget<QCheckBox>(window, names.value(format));
}

// Checks exactly the given formats (MP4 before Flash, which follows it).
inline void chooseFormats(QWidget& window, const QStringList& chosen)
{
    for (const QString& format : {"WebM", "Mpeg4", "Theora", "LowMpeg", "Flash"})
        formatBox(window, format)->setChecked(chosen.contains(format));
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
class DialogCloser : public QObject
{
public:
    DialogCloser()
    {
        connect(&m_timer, &QTimer::timeout, this, [this]() {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || qobject_cast<QMessageBox*>(dialog))
                return;
            m_seen << QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        });
        m_timer.start(20);
    }
    QStringList seen() const { return m_seen; }

private:
    QTimer m_timer;
    QStringList m_seen;
};

// Presses Start: returns when the pass, and what follows it, has ended.
inline void pressStart(QWidget& window)
{
    widget<QPushButton>(window, "conversionButton")->click();
}
