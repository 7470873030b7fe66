; SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
; SPDX-License-Identifier: GPL-3.0-or-later

; Velmo's installer for Windows: installs for the current user alone, without administrator
; rights, into the user's programs folder (%LOCALAPPDATA%\Programs\Velmo).
; makensis -INPUTCHARSET UTF8 -DVERSION=<x.y.z> -DICON=<velmo.ico> -DFILE_LIST=<list.nsh>
;          -DUNINSTALLER=<uninstall.exe> -DOUTFILE=<setup.exe> velmo.nsi
; FILE_LIST defines the macros VELMO_INSTALL_FILES, VELMO_REMOVE_FILES and VELMO_REMOVE_FOLDERS,
; so the uninstaller (uninstall.nsi, made before this) removes exactly the files the installer
; put there.
; Silent install: setup.exe /S [/autostart]; it ends with 2 and changes nothing while Velmo
; runs, and with 2 when a file could not be written.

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
        StrCpy $R0 1
    ${Else}
        ReadRegDWORD $R0 HKCU "${UNINSTALL_KEY}" "VelmoMadeParentKey"
    ${EndIf}
    ; A copy left from an earlier removal has ended long since.
    Delete "$TEMP\Velmo-entfernen.exe"

    SetOutPath "$INSTDIR"
    !insertmacro VELMO_INSTALL_FILES
    File "/oname=uninstall.exe" "${UNINSTALLER}"
    CreateShortCut "$SMPROGRAMS\Velmo.lnk" "$INSTDIR\velmo.exe" "" "$INSTDIR\velmo.exe" 0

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
    ${If} $R0 = 1
        WriteRegDWORD HKCU "${UNINSTALL_KEY}" "VelmoMadeParentKey" 1
    ${EndIf}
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
