; SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
; SPDX-License-Identifier: GPL-3.0-or-later

; Velmo's installer for Windows: installs for the current user alone, without administrator
; rights, into the user's programs folder (%LOCALAPPDATA%\Programs\Velmo).
; makensis -INPUTCHARSET UTF8 -DVERSION=<x.y.z> -DICON=<velmo.ico> -DFILE_LIST=<list.nsh>
;          -DUNINSTALLER=<uninstall.exe> -DOUTFILE=<setup.exe> velmo.nsi
; FILE_LIST (cmake/WindowsFolder.cmake) defines the macros that write, list and recognise the
; files, so the uninstaller (uninstall.nsi, made before this) removes exactly the files the
; installer put there.
; Silent install: setup.exe /S [/autostart]; it ends with 2 and changes nothing while Velmo
; runs, and with 2 when a file could not be written or an earlier version's not removed.
;
; An update replaces what the version before it installed: the files of that version's list
; (listed_files.nsh) that this one does not have go, and so do those of other builds of Velmo
; (another Qt's style plugin); files of the user's own in the folder stay. The list, with those
; files in it, the uninstaller and the entry in the list of programs are written before any other
; file, so that an installation that fails half-way leaves a working uninstaller behind, listed
; where the user looks for it, which removes every file of Velmo's there.

; A 64-bit installer for the 64-bit program; it runs under a 64-bit Wine as well.
Target amd64-unicode
; -DCOMPRESSOR=zlib packs faster (for tests), lzma smaller.
!ifndef COMPRESSOR
    !define COMPRESSOR lzma
!endif
SetCompressor /SOLID ${COMPRESSOR}
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"
!include "${FILE_LIST}"

!define UNINSTALL_PARENT "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define UNINSTALL_KEY "${UNINSTALL_PARENT}\Velmo"

Name "Velmo"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Velmo"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Velmo ${VERSION}"
; A file that cannot be written ends the installation (silent too) instead of being skipped,
; which would leave the earlier version's file under the new version's entry.
AllowSkipFiles off

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "Velmo"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileDescription" "Velmo ${VERSION} einrichten"
VIAddVersionKey /LANG=1031 "LegalCopyright" "Velmo"

!define MUI_ICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\velmo.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Velmo jetzt starten"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_LANGUAGE "German"

!include "${__FILEDIR__}/running_velmo.nsh"
!include "${__FILEDIR__}/listed_files.nsh"
!insertmacro VELMO_IS_CURRENT_FILE

Var made_parent_key
Var earlier_left

; Into the list open in $R8: a path of the earlier list ($0).
Function CopyListedPath
    FileWrite $R8 "$0$\r$\n"
FunctionEnd

; The list of every file of Velmo's in the folder: those of the list there, those of other
; builds, this version's. Sets the error flag when it cannot be written.
Function ListEveryVelmoFile
    ClearErrors
    FileOpen $R8 "$INSTDIR\${VELMO_LISTED_FILES}.new" w
    ${If} ${Errors}
        ; The test cleared the flag.
        SetErrors
        Return
    ${EndIf}
    GetFunctionAddress $R0 CopyListedPath
    StrCpy $R1 "$INSTDIR\${VELMO_LISTED_FILES}"
    Call ForEachListedFile
    !insertmacro VELMO_WRITE_EARLIER_NAMES
    !insertmacro VELMO_WRITE_FILE_NAMES
    FileClose $R8
    ClearErrors
    Delete "$INSTDIR\${VELMO_LISTED_FILES}"
    Rename "$INSTDIR\${VELMO_LISTED_FILES}.new" "$INSTDIR\${VELMO_LISTED_FILES}"
FunctionEnd

; Once this version's files are in place: the listed file $0 goes unless it is one of them.
Function RemoveIfNotCurrent
    Call IsCurrentFile
    ${If} $1 = 1
    ${OrIf} $0 == "uninstall.exe"
    ${OrIf} $0 == "${VELMO_LISTED_FILES}"
        Return
    ${EndIf}
    Delete "$INSTDIR\$0"
    ${If} ${FileExists} "$INSTDIR\$0"
        StrCpy $earlier_left 1
    ${Else}
        Call RemoveEmptyFoldersOf
    ${EndIf}
FunctionEnd

; The list with this version's files alone.
Function ListOwnFiles
    ClearErrors
    FileOpen $R8 "$INSTDIR\${VELMO_LISTED_FILES}" w
    ${IfNot} ${Errors}
        !insertmacro VELMO_WRITE_FILE_NAMES
        FileClose $R8
    ${EndIf}
FunctionEnd

Section "Velmo" section_program
    SectionIn RO
    SetShellVarContext current
    Push "installiert"
    Call RequireVelmoEnded
    ; Whether the list of installed programs has a key of its own yet: the uninstaller removes it
    ; again only if it was made for Velmo. An update keeps what the first installation found.
    ClearErrors
    EnumRegKey $0 HKCU "${UNINSTALL_PARENT}" 0
    ${If} ${Errors}
        StrCpy $made_parent_key 1
    ${Else}
        ReadRegDWORD $made_parent_key HKCU "${UNINSTALL_KEY}" "VelmoMadeParentKey"
    ${EndIf}
    ; A copy left from an earlier removal has ended long since.
    Delete "$TEMP\Velmo-entfernen.exe"

    CreateDirectory "$INSTDIR"
    Call ListEveryVelmoFile
    ${If} ${Errors}
        ; Nothing written: a folder made just now goes again.
        RMDir "$INSTDIR"
        MessageBox MB_OK|MB_ICONSTOP "In $INSTDIR lässt sich nicht schreiben; Velmo ist nicht installiert." /SD IDOK
        SetErrorLevel 2
        Abort
    ${EndIf}
    SetOutPath "$INSTDIR"
    File "/oname=uninstall.exe" "${UNINSTALLER}"

    ; The entry in the list of installed programs, for this user.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Velmo"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Velmo"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velmo.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${If} $made_parent_key = 1
        WriteRegDWORD HKCU "${UNINSTALL_KEY}" "VelmoMadeParentKey" 1
    ${EndIf}

    !insertmacro VELMO_INSTALL_FILES
    CreateShortCut "$SMPROGRAMS\Velmo.lnk" "$INSTDIR\velmo.exe" "" "$INSTDIR\velmo.exe" 0

    ; Velmo's files that this version no longer has.
    StrCpy $earlier_left 0
    GetFunctionAddress $R0 RemoveIfNotCurrent
    StrCpy $R1 "$INSTDIR\${VELMO_LISTED_FILES}"
    Call ForEachListedFile
    ${If} $earlier_left = 1
        ; The list keeps them, so that the uninstaller removes them.
        MessageBox MB_OK|MB_ICONSTOP "Dateien einer früheren Version von Velmo in $INSTDIR ließen sich nicht löschen. Schließen Sie die Programme, die sie benutzen, und installieren Sie Velmo dann noch einmal." /SD IDOK
        SetErrorLevel 2
        Abort
    ${EndIf}
    Call ListOwnFiles
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Velmo fills in the time it was started as the arrival time: started with Windows, that is the
; moment the working day began.
Section /o "Mit Windows starten" section_autostart
    SetShellVarContext current
    CreateShortCut "$SMSTARTUP\Velmo.lnk" "$INSTDIR\velmo.exe" "" "$INSTDIR\velmo.exe" 0
SectionEnd

Function .onInit
    ; An earlier choice stays: if Velmo already starts with Windows, the box starts ticked.
    SetShellVarContext current
    ${If} ${FileExists} "$SMSTARTUP\Velmo.lnk"
        !insertmacro SelectSection ${section_autostart}
    ${EndIf}
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/autostart" $1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${section_autostart}
    ${EndIf}
FunctionEnd

Function .onInstSuccess
    ; Unticked on a new install: an earlier Startup shortcut goes.
    ${IfNot} ${SectionIsSelected} ${section_autostart}
        Delete "$SMSTARTUP\Velmo.lnk"
    ${EndIf}
FunctionEnd
