# Installation of Velmo (program, desktop entry, icons, AppStream file) and its Debian package.
include(GNUInstallDirs)

set(VELMO_ID de.velmo.Velmo)
set(VELMO_ICON_SIZES 48 64 128 256)

# The icon is drawn by Velmo's own code; a small tool writes it out at the theme's sizes.
add_executable(velmo_make_icon ${CMAKE_SOURCE_DIR}/tools/make_icon.cpp)
target_link_libraries(velmo_make_icon PRIVATE velmo_model)

set(VELMO_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(VELMO_ICON_FILES)
foreach(size IN LISTS VELMO_ICON_SIZES)
    list(APPEND VELMO_ICON_FILES ${VELMO_ICON_DIR}/${size}x${size}/apps/${VELMO_ID}.png)
endforeach()
string(JOIN ", " VELMO_ICON_SIZE_TEXT ${VELMO_ICON_SIZES})
add_custom_command(OUTPUT ${VELMO_ICON_FILES}
                   COMMAND velmo_make_icon ${VELMO_ICON_DIR} ${VELMO_ICON_SIZES}
                   DEPENDS velmo_make_icon
                   COMMENT "Drawing the icon at ${VELMO_ICON_SIZE_TEXT} pixels")
add_custom_target(velmo_icons ALL DEPENDS ${VELMO_ICON_FILES})

install(TARGETS velmo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/${VELMO_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/${VELMO_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${VELMO_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# Debian package: cpack -G DEB in the build directory gives velmo_<version>_<arch>.deb.
set(VELMO_PACKAGE_MAINTAINER "Velmo maintainers <maintainers@velmo.invalid>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmo)
set(CPACK_PACKAGE_VENDOR "Velmo")
set(CPACK_PACKAGE_CONTACT "${VELMO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "working hours account with clock and end-of-duty reminder")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELMO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debian wants the long description in lines of at most 80 characters.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "Velmo is a small German desktop program with which an office worker keeps\n"
       "account of working hours. From the arrival and leaving time, the break and\n"
       "the daily target it computes the day balance in decimal hours and keeps a\n"
       "Monday to Friday table with totals. Beside it an analog clock hides the\n"
       "window on a click; F12 brings it back, and at the leaving time the window\n"
       "returns and shakes.")
include(CPack)
