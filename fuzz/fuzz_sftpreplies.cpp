// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sftp/sftppacket.h"

#include <cstddef>
#include <cstdint>

// A server's bytes, fed to the reply reader in pieces whose sizes the first
// byte chooses: nothing is read past a packet, a reader that went invalid
// stays so, and every reply taken is no larger than the bytes given.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int piece = 1 + data[0] % 17;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    SftpPacket::ReplyReader reader;
    SftpPacket::Reply reply;
    bool wasInvalid = false;
    for (int at = 0; at < bytes.size(); at += piece) {
        reader.addData(bytes.mid(at, piece));
        while (reader.takeReply(reply)) {
            if (reply.handle.size() > bytes.size() || reply.message.size() > bytes.size())
                __builtin_trap();
        }
        if (wasInvalid && !reader.isInvalid())
            __builtin_trap();
        wasInvalid = reader.isInvalid();
    }
    return 0;
}
