// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fullfolder.h"

#include <QFile>

#include <algorithm>
#include <sys/mount.h>
#include <unistd.h>

namespace {
const qint64 Page = 4096;
} // namespace

FullFolder::FullFolder(qint64 room)
{
    // Rounds down to whole 4096-byte pages with at least one page: 10000 becomes 8192, and 1000
    // becomes 4096.
    room = std::max(Page, room / Page * Page);
    const QByteArray path = QFile::encodeName(m_folder.path());
    const QByteArray options = "size=" + QByteArray::number(room);
    // A mount is tried only as effective root; otherwise, or when it fails, the size limit applies
    // to every file of this process instead.
    m_mounted =
        geteuid() == 0 && mount("tmpfs", path.constData(), "tmpfs", 0, options.constData()) == 0;
    if (!m_mounted)
        m_limit = std::make_unique<FileSizeLimit>(room);
}

FullFolder::~FullFolder()
{
    release();
    // Detached, so that a file some process still holds cannot keep it.
    if (m_mounted)
        umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
}

QString FullFolder::reason() const
{
    // These are the system's messages for ENOSPC and EFBIG, the errors that each mode produces.
    return m_mounted ? QStringLiteral("No space left on device") : QStringLiteral("File too large");
}

void FullFolder::release()
{
    m_limit.reset();
}
