# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later

# Velmo for Windows, cross-built with MinGW-w64 (scripts/build-windows): the icon and version
# information inside velmo.exe, the folder a user runs Velmo from (the program, Qt's and MinGW's
# libraries, Qt's German texts), a zip of that folder and the per-user installer.

set(VELMO_WINDOWS_ICON "" CACHE FILEPATH
    "Velmo's icon as .ico (scripts/build-windows draws it with the host's velmo_make_icon)")
set(VELMO_QT_TRANSLATIONS_DIR ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS} CACHE PATH
    "Folder with Qt's own translations (qtbase_de.qm, put there by scripts/build-windows-qt)")
if(NOT EXISTS "${VELMO_WINDOWS_ICON}")
    message(FATAL_ERROR "VELMO_WINDOWS_ICON must name Velmo's .ico (scripts/build-windows)")
endif()

enable_language(RC)
set(VELMO_MANIFEST_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
set(VELMO_WINDOWS_MANIFEST ${CMAKE_BINARY_DIR}/velmo.manifest)
configure_file(${CMAKE_SOURCE_DIR}/data/windows/velmo.manifest ${VELMO_WINDOWS_MANIFEST} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/data/windows/velmo.rc.in ${CMAKE_BINARY_DIR}/velmo.rc @ONLY)
target_sources(velmo PRIVATE ${CMAKE_BINARY_DIR}/velmo.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/velmo.rc PROPERTIES
                            OBJECT_DEPENDS "${VELMO_WINDOWS_ICON};${VELMO_WINDOWS_MANIFEST}")
# A window program: no console opens beside it.
set_target_properties(velmo PROPERTIES WIN32_EXECUTABLE ON)

# MinGW's own run-time libraries, found where the compiler finds them.
set(VELMO_MINGW_RUNTIME)
foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "MinGW's ${library} not found (${path})")
    endif()
    get_filename_component(path "${path}" REALPATH)
    list(APPEND VELMO_MINGW_RUNTIME ${path})
endforeach()

set(VELMO_WINDOWS_QM ${VELMO_QT_TRANSLATIONS_DIR}/qtbase_de.qm)
if(NOT EXISTS "${VELMO_WINDOWS_QM}")
    message(FATAL_ERROR "Qt's German translation ${VELMO_WINDOWS_QM} not found "
                        "(scripts/build-windows-qt copies it from qt6-translations-l10n)")
endif()

# Qt looks for its plugins and translations below the folder qt.conf names: the program's own.
# So Velmo finds translations/qtbase_de.qm beside it (load_german_qt_texts).
file(WRITE ${CMAKE_BINARY_DIR}/qt.conf "[Paths]\nPrefix = .\n")

# Qt's Windows style: qwindowsvistastyle.dll in Qt 6.4, qmodernwindowsstyle.dll in Qt 6.8. An
# update from a build with the other Qt removes the other one, and so does the uninstaller.
set(style_plugins styles/qwindowsvistastyle.dll styles/qmodernwindowsstyle.dll)
if(TARGET Qt6::QModernWindowsStylePlugin)
    set(VELMO_WINDOWS_STYLE_PLUGIN Qt6::QModernWindowsStylePlugin)
    set(VELMO_WINDOWS_STYLE_FILE styles/qmodernwindowsstyle.dll)
elseif(TARGET Qt6::QWindowsVistaStylePlugin)
    set(VELMO_WINDOWS_STYLE_PLUGIN Qt6::QWindowsVistaStylePlugin)
    set(VELMO_WINDOWS_STYLE_FILE styles/qwindowsvistastyle.dll)
else()
    message(FATAL_ERROR "Qt ${Qt6_VERSION} for Windows offers no Windows style plugin")
endif()
set(VELMO_WINDOWS_OTHER_STYLE_FILE ${style_plugins})
list(REMOVE_ITEM VELMO_WINDOWS_OTHER_STYLE_FILE ${VELMO_WINDOWS_STYLE_FILE})
# The files other builds of Velmo put into its folder, as the installer's list takes them.
set(VELMO_WINDOWS_EARLIER_FILES ${VELMO_WINDOWS_OTHER_STYLE_FILE})
list(JOIN VELMO_WINDOWS_EARLIER_FILES "," VELMO_WINDOWS_EARLIER_FILES)

# Source and place in the folder, one pair a line; the generator expressions give the paths.
set(folder_files
    "$<TARGET_FILE:velmo>=velmo.exe"
    "$<TARGET_FILE:Qt6::Core>=Qt6Core.dll"
    "$<TARGET_FILE:Qt6::Gui>=Qt6Gui.dll"
    "$<TARGET_FILE:Qt6::Widgets>=Qt6Widgets.dll"
    "$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>=platforms/qwindows.dll"
    "$<TARGET_FILE:${VELMO_WINDOWS_STYLE_PLUGIN}>=${VELMO_WINDOWS_STYLE_FILE}"
    "${CMAKE_BINARY_DIR}/qt.conf=qt.conf"
    "${VELMO_WINDOWS_QM}=translations/qtbase_de.qm")
foreach(library IN LISTS VELMO_MINGW_RUNTIME)
    get_filename_component(name ${library} NAME)
    list(APPEND folder_files "${library}=${name}")
endforeach()
set(VELMO_WINDOWS_FOLDER_FILES ${folder_files})

