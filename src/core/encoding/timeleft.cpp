#include "encoding/timeleft.h"

#include <QTime>

QString timeLeftText(qint64 seconds)
{
    if (seconds < 0)
        return QString();
    // A time of a day or more is no time of day, and QTime prints it as "".
    const QTime time(int(qMin<qint64>(seconds / 3600, 24)), int(seconds / 60 % 60),
                     int(seconds % 60));
    return time.toString();
}
