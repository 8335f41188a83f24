// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/freedmemory.h"

// Any C library header tells which library it is.
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

void returnFreedMemory()
{
#ifdef __GLIBC__
    // glibc gives back only the free end of its main heap by itself; a trim
    // also gives back the free pages inside the heaps of all its arenas (the
    // frame loader's thread has one of its own).
    malloc_trim(0);
#endif
}
