; SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
; SPDX-License-Identifier: GPL-3.0-or-later

; A running Velmo of this user, as the installer and the uninstaller meet it. While it runs,
; Velmo holds the named event Local\Velmo-close-<the user's SID>; setting that event asks it to
; close its window as a click on the window's close box does, which saves the entries. The name
; holds the SID, so only the same user's Velmo is found, not another user's in the same session.
; Files of a running program cannot be replaced or deleted: left running, it would keep the old
; files in place under a new version's entry, or outlive its own removal.
;
; Call RequireVelmoEnded with the action ("installiert", "entfernt") pushed: returns when no
; Velmo runs (any more), otherwise ends the run with exit code 2 and without any change: at once
; in silent mode (/S), otherwise when the user does not want Velmo closed.

!include "LogicLib.nsh"

!define VELMO_EVENT_MODIFY_STATE 0x0002
!define VELMO_SYNCHRONIZE 0x00100000

Var velmo_close_name
Var velmo_action

; $velmo_action: "installiert" or "entfernt".
LangString velmo_runs_question ${LANG_GERMAN} "Velmo läuft noch. Damit Velmo $velmo_action werden kann, muss es beendet werden.$\n$\nVelmo jetzt beenden? Ihre Einträge werden dabei gespeichert wie beim Schließen des Fensters."
LangString velmo_close_yourself ${LANG_GERMAN} "Velmo läuft noch. Damit Velmo $velmo_action werden kann, schließen Sie bitte Velmo und klicken Sie dann auf „Wiederholen“."
LangString velmo_still_runs ${LANG_GERMAN} "Velmo hat sich nicht beendet. Schließen Sie Velmo selbst und versuchen Sie es dann noch einmal; bis dahin bleibt alles, wie es war."

; The name the running Velmo holds, into $velmo_close_name.
Function VelmoCloseName
    Push $0
    Push $1
    Push $2
    Push $3
    Push $4
    StrCpy $velmo_close_name ""
    System::Call 'kernel32::GetCurrentProcess() p .r0'
    System::Call 'advapi32::OpenProcessToken(p r0, i 0x0008, *p .r1) i .r0'
    ${If} $0 <> 0
        ; TokenUser (1): first the size, then the user's SID.
        System::Call 'advapi32::GetTokenInformation(p r1, i 1, p 0, i 0, *i .r2)'
        ${If} $2 > 0
            System::Alloc $2
            Pop $3
            System::Call 'advapi32::GetTokenInformation(p r1, i 1, p r3, i r2, *i .r2) i .r0'
            ${If} $0 <> 0
                System::Call '*$3(p .r4)'
                System::Call 'advapi32::ConvertSidToStringSidW(p r4, *p .r4) i .r0'
                ${If} $0 <> 0
                    System::Call '*$4(&w${NSIS_MAX_STRLEN} .r0)'
                    System::Call 'kernel32::LocalFree(p r4)'
                    StrCpy $velmo_close_name "Local\Velmo-close-$0"
                ${EndIf}
            ${EndIf}
            System::Free $3
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p r1)'
    ${EndIf}
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Pop $0
FunctionEnd

; Pushes 1 when a Velmo of this user runs and can be asked to close, 2 when only its program
; file in $INSTDIR is in use (by an earlier Velmo, which holds no such name, or by
; one that is just ending), 0 when neither.
Function VelmoRuns
    Push $0
    System::Call 'kernel32::OpenEventW(i ${VELMO_SYNCHRONIZE}, i 0, w "$velmo_close_name") p .r0'
    ${If} $0 P<> 0
        System::Call 'kernel32::CloseHandle(p r0)'
        StrCpy $0 1
    ${ElseIf} ${FileExists} "$INSTDIR\velmo.exe"
        ; Opened for writing, with nothing written: refused while the program runs.
        ClearErrors
        FileOpen $0 "$INSTDIR\velmo.exe" a
        ${If} ${Errors}
            StrCpy $0 2
        ${Else}
            FileClose $0
            StrCpy $0 0
        ${EndIf}
    ${Else}
        StrCpy $0 0
    ${EndIf}
    Exch $0
FunctionEnd

; Asks every running Velmo of this user to close and waits until none runs, 20 seconds at most.
; Pushes 1 when they ended, 0 when one still runs.
Function CloseVelmo
    Push $0
    Push $1
    System::Call 'kernel32::OpenEventW(i ${VELMO_EVENT_MODIFY_STATE}, i 0, w "$velmo_close_name") p .r0'
    ${If} $0 P<> 0
        System::Call 'kernel32::SetEvent(p r0)'
        System::Call 'kernel32::CloseHandle(p r0)'
    ${EndIf}
    StrCpy $1 0
    ${Do}
        Call VelmoRuns
        Pop $0
        ${If} $0 == 0
        ${OrIf} $1 >= 200
            ${Break}
        ${EndIf}
        IntOp $1 $1 + 1
        Sleep 100
    ${Loop}
    ${If} $0 == 0
        StrCpy $0 1
    ${Else}
        StrCpy $0 0
    ${EndIf}
    Pop $1
    Exch $0
FunctionEnd

; The action ("installiert", "entfernt") on the stack; see the top of this file.
Function RequireVelmoEnded
    Exch $0
    Push $1
    StrCpy $velmo_action $0
    ${If} $velmo_close_name == ""
        Call VelmoCloseName
    ${EndIf}
    Call VelmoRuns
    Pop $1
    ${If} $1 != 0
    ${AndIf} ${Silent}
        SetErrorLevel 2
        Quit
    ${EndIf}
    ${If} $1 == 1
        MessageBox MB_YESNO|MB_ICONQUESTION "$(velmo_runs_question)" IDYES close
        SetErrorLevel 2
        Quit
    close:
        Call CloseVelmo
        Pop $1
        ${If} $1 == 0
            MessageBox MB_OK|MB_ICONSTOP "$(velmo_still_runs)"
            SetErrorLevel 2
            Quit
        ${EndIf}
        StrCpy $1 0
    ${EndIf}
    ; Velmo cannot be asked: the user closes it.
    ${DoWhile} $1 != 0
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(velmo_close_yourself)" IDRETRY again
        SetErrorLevel 2
        Quit
    again:
        Call VelmoRuns
        Pop $1
    ${Loop}
    Pop $1
    Pop $0
FunctionEnd
