// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "slowlink.h"

#include <QTcpSocket>

#include <utility>

namespace {
// Each tick passes at most m_bytesPerTick of a client's bytes on to the server, so the tick length
// and the byte count together set the rate.
const int TICK_MS = 20;
}

// The rate becomes bytes per 20 ms tick, at least one: 50000 bytes a second gives 50000 * 20 /
// 1000 = 1000 a tick, while 10 bytes a second would round down to 0 and is raised to 1, so a line
// never stalls.
SlowLink::SlowLink(quint16 serverPort, qint64 bytesPerSecond)
    : m_serverPort(serverPort)
    , m_bytesPerTick(std::max<qint64>(1, bytesPerSecond * TICK_MS / 1000))
{
    connect(&m_listener, &QTcpServer::newConnection, this, &SlowLink::accept);
    connect(&m_ticks, &QTimer::timeout, this, &SlowLink::tick);
    m_ticks.start(TICK_MS);
}

SlowLink::~SlowLink()
{
    // A socket that closes as it goes would call drop() on this object.
    const QList<Line> lines = std::exchange(m_lines, {});
    // The sockets are deleted here and not with deleteLater(), because no later event may reach
    // this object once it is gone.
    for (const Line& line : lines) {
        line.client->disconnect();
        line.server->disconnect();
        delete line.client;
        delete line.server;
    }
}

bool SlowLink::listen()
{
    return m_listener.listen(QHostAddress::LocalHost);
}

void SlowLink::accept()
{
    while (QTcpSocket* client = m_listener.nextPendingConnection()) {
        // A pending socket is a child of the listener; taking it out lets only the line decide
        // when it is deleted.
        client->setParent(nullptr);
        // What the relay has not read stays with the sender.
        client->setReadBufferSize(m_bytesPerTick);
        auto* server = new QTcpSocket;
        server->connectToHost(QHostAddress::LocalHost, m_serverPort);
        // The server's replies go back at once, unthrottled; the client is the context object, so
        // the relay ends when the client socket is deleted.
        connect(server, &QTcpSocket::readyRead, client,
                [client, server] { client->write(server->readAll()); });
        connect(server, &QTcpSocket::disconnected, this, [this, server] { drop(server); });
        // Either end closing drops the whole line.
        connect(client, &QTcpSocket::disconnected, this, [this, client] { drop(client); });
        m_lines.append(Line {client, server});
    }
}

void SlowLink::tick()
{
    for (const Line& line : std::as_const(m_lines)) {
        // A new chunk goes out only while the server socket is connected and less than one tick's
        // worth is still unsent, so bytes do not pile up inside the socket and the rate holds.
        if (line.server->state() == QAbstractSocket::ConnectedState &&
            line.server->bytesToWrite() < m_bytesPerTick)
            line.server->write(line.client->read(m_bytesPerTick));
    }
}

// A socket whose line is already gone is ignored; deleteLater() is needed because drop() runs
// inside that socket's own disconnected signal.
void SlowLink::drop(QTcpSocket* socket)
{
    for (int i = 0; i < m_lines.size(); ++i) {
        // The line is copied before removeAt(), since its sockets are still used afterwards.
        const Line line = m_lines.at(i);
        if (line.client != socket && line.server != socket)
            continue;
        m_lines.removeAt(i);
        line.client->disconnectFromHost();
        line.server->disconnectFromHost();
        line.client->deleteLater();
        line.server->deleteLater();
        return;
    }
}
