// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

class QSocketNotifier;

// Ends a TCP connection gracefully after its socket object has let go of it.
// Closing a socket while the peer still sends (a TLS 1.3 server's session
// ticket, its close_notify) makes the system answer with a reset, and a
// reset may make the peer throw away data it has not read yet. Holding a
// duplicate of the descriptor keeps the connection alive past the socket's
// own close; this object then sends the end of the stream and reads and
// drops whatever still comes, until the peer closes its side or the time
// runs out. It deletes itself then.
class LingeringClose : public QObject
{
    Q_OBJECT
public:
    // A duplicate of the descriptor of a connected socket, or -1 when the
    // system refuses one; to be taken before the socket is closed.
    static int duplicate(qintptr descriptor);
    // Takes over the duplicate (nothing happens for -1). Call once the
    // socket has written everything and closed its own descriptor.
    static void finish(int duplicate, int timeoutMs, QObject* parent);
    // Closes a duplicate that will not be finished: the connection is being
    // aborted.
    static void discard(int duplicate);

    ~LingeringClose() override;

private:
    LingeringClose(int descriptor, int timeoutMs, QObject* parent);
    void drain();

    int m_descriptor;
    QSocketNotifier* m_notifier;
    QTimer m_timeout;
};
