# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later

# Run with cmake -P at build time: copies what Velmo for Windows needs into one folder and writes
# the installer's list of those files and of the folders below it.
#   -DFOLDER=<folder> -DFILES_FROM=<file of lines "source=relative path"> -DFILE_LIST=<list.nsh>
#   [-DSTRIP=<strip program>] [-DEARLIER=<relative paths, separated by commas>]
# EARLIER names files that other builds of Velmo put into its folder and this one does not have
# (another Qt's style plugin): the installer removes them on an update, the uninstaller always.
# The list defines these NSIS macros:
#   VELMO_INSTALL_FILES       writes the files into $INSTDIR
#   VELMO_REMOVE_FILES        deletes them and the earlier ones, setting the error flag for a
#                             file that stays
#   VELMO_REMOVE_FOLDERS      removes their folders below $INSTDIR where empty
#   VELMO_WRITE_FILE_NAMES    writes their relative paths, a line each, to the file open in $R8
#   VELMO_WRITE_EARLIER_NAMES the same for the earlier ones
#   VELMO_IS_CURRENT_FILE     defines the function IsCurrentFile: $1 = 1 when $0 is one of the
#                             files of this build (letter case ignored, as Windows does), else 0
cmake_minimum_required(VERSION 3.16)
file(REMOVE_RECURSE "${FOLDER}")
file(STRINGS "${FILES_FROM}" FILES)
string(REPLACE "," ";" earlier "${EARLIER}")
set(install_lines "!macro VELMO_INSTALL_FILES")
set(remove_lines "!macro VELMO_REMOVE_FILES")
set(folder_lines "!macro VELMO_REMOVE_FOLDERS")
set(name_lines "!macro VELMO_WRITE_FILE_NAMES")
set(earlier_lines "!macro VELMO_WRITE_EARLIER_NAMES")
set(current_lines "!macro VELMO_IS_CURRENT_FILE" "Function IsCurrentFile" "    StrCpy $1 1")
set(folders)
set(relatives)

# The lines that delete one file below $INSTDIR and note one that stays.
function(add_remove_lines windows_relative)
    # A file still there counts as an error too: one that another program holds open for
    # reading goes only when that program lets go of it, and Wine reports a failed delete as done.
    list(APPEND remove_lines "    Delete \"$INSTDIR\\${windows_relative}\""
                             "    IfFileExists \"$INSTDIR\\${windows_relative}\" 0 +2"
                             "    SetErrors")
    set(remove_lines "${remove_lines}" PARENT_SCOPE)
endfunction()

foreach(pair IN LISTS FILES)
    string(FIND "${pair}" "=" cut REVERSE)
    string(SUBSTRING "${pair}" 0 ${cut} source)
    math(EXPR after "${cut} + 1")
    string(SUBSTRING "${pair}" ${after} -1 relative)
    if(NOT EXISTS "${source}")
        message(FATAL_ERROR "missing for the Windows folder: ${source}")
    endif()
    get_filename_component(subfolder "${relative}" DIRECTORY)
    get_filename_component(name "${relative}" NAME)
    file(MAKE_DIRECTORY "${FOLDER}/${subfolder}")
    file(COPY_FILE "${source}" "${FOLDER}/${relative}")
    # Programs and libraries without their symbols: a third of the size to download.
    if(STRIP AND relative MATCHES "\\.(exe|dll)$")
        execute_process(COMMAND ${STRIP} --strip-unneeded "${FOLDER}/${relative}"
                        RESULT_VARIABLE stripped)
        if(NOT stripped EQUAL 0)
            message(FATAL_ERROR "${STRIP} failed on ${relative}")
        endif()
    endif()
    string(REPLACE "/" "\\" windows_relative "${relative}")
    string(REPLACE "/" "\\" windows_subfolder "${subfolder}")
    if(subfolder)
        list(APPEND install_lines "    SetOutPath \"$INSTDIR\\${windows_subfolder}\"")
    else()
        list(APPEND install_lines "    SetOutPath \"$INSTDIR\"")
    endif()
    list(APPEND install_lines "    File \"${FOLDER}/${relative}\"")
    add_remove_lines("${windows_relative}")
    list(APPEND name_lines "    FileWrite $R8 \"${windows_relative}$\\r$\\n\"")
    list(APPEND current_lines "    StrCmp $0 \"${windows_relative}\" is_current")
    list(APPEND relatives "${relative}")
    if(subfolder)
        list(APPEND folders "${windows_subfolder}")
    endif()
endforeach()
foreach(relative IN LISTS earlier)
    if(relative IN_LIST relatives)
        continue()
    endif()
    get_filename_component(subfolder "${relative}" DIRECTORY)
    string(REPLACE "/" "\\" windows_relative "${relative}")
    string(REPLACE "/" "\\" windows_subfolder "${subfolder}")
    add_remove_lines("${windows_relative}")
    list(APPEND earlier_lines "    FileWrite $R8 \"${windows_relative}$\\r$\\n\"")
    if(subfolder)
        list(APPEND folders "${windows_subfolder}")
    endif()
endforeach()
list(APPEND current_lines "    StrCpy $1 0" "    is_current:" "FunctionEnd" "!macroend")
list(REMOVE_DUPLICATES folders)
# Deeper folders first, so that each is empty when it is removed.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
    list(APPEND folder_lines "    RMDir \"$INSTDIR\\${folder}\"")
endforeach()
list(APPEND install_lines "    SetOutPath \"$INSTDIR\"" "!macroend")
list(APPEND remove_lines "!macroend")
list(APPEND folder_lines "!macroend")
list(APPEND name_lines "!macroend")
list(APPEND earlier_lines "!macroend")
set(text "")
foreach(part install remove folder name earlier current)
    list(JOIN ${part}_lines "\n" part_text)
    string(APPEND text "${part_text}\n\n")
endforeach()
file(WRITE "${FILE_LIST}" "${text}")
