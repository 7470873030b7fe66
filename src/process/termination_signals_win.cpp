// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows' requests to end: the named event that Velmo's installer and uninstaller set.
#include "process/close_request_win.h"
#include "process/termination_signals.h"
#include "process/user_sid_win.h"
#include "user_lines/velmo_lines.h"

#include <QWinEventNotifier>
#include <windows.h>

QString close_request_name(const QString& sid) {
    return QStringLiteral("Local\\Velmo-close-") + sid;
}

struct TerminationSignals::SystemSignals {
    HANDLE close_event = nullptr;
    QWinEventNotifier* notifier = nullptr;
};

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
    , system_(std::make_unique<SystemSignals>()) {
    const QString sid = user_sid();
    if (sid.isEmpty()) {
        qCWarning(velmo_lines, "Velmo kennt die SID des Benutzers nicht; das Installationsprogramm "
                               "kann Velmo nicht bitten, sich zu beenden.");
        return;
    }
    // Reset by nobody: one request reaches every Velmo of the user, and each ends. The event
    // goes with the last of them, so a later start finds it unset.
    system_->close_event =
        CreateEventW(nullptr, TRUE, FALSE, close_request_name(sid).toStdWString().c_str());
    if (!system_->close_event) {
        qCWarning(velmo_lines,
                  "Velmo kann das Ereignis für die Bitte des Installationsprogramms, sich zu "
                  "beenden, nicht anlegen (Fehler %lu).",
                  GetLastError());
        return;
    }
    // Set already before this start: that request was not meant for it (an installer's, for the
    // copies that were running, or something else that holds the event set), and this Velmo
    // would end at once without a word.
    if (WaitForSingleObject(system_->close_event, 0) == WAIT_OBJECT_0) {
        qCWarning(velmo_lines,
                  "Das Ereignis „%s“ war schon gesetzt, ehe Velmo lief; das "
                  "Installationsprogramm kann dieses Velmo nicht bitten, sich zu "
                  "beenden.",
                  qUtf8Printable(close_request_name(sid)));
        CloseHandle(system_->close_event);
        system_->close_event = nullptr;
        return;
    }
    system_->notifier = new QWinEventNotifier(system_->close_event, this);
    connect(system_->notifier, &QWinEventNotifier::activated, this,
            &TerminationSignals::take_pending_requests);
}

TerminationSignals::~TerminationSignals() {
    delete system_->notifier;
    if (system_->close_event)
        CloseHandle(system_->close_event);
}

// The event stays set until Velmo has ended: one request is enough.
void TerminationSignals::take_pending_requests() {
    system_->notifier->setEnabled(false);
    emit termination_requested();
}

// Ending already: the installer's request changes nothing now; the event stays held to the end of
// the program, so the installer waits for it.
void TerminationSignals::ignore_further_requests() {
    if (system_->notifier)
        system_->notifier->setEnabled(false);
}
