# SPDX-FileCopyrightText: 2026 TovaLabs
# SPDX-License-Identifier: GPL-3.0-or-later
if(TOVALUMEN_SANITIZE AND TOVALUMEN_SANITIZE_THREADS)
    message(FATAL_ERROR "TOVALUMEN_SANITIZE and TOVALUMEN_SANITIZE_THREADS need builds of their own.")
endif()
if(TOVALUMEN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(TOVALUMEN_SANITIZE_THREADS)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
    # Qt 6's QProcess starts a program with clone(CLONE_VM | CLONE_VFORK):
    # the child runs on the parent's memory until it execs. The sanitizer's
    # clone() takes it for a forked child and marks the shared state so:
    # clang's then fails a check in the child, GCC's stops the parent at its
    # next new thread. Every program and test gets a clone() that goes
    # straight to the C library's.
    add_library(tovalumen_vforkclone OBJECT ${CMAKE_CURRENT_LIST_DIR}/vforkclone.cpp)
    link_libraries(tovalumen_vforkclone)
endif()
