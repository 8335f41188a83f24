// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowenvironment.h"

#include <QDir>
#include <QFile>
#include <QSettings>

WindowEnvironment::WindowEnvironment()
{
    QDir(m_root.path()).mkpath(QStringLiteral("config"));
    // This also makes "resources", the parent folder that the publish link below needs.
    QDir(m_root.path()).mkpath(QStringLiteral("resources/language"));
    // The page templates and support files the program publishes.
    QFile::link(QStringLiteral(TOVALUMEN_RESOURCE_DIR "/publish"),
                m_root.filePath(QStringLiteral("resources/publish")));
    // On Unix, QSettings keeps its store under this folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_root.filePath(QStringLiteral("config"))));
    qputenv("TOVALUMEN_RESOURCES", QFile::encodeName(resourcesPath()));
    // The first test gets its data folder and empty settings the same way later tests do.
    reset();
}

WindowEnvironment::~WindowEnvironment() = default;

void WindowEnvironment::reset()
{
    // Replacing the pointer deletes the previous data folder and its contents; XXXXXX gives each
    // new folder a unique name.
    m_data = std::make_unique<QTemporaryDir>(m_root.filePath(QStringLiteral("data-XXXXXX")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data->path()));
    QSettings().clear();
}

QString WindowEnvironment::dataPath() const
{
    return m_data->path();
}

QString WindowEnvironment::resourcesPath() const
{
    return m_root.filePath(QStringLiteral("resources"));
}

void WindowEnvironment::writeLanguage(const QString& fileName, const QByteArray& content) const
{
    // A file that cannot be opened is skipped without a message.
    QFile file(resourcesPath() + QStringLiteral("/language/") + fileName);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

QByteArray WindowEnvironment::translation(const QString& source, const QString& translated)
{
    // The message goes into both the MainWindow and MainWindowClass contexts, so it matches in
    // either; for example ("Start", "Los") fills both sources with Start and both translations
    // with Los.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                          "<!DOCTYPE TS>\n<TS version=\"2.1\">\n<context>\n"
                          "<name>MainWindow</name>\n<message>\n<source>%1</source>\n"
                          "<translation>%2</translation>\n</message>\n</context>\n"
                          "<context>\n<name>MainWindowClass</name>\n<message>\n"
                          "<source>%1</source>\n<translation>%2</translation>\n</message>\n"
                          "</context>\n</TS>\n")
        .arg(source, translated)
        .toUtf8();
}
