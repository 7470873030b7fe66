// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <memory>

// Turns the requests to end the program (SIGTERM from the system, SIGHUP when the session ends,
// SIGINT from Ctrl+C in the terminal that started it) into the Qt signal termination_requested() on
// the event thread, so that the window can close as if the user had closed it and keep the entries.
// The signal handler itself only writes one byte into a socket pair; everything else happens in the
// event loop.
//
// On Windows, which ends programs through window messages that the window handles itself, the
// request comes from Velmo's installer and uninstaller, which cannot replace or delete the files
// of a running program: while the object lives, Velmo holds the named event
// Local\Velmo-close-<the user's SID>, by which they find it, and their setting it asks for the
// end. The SID keeps another user's installer, in the same session, from closing this Velmo.
//
// One object at a time; destroying it gives the signals back their earlier handling, unless the
// program is ending already.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // The program is ending and saves: further requests to end change nothing, and none ends
    // the process on its way out, after this object is gone too.
    void ignore_further_requests();

signals:
    void termination_requested();

private:
    void take_pending_requests();

    struct SystemSignals; // each system's way of being asked to end
    std::unique_ptr<SystemSignals> system_;
};