# Puts a folder of Velmo for Windows together and writes the installer's list of its files:
# velmo_windows_folder(<folder> <list.nsh> <file of lines "source=relative path">).
function(velmo_windows_folder folder file_list files_from)
    add_custom_command(OUTPUT ${file_list}
                       COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DFILES_FROM=${files_from}
                               -DFILE_LIST=${file_list} -DSTRIP=${CMAKE_STRIP}
                               -DEARLIER=${VELMO_WINDOWS_EARLIER_FILES}
                               -P ${CMAKE_SOURCE_DIR}/cmake/WindowsFolder.cmake
                       DEPENDS velmo ${files_from} ${CMAKE_SOURCE_DIR}/cmake/WindowsFolder.cmake
                       COMMENT "Putting Velmo for Windows together in ${folder}")
endfunction()

list(JOIN folder_files "\n" folder_text)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/windows-folder.txt CONTENT "${folder_text}\n")
set(VELMO_WINDOWS_FOLDER ${CMAKE_BINARY_DIR}/windows/Velmo)
set(VELMO_WINDOWS_FILE_LIST ${CMAKE_BINARY_DIR}/windows/files.nsh)
velmo_windows_folder(${VELMO_WINDOWS_FOLDER} ${VELMO_WINDOWS_FILE_LIST}
                     ${CMAKE_BINARY_DIR}/windows-folder.txt)
add_custom_target(velmo_windows_folder ALL DEPENDS ${VELMO_WINDOWS_FILE_LIST})

# velmo-<version>-windows.zip: the same folder, to unpack anywhere.
set(VELMO_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/velmo-${PROJECT_VERSION}-windows.zip)
add_custom_command(OUTPUT ${VELMO_WINDOWS_ZIP}
                   COMMAND ${CMAKE_COMMAND} -E rm -f ${VELMO_WINDOWS_ZIP}
                   COMMAND ${CMAKE_COMMAND} -E tar cf ${VELMO_WINDOWS_ZIP} --format=zip Velmo
                   WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/windows
                   DEPENDS ${VELMO_WINDOWS_FILE_LIST}
                   COMMENT "Packing velmo-${PROJECT_VERSION}-windows.zip")
add_custom_target(velmo_windows_zip DEPENDS ${VELMO_WINDOWS_ZIP})
# Each rule runs in one target only: the others wait for that target instead of running it too.
add_dependencies(velmo_windows_zip velmo_windows_folder)

# velmo-<version>-setup.exe: the per-user installer, with the uninstaller made before it.
find_program(VELMO_MAKENSIS makensis REQUIRED)
set(VELMO_NSIS_SCRIPTS ${CMAKE_SOURCE_DIR}/data/windows/running_velmo.nsh
                       ${CMAKE_SOURCE_DIR}/data/windows/listed_files.nsh)
# Makes the uninstaller of a folder's files: velmo_windows_uninstaller(<output> <list.nsh>).
function(velmo_windows_uninstaller output file_list)
    add_custom_command(OUTPUT ${output}
                       COMMAND ${VELMO_MAKENSIS} -V2 -INPUTCHARSET UTF8
                               -DVERSION=${PROJECT_VERSION} -DICON=${VELMO_WINDOWS_ICON}
                               -DFILE_LIST=${file_list} -DOUTFILE=${output}
                               ${CMAKE_SOURCE_DIR}/data/windows/uninstall.nsi
                       DEPENDS ${file_list} ${CMAKE_SOURCE_DIR}/data/windows/uninstall.nsi
                               ${VELMO_NSIS_SCRIPTS} ${VELMO_WINDOWS_ICON}
                       COMMENT "Making the uninstaller ${output}")
endfunction()
set(VELMO_WINDOWS_UNINSTALLER ${CMAKE_BINARY_DIR}/windows/uninstall.exe)
velmo_windows_uninstaller(${VELMO_WINDOWS_UNINSTALLER} ${VELMO_WINDOWS_FILE_LIST})
add_custom_target(velmo_windows_uninstaller DEPENDS ${VELMO_WINDOWS_UNINSTALLER})
add_dependencies(velmo_windows_uninstaller velmo_windows_folder)
# Makes a Velmo installer: velmo_windows_installer(<output> <version> [makensis options...]), of
# the folder velmo_windows_folder; with FILE_LIST <list.nsh> UNINSTALLER <uninstall.exe> before
# the options, of another one. A target that builds it depends on the targets of those two.
function(velmo_windows_installer output version)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "FILE_LIST;UNINSTALLER" "")
    if(NOT arg_FILE_LIST)
        set(arg_FILE_LIST ${VELMO_WINDOWS_FILE_LIST})
        set(arg_UNINSTALLER ${VELMO_WINDOWS_UNINSTALLER})
    endif()
    add_custom_command(OUTPUT ${output}
                       COMMAND ${VELMO_MAKENSIS} -V2 -INPUTCHARSET UTF8 ${arg_UNPARSED_ARGUMENTS}
                               -DVERSION=${version} -DICON=${VELMO_WINDOWS_ICON}
                               -DFILE_LIST=${arg_FILE_LIST}
                               -DUNINSTALLER=${arg_UNINSTALLER} -DOUTFILE=${output}
                               ${CMAKE_SOURCE_DIR}/data/windows/velmo.nsi
                       DEPENDS ${arg_FILE_LIST} ${arg_UNINSTALLER}
                               ${CMAKE_SOURCE_DIR}/data/windows/velmo.nsi ${VELMO_NSIS_SCRIPTS}
                               ${VELMO_WINDOWS_ICON}
                       COMMENT "Making the installer ${output}")
endfunction()
set(VELMO_WINDOWS_SETUP ${CMAKE_BINARY_DIR}/velmo-${PROJECT_VERSION}-setup.exe)
velmo_windows_installer(${VELMO_WINDOWS_SETUP} ${PROJECT_VERSION})
add_custom_target(velmo_windows_setup DEPENDS ${VELMO_WINDOWS_SETUP})
add_dependencies(velmo_windows_setup velmo_windows_uninstaller)
