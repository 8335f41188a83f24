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
endif()
