# SPDX-FileCopyrightText: 2026 TovaLabs
# SPDX-License-Identifier: GPL-3.0-or-later
# The test suite is built three times in a run (plain and with two
# sanitizers), and most of its compile time goes to the same Qt headers read
# by every file. Precompiled once per library and once per folder of tests,
# and linked with gold, which links a test program in a fifth of the time.
# The package is built without: its two builds must match byte for byte,
# which GCC's precompiled headers do not promise.
option(TOVALUMEN_QUICK_BUILD "Precompiled headers and the gold linker" ON)

set(TOVALUMEN_CORE_HEADERS
    <QByteArray> <QCoreApplication> <QDateTime> <QDebug> <QDir> <QFile> <QFileInfo> <QHash>
    <QJsonArray> <QJsonDocument> <QJsonObject> <QList> <QMap> <QObject> <QProcess>
    <QRegularExpression> <QString> <QStringList> <QTimer> <QUrl> <QVariant>)
set(TOVALUMEN_WIDGETS_HEADERS
    ${TOVALUMEN_CORE_HEADERS} <QApplication> <QDialog> <QLabel> <QLayout> <QMessageBox> <QWidget>)
set(TOVALUMEN_TEST_HEADERS ${TOVALUMEN_CORE_HEADERS} <QSignalSpy> <QTemporaryDir> <QTest>)

# Not with AddressSanitizer: gold warns of every one of its runtime's local
# symbols, some fifteen thousand lines.
if(TOVALUMEN_QUICK_BUILD AND NOT TOVALUMEN_SANITIZE)
    add_link_options(-fuse-ld=gold)
endif()

# tovalumen_precompile(TARGET HEADER...): the headers precompiled for the
# target's own files.
function(tovalumen_precompile target)
    if(TOVALUMEN_QUICK_BUILD)
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()

# tovalumen_precompile_shared(TARGET LIBRARIES lib... HEADERS header...): the
# targets of one folder that link the same libraries share one precompiled
# header, made by a target of its own (an empty file), so that no definition
# one of them adds for itself goes into it.
function(tovalumen_precompile_shared target)
    if(NOT TOVALUMEN_QUICK_BUILD)
        return()
    endif()
    cmake_parse_arguments(SHARED "" "" "LIBRARIES;HEADERS" ${ARGN})
    string(MD5 hash "${CMAKE_CURRENT_SOURCE_DIR};${SHARED_LIBRARIES}")
    string(SUBSTRING ${hash} 0 12 hash)
    set(owner tovalumen_precompiled_${hash})
    if(NOT TARGET ${owner})
        set(source ${CMAKE_CURRENT_BINARY_DIR}/${owner}.cpp)
        if(NOT EXISTS ${source})
            file(WRITE ${source} "// Only makes the precompiled header its folder's tests share.\n")
        endif()
        add_library(${owner} OBJECT ${source})
        set_target_properties(${owner} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
        target_link_libraries(${owner} PRIVATE ${SHARED_LIBRARIES})
        target_precompile_headers(${owner} PRIVATE ${SHARED_HEADERS})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()
