// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "lingeringclose.h"

#include <QSocketNotifier>

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

// The duplicate is a separate descriptor for the same connection, so the socket closing its own
// descriptor does not end the connection.
int LingeringClose::duplicate(qintptr descriptor)
{
    return descriptor < 0 ? -1 : ::dup(static_cast<int>(descriptor));
}

void LingeringClose::finish(int duplicate, int timeoutMs, QObject* parent)
{
    // The new object is owned by parent and removes itself through deleteLater, so no pointer to
    // it is returned.
    if (duplicate >= 0)
        new LingeringClose(duplicate, timeoutMs, parent);
}

void LingeringClose::discard(int duplicate)
{
    if (duplicate >= 0)
        ::close(duplicate);
}

LingeringClose::LingeringClose(int descriptor, int timeoutMs, QObject* parent)
    : QObject(parent)
    , m_descriptor(descriptor)
    , m_notifier(new QSocketNotifier(descriptor, QSocketNotifier::Read, this))
{
    // Everything written before is on its way; the end of the stream
    // follows it.
    ::shutdown(m_descriptor, SHUT_WR);
    // The notifier fires when data or the peer's end of stream arrives, and drain reads it away.
    connect(m_notifier, &QSocketNotifier::activated, this, &LingeringClose::drain);
    m_timeout.setSingleShot(true);
    // When time runs out the object is deleted, and the destructor closes the descriptor whatever
    // the peer has done.
    connect(&m_timeout, &QTimer::timeout, this, &QObject::deleteLater);
    m_timeout.start(timeoutMs);
}

LingeringClose::~LingeringClose()
{
    // Disabling the notifier before close keeps it from watching a descriptor number that the
    // system may hand out again.
    m_notifier->setEnabled(false);
    ::close(m_descriptor);
}

void LingeringClose::drain()
{
    char buffer[4096];
    for (;;) {
        // MSG_DONTWAIT keeps each read from blocking; the loop empties whatever is buffered and
        // drops it.
        const ssize_t got = ::recv(m_descriptor, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0)
            continue;
        // Nothing more to read for now, so it waits for the notifier's next call. A return of 0
        // (end of stream) or any other error falls through.
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        // The peer has closed its side, or the connection is gone.
        m_notifier->setEnabled(false);
        deleteLater();
        return;
    }
}
