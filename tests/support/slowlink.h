// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTimer>

class QTcpSocket;

// A slow line in front of a real server on loopback: relays every
// connection to the server's port, the client's bytes at most at the given
// rate, the server's at once. Loopback is too fast for a test to act in the
// middle of an upload; a real slow line cannot be had on demand. Runs on
// the thread that makes it, whose event loop must run.
class SlowLink : public QObject
{
    Q_OBJECT
public:
    SlowLink(quint16 serverPort, qint64 bytesPerSecond);
    ~SlowLink() override;

    bool listen();
    quint16 port() const { return m_listener.serverPort(); }

private:
    struct Line
    {
        QTcpSocket* client;
        QTcpSocket* server;
    };

    void accept();
    void tick();
    void drop(QTcpSocket* socket);

    QTcpServer m_listener;
    QTimer m_ticks;
    quint16 m_serverPort;
    qint64 m_bytesPerTick;
    QList<Line> m_lines;
};
