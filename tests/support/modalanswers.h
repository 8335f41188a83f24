// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Answering the program's modal windows in the tests of the widgets.
// Header-only, since only the tests that link the widgets use it.

#include "modalwatcher.h"
#include "widgetlookup.h"
#include "windowconversion.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVector>
#include <QWidget>

// Answers the modal windows the program shows while it lives: each dialog
// once, by its class name; message boxes are recorded and closed with OK, a
// question with questionAnswer.
class ModalAnswers
{
public:
    using Answer = ModalWatcher::Handler;

    void on(const QString& className, const Answer& answer) { m_answers.insert(className, answer); }

    QStringList messages;
    // Beside each message: its box's title and icon.
    QStringList titles;
    QVector<QMessageBox::Icon> icons;
    QMessageBox::StandardButton questionAnswer = QMessageBox::Yes;

private:
    void answer(QWidget* modal)
    {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            titles << box->windowTitle();
            icons << box->icon();
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            (ok ? ok : box->button(questionAnswer))->click();
            return;
        }
        const auto found =
            m_answers.constFind(QString::fromLatin1(modal->metaObject()->className()));
        if (found != m_answers.constEnd())
            (*found)(modal);
    }

    QHash<QString, Answer> m_answers;
    ModalWatcher m_watcher {[this](QWidget* modal) { answer(modal); }};
};

// Answers for the publish dialog: the method by its radio button, the page
// name "index.html".
inline void publishTo(QWidget* dialog, const char* method)
{
    widget<QRadioButton>(*dialog, method)->setChecked(true);
    widget<QLineEdit>(*dialog, "edIndexName")->setText(QStringLiteral("index.html"));
}

inline ModalAnswers::Answer toFolder(const QString& folder)
{
    return [folder](QWidget* dialog) {
        publishTo(dialog, "rbPublishToFolder");
        widget<QComboBox>(*dialog, "edPublishFolder")->setEditText(folder);
        widget<QCheckBox>(*dialog, "cbOpenAfterPublish")->setChecked(true);
        widget<QPushButton>(*dialog, "pushButton")->click();
    };
}

// Presses Start in the window and answers the publish dialog (and the page
// insertion wizard) that follow a converted pass; returns the texts of the
// message boxes shown.
inline QStringList startAndPublish(QWidget& window, const ModalAnswers::Answer& dialog,
                                   const ModalAnswers::Answer& wizard = nullptr)
{
    ModalAnswers answers;
    answers.on(QStringLiteral("PublishDlg"), dialog);
    if (wizard)
        answers.on(QStringLiteral("HtmlInserter"), wizard);
    pressStart(window);
    return answers.messages;
}
