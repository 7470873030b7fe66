; SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
; SPDX-License-Identifier: GPL-3.0-or-later

; The list of Velmo's files in its folder, velmo-files.txt beside uninstall.exe: one path a line,
; relative to the folder. The installer writes it before it writes a file, with the files of the
; version it replaces in it too, so that whatever becomes of the installation the uninstaller
; knows every file any version of Velmo put there, and only those; once the installation is
; complete, the list holds its own files alone.

!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "TextFunc.nsh"

!define VELMO_LISTED_FILES "velmo-files.txt"

; $1 = 1 when $0 is a path inside the folder (neither empty, nor absolute, nor leading out of
; it), else 0: a list changed by hand deletes nothing elsewhere.
Function IsPathInsideFolder
    Push $2
    Push $3
    StrCpy $1 0
    StrCpy $2 $0 1
    ${If} $0 != ""
    ${AndIf} $2 != "\"
    ${AndIf} $2 != "/"
        StrCpy $1 1
        StrCpy $3 0
        ${Do}
            StrCpy $2 $0 2 $3
            ${If} $2 == ""
                ${Break}
            ${EndIf}
            StrCpy $2 $0 1 $3
            ${If} $2 == ":"
                StrCpy $1 0
            ${EndIf}
            StrCpy $2 $0 2 $3
            ${If} $2 == ".."
                StrCpy $1 0
            ${EndIf}
            IntOp $3 $3 + 1
        ${Loop}
    ${EndIf}
    Pop $3
    Pop $2
FunctionEnd

; Calls the function whose address is in $R0 with $0 = each path of the list in $R1 that lies
; inside the folder. The function may use $0 to $9 but not $R0 to $R2; a missing list is an
; empty one.
Function ForEachListedFile
    ClearErrors
    FileOpen $R2 "$R1" r
    ${IfNot} ${Errors}
        ${Do}
            ClearErrors
            FileRead $R2 $0
            ${If} ${Errors}
                ${Break}
            ${EndIf}
            ${TrimNewLines} "$0" $0
            Call IsPathInsideFolder
            ${If} $1 = 1
                Call $R0
            ${EndIf}
        ${Loop}
        FileClose $R2
    ${EndIf}
FunctionEnd

; Removes the folders of the path in $0 below $INSTDIR, innermost first, where they are empty.
Function RemoveEmptyFoldersOf
    ${GetParent} "$0" $1
    ${DoWhile} $1 != ""
        RMDir "$INSTDIR\$1"
        ${GetParent} "$1" $1
    ${Loop}
FunctionEnd
