# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later

# Run with cmake -P at build time: copies what Velmo for Windows needs into one folder and writes
# the installer's list of those files and of the folders below it.
#   -DFOLDER=<folder> -DFILES_FROM=<file of lines "source=relative path"> -DFILE_LIST=<list.nsh>
#   [-DSTRIP=<strip program>]
file(REMOVE_RECURSE "${FOLDER}")
file(STRINGS "${FILES_FROM}" FILES)
set(install_lines "!macro VELMO_INSTALL_FILES")
set(remove_lines "!macro VELMO_REMOVE_FILES")
set(folder_lines "!macro VELMO_REMOVE_FOLDERS")
set(folders)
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
    # A file still there counts as an error too: one that another program holds open for
    # reading goes only when that program lets go of it, and Wine reports a failed delete as done.
    list(APPEND remove_lines "    Delete \"$INSTDIR\\${windows_relative}\""
                             "    IfFileExists \"$INSTDIR\\${windows_relative}\" 0 +2"
                             "    SetErrors")
    if(subfolder)
        list(APPEND folders "${windows_subfolder}")
    endif()
endforeach()
list(REMOVE_DUPLICATES folders)
# Deeper folders first, so that each is empty when it is removed.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
    list(APPEND folder_lines "    RMDir \"$INSTDIR\\${folder}\"")
endforeach()
list(APPEND install_lines "    SetOutPath \"$INSTDIR\"" "!macroend")
list(APPEND remove_lines "!macroend")
list(APPEND folder_lines "!macroend")
list(JOIN install_lines "\n" install_text)
list(JOIN remove_lines "\n" remove_text)
list(JOIN folder_lines "\n" folder_text)
file(WRITE "${FILE_LIST}" "${install_text}\n\n${remove_text}\n\n${folder_text}\n")
