# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later

# The project's version and its releases. project() holds the version; CHANGELOG.md holds one
# entry per release, newest first. From them come the version header (the program and the
# Windows version resource), the AppStream releases, the Debian changelog and the date of the
# manual pages. The newest entry must be the project's version, so a version raised in one
# place and forgotten in the other stops the build.

# Who makes Velmo: the package's maintainer, the AppStream developer, the manual's authors.
# The project's domain is velmo.de, as the application id de.velmo.velmo says. Its website is to
# serve the repository's docs/ folder, so the screenshot's address is the path of the picture in
# the repository; until the site is up, software centres show no screenshot.
set(VELMO_DEVELOPER "Velmo-Entwicklerteam")
set(VELMO_DEVELOPER_ID "de.velmo")
set(VELMO_EMAIL "velmo@velmo.de")
set(VELMO_MAINTAINER "${VELMO_DEVELOPER} <${VELMO_EMAIL}>")
set(VELMO_HOMEPAGE "https://velmo.de/")
set(VELMO_SCREENSHOT_URL "${VELMO_HOMEPAGE}docs/screenshot.png")

# Day of the week of a date, 0 for Sunday (Sakamoto's method).
function(velmo_weekday year month day out)
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${month} - 1")
    list(GET offsets ${index} offset)
    if(month LESS 3)
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR weekday "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
    set(${out} ${weekday} PARENT_SCOPE)
endfunction()

# A date as the Debian changelog writes it: "Tue, 22 Dec 2026 12:00:00 +0000". CHANGELOG.md
# gives only the day; noon UTC stands for its time.
function(velmo_changelog_date year month day out)
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    velmo_weekday(${year} ${month} ${day} weekday)
    list(GET weekdays ${weekday} weekday_name)
    math(EXPR month_index "${month} - 1")
    list(GET months ${month_index} month_name)
    math(EXPR day_number "${day}")
    set(${out} "${weekday_name}, ${day_number} ${month_name} ${year} 12:00:00 +0000" PARENT_SCOPE)
endfunction()

function(velmo_xml_escape text out)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Reads CHANGELOG.md. Sets VELMO_RELEASE_DATE (the newest entry's day), VELMO_APPSTREAM_RELEASES
# (the <release> elements) and VELMO_DEBIAN_CHANGELOG (the text of debian/changelog).
function(velmo_read_changelog file)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} text)
    # Semicolons would split the list of lines and square brackets join its elements; stand-ins
    # keep them apart until each line is read.
    string(REPLACE ";" "<velmo-semicolon>" text "${text}")
    string(REPLACE "[" "<velmo-open>" text "${text}")
    string(REPLACE "]" "<velmo-close>" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")

    set(releases "")
    set(debian "")
    set(newest "")
    set(version "")
    set(item "")
    # A release's text is written out when the next heading or the end of the file comes.
    macro(velmo_end_item)
        if(NOT item STREQUAL "")
            velmo_xml_escape("${item}" item_xml)
            string(APPEND release_items "          <li>${item_xml}</li>\n")
            set(item "")
        endif()
    endmacro()
    macro(velmo_end_release)
        velmo_end_item()
        if(NOT version STREQUAL "")
            if(release_items STREQUAL "")
                message(FATAL_ERROR "${file}: the entry for ${version} lists no change")
            endif()
            string(APPEND releases "    <release version=\"${version}\" date=\"${date}\">\n"
                   "      <description>\n        <ul>\n${release_items}        </ul>\n"
                   "      </description>\n    </release>\n")
            string(APPEND debian "\n -- ${VELMO_MAINTAINER}  ${debian_date}\n")
        endif()
    endmacro()

    foreach(line IN LISTS lines)
        string(REPLACE "<velmo-semicolon>" ";" line "${line}")
        string(REPLACE "<velmo-open>" "[" line "${line}")
        string(REPLACE "<velmo-close>" "]" line "${line}")
        if(line MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
            velmo_end_release()
            set(version ${CMAKE_MATCH_1})
            set(date "${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}")
            velmo_changelog_date(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} debian_date)
            if(newest STREQUAL "")
                set(newest ${version})
                set(newest_date ${date})
            else()
                string(APPEND debian "\n")
            endif()
            string(APPEND debian "velmo (${version}) unstable; urgency=medium\n\n")
            set(release_items "")
        elseif(version STREQUAL "")
            # The file's own heading and explanation before the first entry.
        elseif(line MATCHES "^- (.+)$")
            velmo_end_item()
            set(item "${CMAKE_MATCH_1}")
            string(APPEND debian "  * ${CMAKE_MATCH_1}\n")
        elseif(line MATCHES "^  ([^ ].*)$" AND NOT item STREQUAL "")
            string(APPEND item " ${CMAKE_MATCH_1}")
            string(APPEND debian "    ${CMAKE_MATCH_1}\n")
        elseif(NOT line STREQUAL "")
            message(FATAL_ERROR "${file}: not an entry heading, an item or its continuation: '${line}'")
        endif()
    endforeach()
    velmo_end_release()

    if(NOT newest STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR "${file}: the newest entry is '${newest}', but the project's version "
                            "is ${PROJECT_VERSION}; add an entry for ${PROJECT_VERSION} at the top")
    endif()
    set(VELMO_RELEASE_DATE ${newest_date} PARENT_SCOPE)
    set(VELMO_APPSTREAM_RELEASES "${releases}" PARENT_SCOPE)
    set(VELMO_DEBIAN_CHANGELOG "${debian}" PARENT_SCOPE)
endfunction()

velmo_read_changelog(${CMAKE_SOURCE_DIR}/CHANGELOG.md)

# The version for C++ and for the Windows resource compiler, which reads #define lines too.
set(VELMO_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/velmo_version.h.in ${VELMO_GENERATED_DIR}/velmo_version.h
               @ONLY)
add_library(velmo_version INTERFACE)
target_include_directories(velmo_version INTERFACE ${VELMO_GENERATED_DIR})
