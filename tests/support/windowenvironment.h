// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// The main window's surroundings in temporary folders: the settings store, the
// per-user data folder and the resource folder with its "language" folder
// and the program's own "publish" folder.
// The settings store and the resource folder are fixed at their first use in
// a process, so the object must exist before the application object; the data
// folder is looked up on every use and is replaced for every test.
class WindowEnvironment
{
public:
    WindowEnvironment();
    ~WindowEnvironment();

    // A fresh, empty data folder and an empty settings store.
    void reset();

    QString dataPath() const;
    QString resourcesPath() const;
    // Writes a file into the resource folder's "language" folder.
    void writeLanguage(const QString& fileName, const QByteArray& content) const;

    // A translation file with one message in the window's context.
    static QByteArray translation(const QString& source, const QString& translated);

private:
    QTemporaryDir m_root;
    std::unique_ptr<QTemporaryDir> m_data;
};
