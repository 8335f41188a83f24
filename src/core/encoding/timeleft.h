#pragma once

#include <QString>
#include <QtGlobal>

// The time left of a conversion as hours, minutes and seconds ("00:00:20");
// empty from a day on, or when it cannot be told (negative).
QString timeLeftText(qint64 seconds);
