/*
 * Turns a file's size and modification time into two settings entries and later compares a file
 * with them, so a project can tell whether its source was replaced.
 */
#include "project/fileversion.h"

#include "project/projectsettings.h"

#include <QDateTime>

namespace FileVersion {
QVariantMap current(const QFileInfo& file)
{
    return {{FILE_SIZE, file.size()}, {FILE_LAST_MODIFIED, file.lastModified()}};
}

bool isOutdated(const QVariantMap& settings, const QFileInfo& file)
{
    if (static_cast<quint64>(file.size()) != settings.value(FILE_SIZE).toULongLong())
        return true;
    const QDateTime recorded = settings.value(FILE_LAST_MODIFIED).toDateTime();
    return recorded.isValid() && file.lastModified().secsTo(recorded) > 0;
}
} // namespace FileVersion
