// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/interruptnotifier.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The handler may do nothing but write to a pipe; the event loop reads it.
int pipeEnds[2] = {-1, -1};
// The signals that are redirected into the pipe and restored to their defaults on destruction.
const int Signals[] = {SIGHUP, SIGINT, SIGTERM};

void writeSignal(int signalNumber)
{
    // Signal numbers fit in one byte, so each delivery is a single byte in the pipe.
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    const ssize_t written = write(pipeEnds[1], &byte, 1);
    // The pipe does not block, so when it is full the byte is dropped instead of stalling the
    // handler.
    static_cast<void>(written);
}

void handleSignals(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls that the signal interrupts resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : Signals)
        sigaction(signalNumber, &action, nullptr);
}
} // namespace

InterruptNotifier::InterruptNotifier(QObject* parent)
    : QObject(parent)
{
    // When the pipe cannot be made, no handler is installed, the signals keep their default
    // action, and the destructor does nothing.
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InterruptNotifier::readSignal);
    handleSignals(writeSignal);
}

InterruptNotifier::~InterruptNotifier()
{
    if (!m_notifier)
        return;
    // The handler is removed before the pipe closes, so no signal can write to a closed
    // descriptor.
    handleSignals(SIG_DFL);
    delete m_notifier;
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

int InterruptNotifier::exitCodeFor(int signalNumber)
{
    return 128 + signalNumber;
}

void InterruptNotifier::readSignal()
{
    unsigned char byte = 0;
    // Drains every queued byte, since one activation can stand for several signals; the
    // non-blocking read ends the loop once the pipe is empty.
    while (read(pipeEnds[0], &byte, 1) == 1)
        emit interrupted(byte);
}
