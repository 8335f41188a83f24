// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <functional>

// How one video of a batch went.
enum class BatchStep {
    Done,
    // The video was not converted or published; the step has told the user
    // why.
    Failed,
    // The user stopped the batch: no further video is started.
    Stopped
};

struct BatchOutcome
{
    // The videos whose step failed, in the batch's order.
    QStringList failed;
    bool stopped = false;

    bool succeeded() const { return failed.isEmpty() && !stopped; }
};

// The one loop of every batch, in the window and on the command line: runs
// the step for each video in turn (with its place in the batch, from 0). A
// video that fails is reported by its step and the others go on; only a step
// that stops the batch ends it early.
BatchOutcome runBatch(const QStringList& videos,
                      const std::function<BatchStep(int index, const QString& video)>& step);
