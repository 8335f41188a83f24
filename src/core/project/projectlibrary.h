// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSharedPointer>
#include <QString>
#include <QVariantMap>

class Project;
class RecentProjectManager;
class VideoFile;
struct VideoInfo;

// The projects of the desktop program in a data folder (the per-user one
// unless told otherwise): the recent-projects store "projects.xml" and one
// project file per video in "projects", each with its encoded-video cache.
// The window and the command-line tool share them through this.
class ProjectLibrary
{
public:
    // The per-user data folder.
    ProjectLibrary();
    explicit ProjectLibrary(const QString& dataFolder);

    QSharedPointer<RecentProjectManager> store() const { return m_store; }
    // Where the project is saved: "<data>/projects/<id>.xml".
    QString projectFile(const Project& project) const;
    // Where the project's outputs are encoded and kept for its cache:
    // "<data>/projects/<id>".
    QString outputFolder(const Project& project) const;
    // The watermark picture (a PNG) the encoders read, kept beside the
    // outputs made with it as "<data>/watermarks/<digest>.png" and written
    // unless it is there already: one file per picture, whichever window
    // or run made it. Its path, or an empty one when it cannot be written,
    // with the reason in `error`, naming the file.
    QString keepWatermark(const QByteArray& png, QString* error = nullptr) const;

    // The project of the video at path, found in the store or made anew. A
    // project whose video has changed since keeps its settings but loses its
    // cache; a new or changed one gets the defaults (and, when asked, the
    // default conversion settings), is recorded at the top and saved. The
    // facts about the video are then refreshed from info, without saving.
    QSharedPointer<Project> openProject(const QString& path, const VideoInfo& info, qint64 duration,
                                        bool applyConvertDefaults);
    // Saves the project into its file and puts it into the store at position
    // (0 the top; -1 its old place, or the end), then saves the store. False
    // when the project file cannot be written.
    bool record(const QSharedPointer<Project>& project, int position = 0);
    // Writes the project's preview into its place beside the project file,
    // without the rest of the project. False when it cannot be written.
    bool savePreview(Project& project);
    // Gives a project without a picture its poster (its own image, or the
    // video's frame at its poster time) and writes it: a video listed
    // without being opened shows no frame that could become its picture.
    // False when there is no picture to be had or it cannot be written.
    bool takePreview(Project& project, VideoFile& video);

private:
    QString m_projectsFolder;
    QString m_watermarksFolder;
    QSharedPointer<RecentProjectManager> m_store;
};

// Whether the video file has changed since the project took its size,
// modification time and fingerprint (saveFileVersion).
bool isProjectOutdated(const Project& project);
void saveFileVersion(Project& project);
// The conversion settings of a new project: WebM and MP4 at the source size,
// letterboxed, normal quality, with controls, autoplay and the Flash fallback.
QVariantMap defaultConvertSettings();
