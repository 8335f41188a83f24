// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/recentprojectmanager.h"

#include "project/project.h"
#include "project/xmlfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QObject>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {
// The store file's layout inside the root element (XmlRootTag): a RecentProjects element with
// version 1.0 holding one Project per entry, each with VideoPath and ProjectPath text.
const QString RecentProjectsTag = QStringLiteral("RecentProjects");
const QString ProjectTag = QStringLiteral("Project");
const QString VideoPathTag = QStringLiteral("VideoPath");
const QString ProjectPathTag = QStringLiteral("ProjectPath");
const QString VersionAttribute = QStringLiteral("version");
// readProjects rejects a store whose version text differs, so changing this makes existing store
// files read as empty.
const QString Version = QStringLiteral("1.0");
} // namespace

// The store in its XML file ("projects.xml").
class XmlRecentProjectManager : public QObject, public RecentProjectManager
{
    Q_OBJECT
public:
    // Reads the store file at once; a file that cannot be opened leaves the list empty.
    explicit XmlRecentProjectManager(const QString& path);

    int count() const override { return m_projects.count(); }
    QSharedPointer<Project> getProject(int index) const override;
    int findProjectIndex(const QString& videoPath) override;
    void addProject(QSharedPointer<Project> project, const QString& projectFile,
                    int position) override;
    void save() override;
    void removeProject(int index, bool keepFiles) override;

private:
    struct RecentProject
    {
        QString videoPath;
        QString projectFile;
        // Loaded on the first request: a long list must open quickly.
        QSharedPointer<Project> project;
    };

    void load();
    void readProjects(QXmlStreamReader& reader);
    void readProject(QXmlStreamReader& reader);

    const QString m_path;
    // mutable so that the const getProject can load a project into its entry on first request.
    mutable QList<RecentProject> m_projects;
};

XmlRecentProjectManager::XmlRecentProjectManager(const QString& path)
    : m_path(path)
{
    load();
}

QSharedPointer<Project> XmlRecentProjectManager::getProject(int index) const
{
    // An index out of range gives null; after the first request each call returns the same project
    // object.
    if (index < 0 || index >= m_projects.count())
        return {};
    RecentProject& entry = m_projects[index];
    if (!entry.project) {
        entry.project = createXmlProject();
        // A file that does not load still leaves a listed, if empty, project.
        entry.project->load(entry.projectFile);
    }
    return entry.project;
}

int XmlRecentProjectManager::findProjectIndex(const QString& videoPath)
{
    // Paths are compared exactly as text, so the same video under another spelling of its path is
    // not found.
    for (int i = 0; i < m_projects.count(); ++i) {
        if (m_projects.at(i).videoPath == videoPath)
            return i;
    }
    return -1;
}

void XmlRecentProjectManager::addProject(QSharedPointer<Project> project,
                                         const QString& projectFile, int position)
{
    const QString videoPath = project->videoPath();
    int removedAt = -1;
    for (int i = 0; i < m_projects.count();) {
        const RecentProject& entry = m_projects.at(i);
        // Any entry sharing the project object, its file or its video path goes first, so the new
        // entry is not listed twice.
        if (entry.project == project || entry.projectFile == projectFile ||
            entry.videoPath == videoPath) {
            m_projects.removeAt(i);
            // Holds the last removal's index in the already shortened list: matches at 2 and 5
            // remove index 2, then the old 5 at index 4, so removedAt ends as 4.
            removedAt = i;
        } else {
            ++i;
        }
    }
    const RecentProject entry {videoPath, projectFile, project};
    // A position past the end is clamped, so 7 in a list of 3 appends; a negative one restores the
    // old place when there was one.
    if (position >= 0)
        m_projects.insert(qMin(position, m_projects.count()), entry);
    else if (removedAt >= 0)
        m_projects.insert(removedAt, entry);
    else
        m_projects.append(entry);
}

void XmlRecentProjectManager::removeProject(int index, bool keepFiles)
{
    if (index < 0 || index >= m_projects.count())
        return;
    // keepFiles false deletes the project's files first; either way the store file changes only at
    // the next save().
    if (!keepFiles)
        removeXmlProject(m_projects.at(index).projectFile);
    m_projects.removeAt(index);
}

void XmlRecentProjectManager::save()
{
    // Only the two paths per entry are written; projects keep their settings in their own files.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    saveXmlFile(m_path, [this](QXmlStreamWriter& writer) {
        writer.writeStartElement(RecentProjectsTag);
        writer.writeAttribute(VersionAttribute, Version);
        for (const RecentProject& entry : std::as_const(m_projects)) {
            writer.writeStartElement(ProjectTag);
            writer.writeTextElement(VideoPathTag, entry.videoPath);
            writer.writeTextElement(ProjectPathTag, entry.projectFile);
            writer.writeEndElement();
        }
        writer.writeEndElement();
    });
}

void XmlRecentProjectManager::load()
{
    QFile input(m_path);
    if (!input.open(QIODevice::ReadOnly))
        return;
    QXmlStreamReader reader(&input);
    // Only an XmlRootTag element's children are read; within it RecentProjects is read and any
    // other element skipped.
    while (!reader.atEnd()) {
        // Elements around the root are passed by: their contents are read on.
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != XmlRootTag)
            continue;
        while (reader.readNextStartElement()) {
            if (reader.name() == RecentProjectsTag)
                readProjects(reader);
            else
                reader.skipCurrentElement();
        }
    }
    // A damaged file keeps the entries read before the damage.
}

void XmlRecentProjectManager::readProjects(QXmlStreamReader& reader)
{
    // A version mismatch raises an error, which ends load()'s loops, since an erring reader is at
    // its end; no entry is read.
    if (reader.attributes().value(VersionAttribute) != Version) {
        reader.raiseError(tr("Project version is unsupported."));
        return;
    }
    // Cleared so a second RecentProjects element replaces, not extends, the entries of the first.
    m_projects.clear();
    while (reader.readNextStartElement()) {
        if (reader.name() == ProjectTag)
            readProject(reader);
        else
            reader.skipCurrentElement();
    }
}

void XmlRecentProjectManager::readProject(QXmlStreamReader& reader)
{
    // Children may come in any order; unknown ones are skipped and a repeated one overwrites the
    // earlier value.
    RecentProject entry;
    while (reader.readNextStartElement()) {
        if (reader.name() == VideoPathTag)
            entry.videoPath = readXmlText(reader);
        else if (reader.name() == ProjectPathTag)
            entry.projectFile = readXmlText(reader);
        else
            reader.skipCurrentElement();
    }
    // A project whose file has gone is never found again: it leaves the list.
    if (!reader.hasError() && !entry.videoPath.isEmpty() && !entry.projectFile.isEmpty() &&
        QFile::exists(entry.projectFile))
        m_projects.append(entry);
}

// The caller owns the returned store; ProjectLibrary holds it in a QSharedPointer.
RecentProjectManager* CreateXmlRecentProjectManager(const QString& path)
{
    return new XmlRecentProjectManager(path);
}

#include "recentprojectmanager.moc"

#include <utility>
