// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/projectlibrary.h"

#include "encoding/videoencoderparameters.h"
#include "project/project.h"
#include "project/projectsettings.h"
#include "project/recentprojectmanager.h"
#include "project/videocache.h"
#include "project/xmlfile.h"
#include "util/filefingerprint.h"
#include "util/miscutils.h"
#include "video/posterrenderer.h"
#include "video/videofile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSize>
#include <QStandardPaths>

namespace P = VideoEncoderParameters;

namespace {
// Works on a copy and sets it back whole through setSettings; entries win over existing values
// with the same key.
void mergeSettings(Project& project, const QVariantMap& entries)
{
    QVariantMap settings = project.settings();
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry)
        settings.insert(entry.key(), entry.value());
    project.setSettings(settings);
}
} // namespace

ProjectLibrary::ProjectLibrary()
    : ProjectLibrary(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
{ }

// All three locations hang off one data folder; m_store owns the store, which reads its file as it
// is made.
ProjectLibrary::ProjectLibrary(const QString& dataFolder)
    : m_projectsFolder(dataFolder + QStringLiteral("/projects"))
    , m_watermarksFolder(dataFolder + QStringLiteral("/watermarks"))
    , m_store(CreateXmlRecentProjectManager(dataFolder + QStringLiteral("/projects.xml")))
{ }

QString ProjectLibrary::projectFile(const Project& project) const
{
    // Named by the id alone, so a project keeps its file whatever becomes of its video path.
    return QStringLiteral("%1/%2.xml").arg(m_projectsFolder, UUid2String(project.id()));
}

QString ProjectLibrary::outputFolder(const Project& project) const
{
    return QStringLiteral("%1/%2").arg(m_projectsFolder, UUid2String(project.id()));
}

QString ProjectLibrary::keepWatermark(const QByteArray& png, QString* error) const
{
    // The name depends only on the picture's bytes, so the same picture from any window lands on
    // the same path.
    const QString path = QStringLiteral("%1/%2.png").arg(m_watermarksFolder, watermarkDigest(png));
    QFile kept(path);
    // A file already holding exactly these bytes is reused without writing; one with the same name
    // but other bytes is rewritten.
    if (kept.open(QIODevice::ReadOnly) && kept.readAll() == png)
        return path;
    // Replaced whole: an encoder of another window may be reading it.
    if (!QDir().mkpath(m_watermarksFolder) || !saveFileAtomically(path, png)) {
        if (error)
            *error = QCoreApplication::translate("ProjectLibrary",
                                                 "The watermark picture '%1' cannot be written.")
                         .arg(QDir::toNativeSeparators(path));
        return QString();
    }
    return path;
}

QSharedPointer<Project> ProjectLibrary::openProject(const QString& path, const VideoInfo& info,
                                                    qint64 duration, bool applyConvertDefaults)
{
    // Found by the video's path as text; when the store has no entry, a new project with a random
    // id is made.
    QSharedPointer<Project> project = m_store->findProject(path);
    // An outdated project keeps its id and settings, but its cached encodings, made from the old
    // video, are cleared.
    if (!project || isProjectOutdated(*project)) {
        if (project)
            project->getVideoCache()->clear();
        else
            project = createXmlProject(path);
        // These overwrite the poster and title an outdated project had; the poster time is half
        // the duration, e.g. 9001 gives 4500.
        mergeSettings(*project,
                      {{VIDEO_USE_CUSTOM_POSTER, false},
                       {VIDEO_CUSTOM_POSTER, QString()},
                       {VIDEO_TITLE, QFileInfo(path).completeBaseName()},
                       {VIDEO_PREVIEW, duration / 2}});
        if (applyConvertDefaults)
            mergeSettings(*project, defaultConvertSettings());
        // Taken before record() saves, so the written file already holds the new size, time and
        // fingerprint and the next open finds it current.
        saveFileVersion(*project);
        record(project);
    }
    // The remaining changes edit the settings in place and are not written here.
    QVariantMap& settings = project->rsettings();
    // A project from before fingerprints were kept gets one now; it is saved
    // with the project's next change.
    if (settings.value(FILE_FINGERPRINT).toString().isEmpty())
        settings.insert(FILE_FINGERPRINT, fileFingerprint(path));
    // Refreshed on every open, current or not, so these follow the video rather than what was last
    // saved.
    settings.insert(VIDEO_SIZE, info.size);
    settings.insert(VIDEO_DURATION, info.duration);
    settings.insert(VIDEO_BITRATE, info.bitRate);
    settings.insert(VIDEO_FRAMERATE, info.frameRate);
    settings.insert(VIDEO_CODEC, info.codec);
    return project;
}

bool ProjectLibrary::record(const QSharedPointer<Project>& project, int position)
{
    QDir().mkpath(m_projectsFolder);
    const QString file = projectFile(*project);
    const bool saved = project->save(file);
    // The store entry is added and the store written even when the project file was not; the
    // result speaks only of the project file.
    m_store->addProject(project, file, position);
    m_store->save();
    return saved;
}

bool ProjectLibrary::savePreview(Project& project)
{
    QDir().mkpath(m_projectsFolder);
    return project.savePreview(projectFile(project));
}

bool ProjectLibrary::takePreview(Project& project, VideoFile& video)
{
    // A project with a thumbnail already counts as done; nothing is read or written.
    if (!project.previewThumbnail().isNull())
        return true;
    const QVariantMap& settings = project.settings();
    const QString poster = settings.value(VIDEO_CUSTOM_POSTER).toString();
    QImage picture;
    // The custom poster is used only when enabled and named; otherwise the frame at the poster
    // time, and a failed seek leaves picture null.
    if (settings.value(VIDEO_USE_CUSTOM_POSTER).toBool() && !poster.isEmpty())
        picture = readPosterPicture(poster, nullptr);
    else if (video.seek(settings.value(VIDEO_PREVIEW).toLongLong()))
        picture = video.nextFrame();
    if (picture.isNull())
        return false;
    project.setVideoPreview(picture);
    return savePreview(project);
}

// Seconds are compared: that is what the project file keeps of the time. A
// time that moved either way is a changed file; an edit that kept the size
// must not hand out the outputs of the old video.
bool isProjectOutdated(const Project& project)
{
    const QFileInfo file(project.videoPath());
    const QVariantMap& settings = project.settings();
    // A size change decides at once, before the fingerprint is computed.
    if (quint64(file.size()) != settings.value(FILE_SIZE).toULongLong())
        return true;
    const QDateTime stored = settings.value(FILE_LAST_MODIFIED).toDateTime();
    // A missing or unreadable stored time skips this test.
    if (stored.isValid() && file.lastModified().secsTo(stored) != 0)
        return true;
    // Another video of the same size and time (a backup restored, a copy
    // that kept its times) is told by its content.
    const QString fingerprint = settings.value(FILE_FINGERPRINT).toString();
    // Without a stored fingerprint there is no content test: size and time alone decide.
    return !fingerprint.isEmpty() && fingerprint != fileFingerprint(project.videoPath());
}

void saveFileVersion(Project& project)
{
    const QFileInfo file(project.videoPath());
    QVariantMap& settings = project.rsettings();
    settings.insert(FILE_SIZE, qlonglong(file.size()));
    settings.insert(FILE_LAST_MODIFIED, file.lastModified());
    settings.insert(FILE_FINGERPRINT, fileFingerprint(project.videoPath()));
}

QVariantMap defaultConvertSettings()
{
    // The same values as ProjectDefaults::convertSettings, encoder parameters nested under
    // VIDEO_ENCODING_PARAMETERS.
    return {{VIDEO_AUTOPLAY, true},
            {VIDEO_CONTROLS, true},
            {VIDEO_LOOP, false},
            {VIDEO_FLASH, true},
            {VIDEO_FORMATS, QStringList {VIDEO_WEBM_FORMAT, VIDEO_MPEG4_FORMAT}},
            {VIDEO_ENCODING_PARAMETERS,
             QVariantMap {{P::TARGET_SIZE, QSize(0, 0)},
                          {P::RESIZE_METHOD, P::RESIZE_METHOD_PAD},
                          {P::TARGET_QUALITY, 0}}}};
}
