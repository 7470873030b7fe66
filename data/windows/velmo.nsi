; SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
; SPDX-License-Identifier: GPL-3.0-or-later

; Velmo's installer for Windows: installs for the current user alone, without administrator
; rights, into the user's programs folder (%LOCALAPPDATA%\Programs\Velmo).
; makensis -DVERSION=<x.y.z> -DICON=<velmo.ico> -DFILE_LIST=<list.nsh>
;          -DOUTFILE=<setup.exe> velmo.nsi
; FILE_LIST defines the macros VELMO_INSTALL_FILES and VELMO_REMOVE_FILES, so the uninstaller
; removes exactly the files the installer put there and nothing else.
; Silent install: setup.exe /S [/autostart]   silent removal: uninstall.exe /S

; A 64-bit installer for the 64-bit program; it runs under a 64-bit Wine as well.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"
!include "${FILE_LIST}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmo"

Name "Velmo"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Velmo"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Velmo ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "Velmo"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileDescription" "Velmo ${VERSION} einrichten"
VIAddVersionKey /LANG=1031 "LegalCopyright" "Velmo"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\velmo.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Velmo jetzt starten"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Section "Velmo" section_program
    SectionIn RO
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    !insertmacro VELMO_INSTALL_FILES
    WriteUninstaller "$INSTDIR\uninstall.exe"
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

; Removes Velmo's files and shortcuts. The stored entries (HKEY_CURRENT_USER\Software\Velmo)
; stay, so that a later installation finds them again.
Section "Uninstall"
    SetShellVarContext current
    Delete "$SMSTARTUP\Velmo.lnk"
    Delete "$SMPROGRAMS\Velmo.lnk"
    !insertmacro VELMO_REMOVE_FILES
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
