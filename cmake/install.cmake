# SPDX-License-Identifier: MIT
# Installing the configurator like a desktop application, and its Debian package.
#
#   bin/                     tessaro, tessaro-cli (and the simulator)
#   libexec/tessaro/         the updater, started by the configurator with its job file's path
#   share/tessaro/           the default workspace content: LANGUAGE, IODD, MASTER; copied into
#                            each user's own workspace where a file is missing
#   share/applications/, share/icons/hicolor/, share/metainfo/, share/man/man1/
#
# An installed configurator finds share/tessaro and libexec/tessaro from its own folder, so the
# tree can sit under any prefix. The build folder keeps its workspace beside the executables.
include(GNUInstallDirs)

set(TESSARO_DATA_DIR ${CMAKE_INSTALL_DATADIR}/tessaro)
set(TESSARO_UPDATER_DIR ${CMAKE_INSTALL_LIBEXECDIR}/tessaro)
set(TESSARO_APP_ID com.talvex.Tessaro)

# The configurator looks for its installed parts relative to its own folder.
file(RELATIVE_PATH data_from_bin /${CMAKE_INSTALL_BINDIR} /${TESSARO_DATA_DIR})
file(RELATIVE_PATH updater_from_bin /${CMAKE_INSTALL_BINDIR} /${TESSARO_UPDATER_DIR})
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/project/workspace_choice.cpp
  TARGET_DIRECTORY tessaro_core APPEND PROPERTY COMPILE_DEFINITIONS
  TESSARO_DATA_FROM_BIN="${data_from_bin}" TESSARO_UPDATER_FROM_BIN="${updater_from_bin}")

install(TARGETS tessaro tessaro-cli tessaro-devsim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The updater is the configurator's helper, not a command of its own.
install(TARGETS Ethernet_Update RUNTIME DESTINATION ${TESSARO_UPDATER_DIR})

# The default workspace content.
install(FILES
  resources/language/English.lng resources/language/English.bmp
  resources/language/Italiano.lng resources/language/Italiano.bmp
  resources/language/DefaultFlag.bmp
  DESTINATION ${TESSARO_DATA_DIR}/LANGUAGE)
install(FILES
  resources/iodd/Talvex-logo.png resources/iodd/Talvex-pic.png resources/iodd/Talvex-icon.png
  DESTINATION ${TESSARO_DATA_DIR}/IODD)
install(FILES resources/master/ReadMe.txt DESTINATION ${TESSARO_DATA_DIR}/MASTER)

# The rest is for Linux desktops and Debian.
if(NOT UNIX OR APPLE)
  return()
endif()

# Desktop entry, icon, AppStream metainfo.
install(FILES resources/desktop/${TESSARO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/desktop/${TESSARO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/desktop/icons/${TESSARO_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES resources/desktop/icons/${TESSARO_APP_ID}-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${TESSARO_APP_ID}.png)
endforeach()

# The manual page, compressed as Debian keeps them (no name or time stamp in the gzip header).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(man_page ${CMAKE_BINARY_DIR}/man/tessaro-cli.1.gz)
add_custom_command(OUTPUT ${man_page}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${PROJECT_SOURCE_DIR}/resources/man/tessaro-cli.1 > ${man_page}
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/man/tessaro-cli.1 VERBATIM)
add_custom_target(tessaro_man_page ALL DEPENDS ${man_page})
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME tessaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Talvex)
set(CPACK_PACKAGE_CONTACT "Tessaro developers <tessaro@talvex.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configurator for the IO-Link slave / CANopen protocol converter")
set(CPACK_PACKAGE_DESCRIPTION
  "Tessaro configures the SW48213 protocol converter: projects of XML files, the converter's \
communication parameters and mapping tables, the IODD and EDS device description files, and \
the memory images handed to the updater. tessaro-cli does the same work without windows.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not found by the library scan: the platform plugins load at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_GENERATOR DEB)
include(CPack)
