// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qftpcommand.h"

#include <QAtomicInt>

namespace {
// Shared by every client of the process, which may live on several threads.
QAtomicInt lastId(0);
} // namespace

// The atomic counter returns its previous value, so identifiers start at 1 and rise by one across
// every client and thread; none is 0.
QFtpCommand::QFtpCommand(QFtp::Command command, const QStringList& lines)
    : m_id(lastId.fetchAndAddOrdered(1) + 1)
    , m_command(command)
    , m_lines(lines)
{ }

QFtpCommand QFtpCommand::connection(const QString& host, quint16 port)
{
    // A connection sends no protocol lines; it carries only the host and port.
    QFtpCommand command(QFtp::ConnectToHost, QStringList());
    command.m_host = host;
    command.m_port = port;
    return command;
}

QFtpCommand QFtpCommand::upload(const QStringList& lines, const QByteArray& data)
{
    QFtpCommand command(QFtp::Put, lines);
    // The flag selects the copied bytes as the source; the device stays null.
    command.m_isByteArray = true;
    command.m_data = data;
    return command;
}

QFtpCommand QFtpCommand::upload(const QStringList& lines, QIODevice* device)
{
    QFtpCommand command(QFtp::Put, lines);
    // Held through a QPointer, so device() turns null once the caller's device is destroyed.
    command.m_device = device;
    return command;
}
