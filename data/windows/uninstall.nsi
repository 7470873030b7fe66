; SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
; SPDX-License-Identifier: GPL-3.0-or-later

; Velmo's uninstaller, uninstall.exe in Velmo's folder: removes the files and shortcuts the
; installer made and Velmo's entry in the list of installed programs. The files are those of
; its own version and of other builds of Velmo (FILE_LIST) and those of the folder's list
; (listed_files.nsh), which names what an update that did not finish left of the version before. The stored entries
; (HKEY_CURRENT_USER\Software\Velmo) stay, so that a later installation finds them again.
; makensis -INPUTCHARSET UTF8 -DVERSION=<x.y.z> -DICON=<velmo.ico> -DFILE_LIST=<list.nsh>
;          -DOUTFILE=<uninstall.exe> uninstall.nsi
; Silent removal: uninstall.exe /S; it ends with 2 and changes nothing while Velmo runs, and with
; 2 when a file could not be removed.
;
; It runs where it lies, so that its exit code is the removal's, and writes nothing outside the
; user's own folders and registry: nothing is scheduled for the next start of Windows. A running
; program's file cannot be deleted, so its own file goes last, by a copy of it in the user's
; temporary folder that waits for it to end (started with /finish=<process id> /folder=<folder>).
; That copy stays there until the next installation or removal deletes it.

Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "${FILE_LIST}"

!define UNINSTALL_PARENT "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define UNINSTALL_KEY "${UNINSTALL_PARENT}\Velmo"
!define FINISHER "$TEMP\Velmo-entfernen.exe"

Name "Velmo"
Caption "Velmo entfernen"
OutFile "${OUTFILE}"
InstallDir "$EXEDIR"
BrandingText "Velmo ${VERSION}"
ShowInstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "Velmo"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileDescription" "Velmo ${VERSION} entfernen"
VIAddVersionKey /LANG=1031 "LegalCopyright" "Velmo"

!define MUI_ICON "${ICON}"
!define MUI_PAGE_HEADER_TEXT "Velmo entfernen"
!define MUI_PAGE_HEADER_SUBTEXT "Velmo wird von Ihrem Computer entfernt."
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "Velmo ist entfernt"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "Ihre Einträge bleiben für eine spätere Installation erhalten."
!define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "Velmo ist nicht entfernt"
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "Velmo konnte nicht vollständig entfernt werden."
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

!include "${__FILEDIR__}/running_velmo.nsh"
!include "${__FILEDIR__}/listed_files.nsh"

Var finish_after
Var files_left

; The listed file $0; this program's own goes last (FinishRemoval).
Function RemoveListedFile
    ${If} $0 == "uninstall.exe"
        Return
    ${EndIf}
    Delete "$INSTDIR\$0"
    ${If} ${FileExists} "$INSTDIR\$0"
        StrCpy $files_left 1
    ${EndIf}
FunctionEnd

Function .onInit
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/finish=" $finish_after
    ${IfNot} ${Errors}
        Call FinishRemoval
        Quit
    ${EndIf}
    ; A copy left from an earlier removal has ended long since.
    Delete "${FINISHER}"
    MessageBox MB_YESNO|MB_ICONQUESTION "Velmo von Ihrem Computer entfernen?$\n$\nIhre Einträge bleiben für eine spätere Installation erhalten." /SD IDYES IDYES +2
    Abort
FunctionEnd

Section "Velmo"
    SetShellVarContext current
    ; Not in the folder that is to go: a folder that is some program's working folder stays.
    SetOutPath "$TEMP"
    Push "entfernt"
    Call RequireVelmoEnded

    StrCpy $files_left 0
    ClearErrors
    !insertmacro VELMO_REMOVE_FILES
    ${If} ${Errors}
        StrCpy $files_left 1
    ${EndIf}
    StrCpy $R1 "$INSTDIR\${VELMO_LISTED_FILES}"
    GetFunctionAddress $R0 RemoveListedFile
    Call ForEachListedFile
    ${If} $files_left = 1
        ; The uninstaller, its list and the entry in the list of programs stay, to try again.
        MessageBox MB_OK|MB_ICONSTOP "Nicht alle Dateien in $INSTDIR ließen sich löschen. Schließen Sie die Programme, die sie benutzen, und entfernen Sie Velmo dann noch einmal." /SD IDOK
        SetErrorLevel 2
        Abort
    ${EndIf}
    ; A folder that holds files of the user's own stays, with them.
    GetFunctionAddress $R0 RemoveEmptyFoldersOf
    Call ForEachListedFile
    Delete "$INSTDIR\${VELMO_LISTED_FILES}"
    !insertmacro VELMO_REMOVE_FOLDERS
    Delete "$SMSTARTUP\Velmo.lnk"
    Delete "$SMPROGRAMS\Velmo.lnk"

    ; The list's own key goes too if the installer made it for Velmo and nothing else is in it.
    ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "VelmoMadeParentKey"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ${If} $0 = 1
        DeleteRegKey /ifempty HKCU "${UNINSTALL_PARENT}"
    ${EndIf}

    ; This file goes once this process has ended.
    ClearErrors
    CopyFiles /SILENT "$EXEPATH" "${FINISHER}"
    ${If} ${Errors}
        DetailPrint "uninstall.exe bleibt in $INSTDIR; löschen Sie den Ordner selbst."
    ${Else}
        System::Call 'kernel32::GetCurrentProcessId() i .r0'
        Exec '"${FINISHER}" /S /finish=$0 /folder=$INSTDIR'
    ${EndIf}
SectionEnd

; In the copy: waits for the uninstaller (its process id) to end, then deletes it and the folder,
; which is empty then unless the user put files of their own there.
Function FinishRemoval
    ${GetParameters} $0
    ${GetOptions} $0 "/folder=" $1
    System::Call 'kernel32::OpenProcess(i ${VELMO_SYNCHRONIZE}, i 0, i $finish_after) p .r2'
    ${If} $2 P<> 0
        System::Call 'kernel32::WaitForSingleObject(p r2, i -1)'
        System::Call 'kernel32::CloseHandle(p r2)'
    ${EndIf}
    ${If} $1 != ""
        Delete "$1\uninstall.exe"
        RMDir "$1"
    ${EndIf}
FunctionEnd
