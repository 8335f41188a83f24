// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/batchrun.h"

BatchOutcome runBatch(const QStringList& videos,
                      const std::function<BatchStep(int index, const QString& video)>& step)
{
    BatchOutcome outcome;
    for (int index = 0; index < videos.size(); ++index) {
        // A Failed step adds its video to the outcome and the loop goes on; Stopped returns at
        // once, so later videos are neither run nor listed as failed.
        switch (step(index, videos.at(index))) {
        case BatchStep::Done:
            break;
        case BatchStep::Failed:
            outcome.failed << videos.at(index);
            break;
        case BatchStep::Stopped:
            outcome.stopped = true;
            return outcome;
        }
    }
    return outcome;
}
