// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Stands in for the desktop's handler of local files while it lives: records
// what the program asks it to open, so that no browser starts.
class OpenedFiles : public QObject
{
    Q_OBJECT
public:
    OpenedFiles();
    ~OpenedFiles() override;

    QList<QUrl> urls;

public slots:
    void open(const QUrl& url);
};
