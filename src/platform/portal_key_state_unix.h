// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/key_watch_unix.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

class QDBusMessage;
class QDBusPendingCallWatcher;

// F12 as the desktop's global shortcuts report it (the GlobalShortcuts portal), whichever
// program has the focus, also a native Wayland one, which no X11 reading sees. Asks for the
// key once at start, without waiting: every call is asynchronous, so nothing holds up the
// window. A desktop that asks the user before it gives the key does so in its own way, once.
class PortalKeyState : public QObject, public KeyWatch {
    Q_OBJECT

public:
    enum class Outcome {
        pending,   // still asking
        bound,     // presses and releases are reported
        no_bus,    // no session bus
        no_portal, // no portal, or one without global shortcuts
        no_answer, // the portal does not answer a call within a few seconds
        refused,   // the desktop or the user said no
        failed,    // the portal answered with an error
        no_key,    // the shortcut exists but has no key: another program holds F12
    };
    Q_ENUM(Outcome)

    // Starts asking on `bus`. `key_changed(true)` is called on each press of the key, and
    // `key_changed(false)` on its release.
    PortalKeyState(const QDBusConnection& bus, std::function<void(bool down)> key_changed,
                   QObject* parent = nullptr);

    Outcome outcome() const { return outcome_; }
    // Why the key could not be had, in German for the one line on stderr; empty while pending
    // or bound.
    QString problem() const;

signals:
    // Once, when the outcome is no longer pending.
    void settled();

private slots:
    void registered();
    void call_answered(QDBusPendingCallWatcher* call);
    void response(const QDBusMessage& message);
    void activated(const QDBusMessage& message);
    void deactivated(const QDBusMessage& message);

private:
    using Answer = void (PortalKeyState::*)(const QVariantMap& results);

    void create_session();
    void session_created(const QVariantMap& results);
    void shortcuts_listed(const QVariantMap& results);
    void shortcuts_bound(const QVariantMap& results);
    void listed_after_failed_binding(const QVariantMap& results);
    // Bound, as far as the portal says; settles once KDE's shortcut service, where there is
    // one, has said who holds F12.
    void check_key_owner(const QString& trigger);
    // Calls `method` of the portal with `arguments`, which end in the request's options made
    // from the token; `answer` gets the results of a successful Response.
    void request(const QString& method, QVariantList arguments,
                 QVariantMap (*options)(const QString& token), Answer answer);
    void listen_for_response(const QString& request_path);
    void stop_listening();
    bool is_velmo_shortcut(const QDBusMessage& message) const;
    void settle(Outcome outcome, const QString& detail = {});

    QDBusConnection bus_;
    std::function<void(bool)> key_changed_;
    Outcome outcome_ = Outcome::pending;
    QString detail_;
    QString session_;
    int requests_ = 0;
    QString request_path_; // the request whose Response is awaited
    // How the binding was answered when it was answered with a failure code.
    Outcome binding_outcome_ = Outcome::failed;
    QString binding_detail_;
    Answer answer_ = nullptr;
};
