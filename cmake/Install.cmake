# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later

# Installation of Velmo (program, desktop entry, icons, AppStream file, manual pages, licence
# and changelog) and its Debian package.
include(GNUInstallDirs)

set(VELMO_ID de.velmo.velmo)
set(VELMO_ICON_SIZES 16 22 24 32 48 64 128 256)
# Debian's documentation folder is named after the package, not after the CMake project.
set(VELMO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/velmo)
# Folders made by the installation are 755 whatever the umask, as Debian wants them.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

find_program(VELMO_GZIP gzip REQUIRED)

# Compresses a file as Debian wants it: best compression, no name and no time stamp inside.
function(velmo_gzip input output)
    add_custom_command(OUTPUT ${output}
                       COMMAND sh -c "${VELMO_GZIP} -9n <\"$0\" >\"$1\"" ${input} ${output}
                       DEPENDS ${input} VERBATIM)
endfunction()

# The icon is drawn by Velmo's own code; a small tool writes it out at the theme's sizes.
add_executable(velmo_make_icon ${CMAKE_SOURCE_DIR}/tools/make_icon.cpp)
target_link_libraries(velmo_make_icon PRIVATE velmo_widgets)

set(VELMO_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(VELMO_ICON_FILES)
foreach(size IN LISTS VELMO_ICON_SIZES)
    list(APPEND VELMO_ICON_FILES ${VELMO_ICON_DIR}/${size}x${size}/apps/${VELMO_ID}.png)
endforeach()
string(JOIN ", " VELMO_ICON_SIZE_TEXT ${VELMO_ICON_SIZES})
add_custom_command(OUTPUT ${VELMO_ICON_FILES}
                   COMMAND velmo_make_icon ${VELMO_ICON_DIR} ${VELMO_ID} ${VELMO_ICON_SIZES}
                   DEPENDS velmo_make_icon
                   COMMENT "Drawing the icon at ${VELMO_ICON_SIZE_TEXT} pixels")

# The AppStream file, manual pages and package documentation carry the version, the releases
# and the developer from Release.cmake.
set(VELMO_METAINFO ${CMAKE_BINARY_DIR}/data/${VELMO_ID}.metainfo.xml)
# AppStream 1.0 names the developer in <developer> with an id of its own and calls the older
# <developer_name> deprecated; the AppStream before it (0.16 of Debian 12) knows only the older
# one. The file takes the form of the AppStream found here, 1.0's when there is none.
find_program(VELMO_APPSTREAMCLI appstreamcli)
set(VELMO_APPSTREAM_VERSION 1.0)
if(VELMO_APPSTREAMCLI)
    execute_process(COMMAND ${VELMO_APPSTREAMCLI} --version OUTPUT_VARIABLE appstream_said
                    ERROR_QUIET)
    if(appstream_said MATCHES "version: ([0-9]+(\\.[0-9]+)*)")
        set(VELMO_APPSTREAM_VERSION ${CMAKE_MATCH_1})
    endif()
endif()
velmo_xml_escape("${VELMO_DEVELOPER}" developer_xml)
if(VELMO_APPSTREAM_VERSION VERSION_LESS 1.0)
    set(VELMO_APPSTREAM_DEVELOPER "<developer_name>${developer_xml}</developer_name>")
else()
    set(VELMO_APPSTREAM_DEVELOPER
        "<developer id=\"${VELMO_DEVELOPER_ID}\">\n    <name>${developer_xml}</name>\n  </developer>")
endif()
configure_file(${CMAKE_SOURCE_DIR}/data/${VELMO_ID}.metainfo.xml.in ${VELMO_METAINFO} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/data/debian/copyright.in ${CMAKE_BINARY_DIR}/doc/copyright
               @ONLY)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog CONTENT "${VELMO_DEBIAN_CHANGELOG}")
velmo_gzip(${CMAKE_BINARY_DIR}/doc/changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)

set(VELMO_MANUALS ${CMAKE_BINARY_DIR}/man/velmo.1.gz ${CMAKE_BINARY_DIR}/man/de/velmo.1.gz)
foreach(language_dir "" "de/")
    configure_file(${CMAKE_SOURCE_DIR}/data/man/${language_dir}velmo.1.in
                   ${CMAKE_BINARY_DIR}/man/${language_dir}velmo.1 @ONLY)
    velmo_gzip(${CMAKE_BINARY_DIR}/man/${language_dir}velmo.1
               ${CMAKE_BINARY_DIR}/man/${language_dir}velmo.1.gz)
endforeach()

add_custom_target(velmo_data ALL DEPENDS ${VELMO_ICON_FILES} ${VELMO_MANUALS}
                                         ${CMAKE_BINARY_DIR}/doc/changelog.gz)

install(TARGETS velmo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/${VELMO_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VELMO_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS VELMO_ICON_SIZES)
    install(FILES ${VELMO_ICON_DIR}/${size}x${size}/apps/${VELMO_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/man/velmo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/man/de/velmo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${VELMO_DOC_DIR})

# Debian package: cpack -G DEB in the build directory gives velmo_<version>_<arch>.deb, and
# scripts/test has lintian check it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmo)
set(CPACK_PACKAGE_VENDOR "${VELMO_DEVELOPER}")
set(CPACK_PACKAGE_CONTACT "${VELMO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "working hours account with clock and end-of-duty reminder")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELMO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELMO_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; Qt's German texts (context menus, standard buttons)
# are a package of their own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
# Stripped as Debian's own packages are (see StripForPackage.cmake).
set(CPACK_VELMO_STRIP "${CMAKE_STRIP}")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/StripForPackage.cmake)
# Debian wants the long description in lines of at most 80 characters.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "Velmo is a small German desktop program with which an office worker keeps\n"
       "account of working hours. From the arrival and leaving time, the break and\n"
       "the daily target it computes the day balance in decimal hours and keeps a\n"
       "Monday to Friday table with totals. Beside it an analog clock hides the\n"
       "window on a click; F12 brings it back, and at the leaving time the window\n"
       "returns and shakes.")
include(CPack)
