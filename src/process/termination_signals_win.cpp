// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows' requests to end: the named event that Velmo's installer and uninstaller set.
#include "process/termination_signals.h"
#include "process/user_sid_win.h"
#include "user_lines/velmo_lines.h"

#include <QWinEventNotifier>
#include <windows.h>

QString close_request_name(const QString& sid) {
    return QStringLiteral("Local\\Velmo-close-") + sid;
}

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent) {
    const QString sid = user_sid();
    if (sid.isEmpty()) {
        qCWarning(velmo_lines, "Velmo kennt die SID des Benutzers nicht; das Installationsprogramm "
                               "kann Velmo nicht bitten, sich zu beenden.");
        return;
    }
    // Reset by nobody: one request reaches every Velmo of the user, and each ends. The event
    // goes with the last of them, so a later start finds it unset.
    close_event_ =
        CreateEventW(nullptr, TRUE, FALSE, close_request_name(sid).toStdWString().c_str());
    if (!close_event_) {
        qCWarning(velmo_lines,
                  "Velmo kann das Ereignis für die Bitte des Installationsprogramms, sich zu "
                  "beenden, nicht anlegen (Fehler %lu).",
                  GetLastError());
        return;
    }
    notifier_ = new QWinEventNotifier(close_event_, this);
    connect(notifier_, &QWinEventNotifier::activated, this,
            &TerminationSignals::take_pending_requests);
}

TerminationSignals::~TerminationSignals() {
    delete notifier_;
    if (close_event_)
        CloseHandle(close_event_);
}

// The event stays set until Velmo has ended: one request is enough.
void TerminationSignals::take_pending_requests() {
    notifier_->setEnabled(false);
    emit terminationRequested();
}

// Ending already: the installer's request changes nothing now; the event stays held to the end of
// the program, so the installer waits for it.
void TerminationSignals::ignore_further_requests() {
    if (notifier_)
        notifier_->setEnabled(false);
}
