// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/nicedprocess.h"

#include <algorithm>
#include <sys/resource.h>

void NicedProcess::prepareChild()
{
    ChildProcess::prepareChild();
    // Set before exec, so that every thread the program makes inherits it. A
    // failure leaves the old priority, which is better than not running.
    if (niceness != 0)
        setpriority(PRIO_PROCESS, 0, std::min(19, getpriority(PRIO_PROCESS, 0) + niceness));
}
