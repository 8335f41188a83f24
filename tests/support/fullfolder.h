// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "filesizelimit.h"
#include "temporaryfolder.h"

#include <QString>

#include <memory>

// A folder in which every file soon fails to grow, as on a full disk: a tmpfs
// of a few pages mounted over a temporary folder where the test runs as root.
// Elsewhere mounting is refused, and a limit on this process's file sizes
// stands in for it (inherited by the ffmpeg it starts): writes past a few
// pages then fail with "File too large" instead of "No space left on device".
class FullFolder
{
public:
    // Room for a few pages, or for the given bytes (rounded down to whole
    // pages).
    explicit FullFolder(qint64 room = 32 * 1024);
    ~FullFolder();

    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    bool isValid() const { return m_folder.isValid(); }
    // Whether a tmpfs is mounted there, not the stand-in.
    bool isMounted() const { return m_mounted; }
    QString path() const { return m_folder.path(); }
    // The system's word for the failing writes.
    QString reason() const;
    // Lifts the stand-in's limit early (a mounted tmpfs stays full until the
    // folder goes).
    void release();

private:
    TemporaryFolder m_folder;
    bool m_mounted = false;
    std::unique_ptr<FileSizeLimit> m_limit;
};
