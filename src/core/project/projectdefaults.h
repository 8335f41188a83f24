#pragma once

#include <QString>
#include <QVariantMap>

// The settings a project starts with, and how new entries join a settings map.
namespace ProjectDefaults {
// Playback options, formats and encoder parameters of a new project.
QVariantMap convertSettings();
// Poster and title of a new project for the video: its own frame in the
// middle of the video, titled after the file name without its extension.
QVariantMap videoSettings(const QString& videoPath, qint64 duration);
// The settings with every entry of the changes added or overwritten.
QVariantMap merged(QVariantMap settings, const QVariantMap& changes);
} // namespace ProjectDefaults
