// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/filemanager.h"

#include <atomic>

// Publishes into a folder of this computer. A stored file replaces an
// existing one only once it is complete: a failed store leaves the old file.
class LocalFileManager : public FileManager
{
    Q_OBJECT
public:
    LocalFileManager() = default;

    Presence presence(const QString& path) override;
    bool mkpath(const QString& path) override;
    bool putfile(const QString& path, const QByteArray& data) override;
    bool putfile(const QString& path, const QString& localFile) override;
    QString errorString() const override { return m_error; }
    void cancel() override { m_canceled = true; }

private:
    // Sets the error text when it is.
    bool isCanceled();

    QString m_error;
    std::atomic<bool> m_canceled {false};
};
