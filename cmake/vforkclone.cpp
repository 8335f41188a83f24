// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into the ThreadSanitizer build only (see Sanitizers.cmake): clone()
// as the C library has it, in place of the sanitizer's, which mistakes the
// vfork-like child by which QProcess starts a program for a forked process.
#include <cstdarg>
#include <sys/types.h>

extern "C" int __clone(int (*fn)(void*), void* stack, int flags, void* arg, ...);

extern "C" int clone(int (*fn)(void*), void* stack, int flags, void* arg, ...)
{
    // The optional arguments, which the C library reads only when the flags
    // ask for them.
    va_list rest;
    va_start(rest, arg);
    pid_t* parentTid = va_arg(rest, pid_t*);
    void* tls = va_arg(rest, void*);
    pid_t* childTid = va_arg(rest, pid_t*);
    va_end(rest);
    return __clone(fn, stack, flags, arg, parentTid, tls, childTid);
}
