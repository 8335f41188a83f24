// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "localpublish.h"

#include "project/projectsettings.h"
#include "publish/publishthread.h"

// Parameters come by value, so the caller's map keeps its own type and path; the job runs on its
// own thread and is waited on for at most 60 seconds.
QString publishLocally(QMap<QString, QVariant> parameters, const QString& folder)
{
    parameters.insert(PUBLISH_TYPE, PUBLISH_TYPE_LOCAL);
    parameters.insert(PUBLISH_PATH, folder);
    PublishThread job(nullptr, parameters);
    job.makeUri(QString());
    job.start();
    if (!job.wait(60000))
        return QStringLiteral("the publish into '%1' did not end").arg(folder);
    return job.hasError() ? job.getError() : QString();
}
