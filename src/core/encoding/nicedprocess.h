// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/childprocess.h"

// A child process that starts with its scheduling priority lowered by an
// increment of the nice value, so that other work of the same user comes
// first.
class NicedProcess : public ChildProcess
{
    Q_OBJECT
public:
    using ChildProcess::ChildProcess;

    // 0 leaves the priority as it is; read when the process starts.
    int niceness = 0;

protected:
    void prepareChild() override;
};
