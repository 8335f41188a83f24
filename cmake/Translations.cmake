# SPDX-FileCopyrightText: 2026 TovaLabs
# SPDX-License-Identifier: GPL-3.0-or-later
# The language files are Qt Linguist sources that the program reads as they
# are. `update_translations` brings each new or changed text of src/ into
# every one of them as unfinished and drops the texts that are gone; the
# translations test fails until each file is complete again.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

add_custom_target(update_translations
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/update-translations.py
            $<TARGET_FILE:Qt6::lupdate> ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/data/language
    COMMENT "Updating the language files from src/"
    VERBATIM)
