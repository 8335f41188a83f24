// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/ftplocationstore.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QVariant>

#include <memory>

namespace Ui {
class PublishDlgClass;
}
class FtpManager;
class QComboBox;

// Asks where a video is published: into a folder, to an FTP server or into
// an existing page, editing the video's publish parameters in place. Keeps
// the recent folders and pages in the settings, and the FTP locations in
// their store: they are read when the dialog opens and written when it goes.
class PublishDlg : public QDialog
{
    Q_OBJECT
public:
    explicit PublishDlg(QWidget* parent = nullptr);
    ~PublishDlg() override;

    // The map stays the caller's; the dialog shows it now and writes the
    // choices into it when accepted.
    void setParameters(QMap<QString, QVariant>* parameters);
    // The page name shown for a video published for the first time, instead
    // of the fixed one; call before setParameters().
    void setProposedPageName(const QString& name);
    const QList<FtpLocation>& locations() const { return m_locations.locations(); }

public slots:
    void accept() override;
    void selectPublishFolder();
    void selectPublishHTML();
    void showFtpManager();

private:
    void loadSettings();
    void saveSettings() const;
    void updateFtpList();
    void displayParameters();
    void saveParameters();

    std::unique_ptr<Ui::PublishDlgClass> ui;
    FtpLocationStore m_locations;
    FtpManager* m_ftpManager = nullptr;
    QMap<QString, QVariant>* m_parameters = nullptr;
    QString m_pageName;
};
