// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QMap>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QUuid>
#include <QVariant>

class VideoCache;

// What the program remembers about one source video: its id, path, settings,
// preview picture and the cache of its encoded outputs.
//
// A list may hold every project the user ever opened: once its file holds
// the preview, a project keeps only a thumbnail of it in memory, and reads
// the picture from the file when it is asked for.
class Project
{
public:
    static constexpr QSize ThumbnailBound {256, 256};

    virtual QUuid id() const = 0;
    virtual QString videoPath() const = 0;
    // At the size it was set, as the poster is made from it.
    virtual QImage videoPreview() const = 0;
    // The preview fitted into ThumbnailBound, for lists.
    virtual QImage previewThumbnail() const = 0;
    virtual void setVideoPreview(const QImage& preview) = 0;
    virtual const QMap<QString, QVariant>& settings() const = 0;
    virtual QMap<QString, QVariant>& rsettings() = 0;
    virtual void setSettings(const QMap<QString, QVariant>& settings) = 0;
    // Owned by the project.
    virtual VideoCache* getVideoCache() const = 0;
    virtual bool load(const QString& file) = 0;
    virtual bool save(const QString& file) = 0;
    // Writes only the preview beside the project's file, as save() does: a
    // picture is kept as soon as it is chosen, whatever ends the program
    // before the project is saved. True when the file holds it (also when
    // it did already, or there is none).
    virtual bool savePreview(const QString& file) = 0;
    virtual ~Project() = default;
};

// An empty project (null id, no path, no settings) to be filled by load().
QSharedPointer<Project> createXmlProject();
// A new project for the video, with a new random id.
QSharedPointer<Project> createXmlProject(const QString& videoPath);
// Deletes the project file, its picture, its cache file and every encoded file
// the cache lists. Files that cannot be deleted are left.
void removeXmlProject(const QString& file);
