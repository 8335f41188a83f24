// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/compositevideoencoder.h"

#include <QDebug>
#include <QFile>
#include <QStringList>

CompositeVideoEncoder::CompositeVideoEncoder(const QString& outputFile, QObject* parent)
    : VideoEncoder(outputFile, parent)
{ }

// Each step's weight is its share of the whole job's progress; the shared pointers keep the steps
// alive for as long as this job.
void CompositeVideoEncoder::add(QSharedPointer<VideoEncoder> encoder, double weight)
{
    m_encoders.append(encoder);
    m_weights.append(weight);
}

void CompositeVideoEncoder::start()
{
    m_current = 0;
    m_completedWeight = 0.0;
    m_cancelled = false;
    // Runs the first step; each later one starts only after the one before it finished without
    // error.
    startNextEncoder();
}

void CompositeVideoEncoder::startNextEncoder()
{
    // With no step left to run, as after the last one succeeded, the whole job ends without error.
    if (!isRunningStep()) {
        emit finished(false);
        return;
    }
    VideoEncoder* step = m_encoders.at(m_current).data();
    // Every step runs with this job's niceness and thread count, set just before it starts.
    step->niceness = niceness;
    step->threads = threads;
    connect(step, &VideoEncoder::progress, this, &CompositeVideoEncoder::handleProgress);
    connect(step, &VideoEncoder::finished, this, &CompositeVideoEncoder::handleFinished);
    step->start();
}

bool CompositeVideoEncoder::isFromCurrentStep() const
{
    // Signals from earlier steps, or any arriving after cancel(), are ignored.
    return !m_cancelled && isRunningStep() && sender() == m_encoders.at(m_current).data();
}

void CompositeVideoEncoder::handleProgress(qint64 current, qint64 total)
{
    if (!isFromCurrentStep())
        return;
    // A step that cannot tell its length leaves the whole job unable to.
    if (total <= 0) {
        emit progress(0, 0);
        return;
    }
    // With weights 0.8 and 0.2 and the second step at 50 of 100: 50 × 0.2 / 100 + 0.8 = 0.9,
    // reported as 90 of 100.
    const double value =
        double(current) * m_weights.at(m_current) / double(total) + m_completedWeight;
    // Weights adding up to more than 1 still never report beyond 100.
    if (value < 1.0)
        emit progress(qint64(value * 100), 100);
    else
        emit progress(100, 100);
}

void CompositeVideoEncoder::handleFinished(bool hasError)
{
    if (!isFromCurrentStep())
        return;
    if (hasError) {
        // A failing step ends the whole job: its output file is removed and later steps never
        // start.
        QFile::remove(outputFile());
        qDebug() << "CompositeVideoEncoder::handleFinished";
        emit finished(true);
        return;
    }
    // The finished step's whole weight is counted before the next one starts from zero.
    m_completedWeight += m_weights.at(m_current);
    ++m_current;
    startNextEncoder();
}

void CompositeVideoEncoder::cancel()
{
    // Set before the step is cancelled, so a finished signal the step emits meanwhile is ignored
    // and this job reports no finished of its own.
    m_cancelled = true;
    if (isRunningStep())
        m_encoders.at(m_current)->cancel();
    QFile::remove(outputFile());
    qDebug() << "CompositeVideoEncoder::cancel()";
}

QString CompositeVideoEncoder::getError() const
{
    // The error of the step that is running or failed; empty once every step has succeeded.
    return isRunningStep() ? m_encoders.at(m_current)->getError() : QString();
}

// The logs of every step run so far: a step may end with success on what a
// later one, or the check of the output, finds broken (ffmpeg on a full disk).
QString CompositeVideoEncoder::getErrorLog() const
{
    QStringList logs;
    // Bounded by m_current to include the step that failed, and by the count of steps because
    // m_current is past the last one after all succeeded.
    for (int i = 0; i < m_encoders.size() && i <= m_current; ++i) {
        const QString log = m_encoders.at(i)->getErrorLog();
        if (!log.isEmpty())
            logs << log;
    }
    return logs.join(QLatin1Char('\n'));
}
