#pragma once

#include <QFileInfo>
#include <QVariantMap>

// A project remembers the size and modification time its source file had when
// the project was last brought up to date; a source replaced since then makes
// the project's cached encodings and chosen frames meaningless.
namespace FileVersion {
// The entries that record the file's current size and modification time.
QVariantMap current(const QFileInfo& file);

// True when the file's size differs from the recorded one, or, at the same
// size, when the recorded time is later than the file's. A file touched
// forward in time at the same size is not outdated: copying a video keeps its
// content but not always its time. Missing entries read as 0.
bool isOutdated(const QVariantMap& settings, const QFileInfo& file);
} // namespace FileVersion
