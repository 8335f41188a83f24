# SPDX-FileCopyrightText: 2026 TovaLabs
# SPDX-License-Identifier: GPL-3.0-or-later
# What a desktop and a software centre need beside the programs: the desktop
# entry, the icon in the hicolor theme's sizes, the AppStream metadata and the
# manual pages.
install(FILES data/tovalumen.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/tovalumen.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
file(GLOB TOVALUMEN_ICON_SIZES RELATIVE ${CMAKE_SOURCE_DIR}/data/icons
     ${CMAKE_SOURCE_DIR}/data/icons/*x*)
foreach(size ${TOVALUMEN_ICON_SIZES})
    install(FILES data/icons/${size}/tovalumen.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()
install(FILES data/org.tovalabs.TovaLumen.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The pages carry the version and a date; the date honours SOURCE_DATE_EPOCH,
# so that two builds of one commit write the same pages.
string(TIMESTAMP TOVALUMEN_MANUAL_DATE "%Y-%m-%d" UTC)
foreach(page tovalumen.1 tovalumen-cli.1)
    configure_file(docs/man/${page}.in ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
