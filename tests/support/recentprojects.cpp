// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "recentprojects.h"

#include "project/project.h"
#include "project/recentprojectmanager.h"
#include "recentprojectmodel.h"

#include <QImage>
#include <QPixmap>

// Saves one XML project per settings map, indexed "<i>.xml", each with the test preview, and adds
// it to a store that is then saved. The video is firstVideo for index 0 unless that is null, else
// "/v/<i>.mp4". The folder is declared first, so it is destroyed after the model and the store.
RecentProjects::RecentProjects(const QList<QVariantMap>& settings, const QString& firstVideo)
{
    const QString storeFile = folder.filePath(QStringLiteral("projects.xml"));
    store.reset(CreateXmlRecentProjectManager(storeFile));
    for (int i = 0; i < settings.count(); ++i) {
        const auto project = createXmlProject(
            i == 0 && !firstVideo.isNull() ? firstVideo : QStringLiteral("/v/%1.mp4").arg(i));
        project->setSettings(settings.at(i));
        project->setVideoPreview(previewImage());
        const QString file = folder.filePath(QStringLiteral("%1.xml").arg(i));
        project->save(file);
        store->addProject(project, file, -1);
    }
    store->save();
    // Opened again, so that the projects come from their files.
    store.reset(CreateXmlRecentProjectManager(storeFile));
    // The model shares the reopened store, so it sees only what was read back from the files.
    model = std::make_unique<RecentProjectModel>(store);
}

RecentProjects::~RecentProjects() = default;

QImage RecentProjects::previewImage()
{
    // 48×27 keeps a 16:9 shape at a small size.
    QImage image(48, 27, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}
