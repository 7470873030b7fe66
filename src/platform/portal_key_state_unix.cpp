// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/portal_key_state_unix.h"

#include "platform/f12_texts_unix.h"
#include "platform/kde_shortcut_owner_unix.h"
#include "platform/portal_requests_unix.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>

namespace {

const QString response_signal = QStringLiteral("Response");
// The path on which a call's Response is awaited, kept with the call.
constexpr char request_path_property[] = "velmo_request_path";

// How long a call to the portal may take to be answered. The portal answers at once, with the
// path on which the outcome comes later (after the user's say in a dialog of the desktop's, say),
// so a desktop silent for this long does not answer at all, and waiting out the bus' own
// 25 seconds, call after call, only keeps the user from hearing of it.
constexpr int reply_wait_ms = 5000;

bool means_no_answer(const QDBusError& error) {
    return error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout ||
           error.type() == QDBusError::TimedOut;
}

// Errors that mean there is no portal to ask, or that it does not know global shortcuts.
bool means_no_portal(const QString& error_name) {
    static const QStringList names = {
        QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
    };
    return names.contains(error_name);
}

QVariantMap results_of(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    if (arguments.size() < 2 || arguments.at(1).metaType() != QMetaType::fromType<QDBusArgument>())
        return {};
    return qdbus_cast<QVariantMap>(arguments.at(1).value<QDBusArgument>());
}

} // namespace

PortalKeyState::PortalKeyState(const QDBusConnection& bus,
                               std::function<void(bool down)> key_changed, QObject* parent)
    : QObject(parent)
    , bus_(bus)
    , key_changed_(std::move(key_changed)) {
    if (!bus_.isConnected()) {
        settle(Outcome::no_bus);
        return;
    }
    register_portal_types();
    bus_.connect(portal::service, portal::path, portal::shortcuts_interface,
                 QStringLiteral("Activated"), this, SLOT(activated(QDBusMessage)));
    bus_.connect(portal::service, portal::path, portal::shortcuts_interface,
                 QStringLiteral("Deactivated"), this, SLOT(deactivated(QDBusMessage)));

    // Newer portals learn a program's name from the program itself when no sandbox tells it;
    // the desktop then lists the shortcut under Velmo's name. Older ones do not know the call.
    const QString app_id = QGuiApplication::desktopFileName();
    if (app_id.isEmpty()) {
        create_session();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        portal::service, portal::path, portal::registry_service, QStringLiteral("Register"));
    call << app_id << QVariantMap();
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, reply_wait_ms), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &PortalKeyState::registered);
}

QString PortalKeyState::problem() const {
    return portal_problem(outcome_, detail_);
}

void PortalKeyState::registered() {
    auto* call = static_cast<QDBusPendingCallWatcher*>(sender());
    call->deleteLater();
    if (call->isError() && means_no_answer(call->error())) {
        settle(Outcome::no_answer);
        return;
    }
    // Whatever else the answer: without the name the portal still serves Velmo, only unnamed.
    create_session();
}

void PortalKeyState::create_session() {
    request(QStringLiteral("CreateSession"), {}, &create_session_options,
            &PortalKeyState::session_created);
}

void PortalKeyState::session_created(const QVariantMap& results) {
    session_ = session_handle_of(results);
    if (session_.isEmpty()) {
        settle(Outcome::failed, QStringLiteral("keine Sitzung"));
        return;
    }
    // Desktops that took the shortcut with the session (Plasma 5.27), or that remember it from
    // an earlier start, list it already; only otherwise is it asked for, which may open a
    // dialog of the desktop's.
    request(QStringLiteral("ListShortcuts"), {QVariant::fromValue(QDBusObjectPath(session_))},
            &request_options, &PortalKeyState::shortcuts_listed);
}

void PortalKeyState::shortcuts_listed(const QVariantMap& results) {
    const ShortcutBinding binding = velmo_binding(shortcuts_of(results));
    if (binding.state == ShortcutBinding::bound) {
        check_key_owner(binding.trigger);
    } else if (binding.state == ShortcutBinding::no_key) {
        settle(Outcome::no_key);
    } else {
        request(QStringLiteral("BindShortcuts"),
                {QVariant::fromValue(QDBusObjectPath(session_)),
                 QVariant::fromValue(velmo_shortcuts()), QString()},
                &request_options, &PortalKeyState::shortcuts_bound);
    }
}

void PortalKeyState::shortcuts_bound(const QVariantMap& results) {
    const ShortcutBinding binding = velmo_binding(shortcuts_of(results));
    if (binding.state == ShortcutBinding::bound)
        check_key_owner(binding.trigger);
    else
        settle(Outcome::no_key);
}

void PortalKeyState::listed_after_failed_binding(const QVariantMap& results) {
    const ShortcutBinding binding = velmo_binding(shortcuts_of(results));
    if (binding.state == ShortcutBinding::bound)
        check_key_owner(binding.trigger);
    else
        settle(binding_outcome_, binding_detail_);
}

void PortalKeyState::check_key_owner(const QString& trigger) {
    auto* watcher =
        new QDBusPendingCallWatcher(bus_.asyncCall(f12_owners_request(), reply_wait_ms), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, trigger] {
        watcher->deleteLater();
        // Desktops without KDE's shortcut service are taken at their word.
        const QString owner = other_f12_owner(watcher->reply());
        if (owner.isEmpty())
            settle(Outcome::bound, trigger);
        else
            settle(Outcome::no_key, owner);
    });
}

void PortalKeyState::request(const QString& method, QVariantList arguments,
                             QVariantMap (*options)(const QString& token), Answer answer) {
    const QString token = QStringLiteral("velmo%1").arg(++requests_);
    answer_ = answer;
    // Listening starts before the call, so that a quick Response is not missed.
    listen_for_response(portal_request_path(bus_.baseService(), token));
    arguments.append(options(token));
    QDBusMessage call = QDBusMessage::createMethodCall(portal::service, portal::path,
                                                       portal::shortcuts_interface, method);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, reply_wait_ms), this);
    watcher->setProperty(request_path_property, request_path_);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &PortalKeyState::call_answered);
}

void PortalKeyState::listen_for_response(const QString& request_path) {
    stop_listening();
    request_path_ = request_path;
    bus_.connect(portal::service, request_path_, portal::request_interface, response_signal, this,
                 SLOT(response(QDBusMessage)));
}

void PortalKeyState::stop_listening() {
    if (!request_path_.isEmpty())
        bus_.disconnect(portal::service, request_path_, portal::request_interface, response_signal,
                        this, SLOT(response(QDBusMessage)));
    request_path_.clear();
}

void PortalKeyState::call_answered(QDBusPendingCallWatcher* call) {
    call->deleteLater();
    const QDBusPendingReply<QDBusObjectPath> reply = *call;
    if (reply.isError()) {
        if (outcome_ != Outcome::pending)
            return;
        // The error's name, not its text: the bus and the portal explain in English.
        const QDBusError error = reply.error();
        if (means_no_answer(error))
            settle(Outcome::no_answer);
        else
            settle(means_no_portal(error.name()) ? Outcome::no_portal : Outcome::failed,
                   error.name());
        return;
    }
    // Old portals answer on a path of their own choosing.
    const QString path = reply.value().path();
    const bool current = call->property(request_path_property).toString() == request_path_;
    if (current && path != request_path_)
        listen_for_response(path);
}

void PortalKeyState::response(const QDBusMessage& message) {
    if (message.path() != request_path_ || outcome_ != Outcome::pending || !answer_)
        return;
    const QVariantList arguments = message.arguments();
    const uint code = arguments.isEmpty() ? 2 : arguments.first().toUInt();
    if (code != portal::success) {
        const Outcome outcome = code == portal::cancelled ? Outcome::refused : Outcome::failed;
        const QString detail = QStringLiteral("Antwort %1").arg(code);
        // GNOME's portal answers a binding it made with a failure code; what it lists counts.
        if (answer_ == &PortalKeyState::shortcuts_bound) {
            binding_outcome_ = outcome;
            binding_detail_ = detail;
            request(QStringLiteral("ListShortcuts"),
                    {QVariant::fromValue(QDBusObjectPath(session_))}, &request_options,
                    &PortalKeyState::listed_after_failed_binding);
            return;
        }
        settle(outcome, detail);
        return;
    }
    const Answer answer = std::exchange(answer_, nullptr);
    (this->*answer)(results_of(message));
}

bool PortalKeyState::is_velmo_shortcut(const QDBusMessage& message) const {
    const QVariantList arguments = message.arguments();
    if (arguments.size() < 2 || session_.isEmpty())
        return false;
    return arguments.at(0).value<QDBusObjectPath>().path() == session_ &&
           arguments.at(1).toString() == portal::f12_id;
}

void PortalKeyState::activated(const QDBusMessage& message) {
    if (!is_velmo_shortcut(message))
        return;
    // A key that arrives works, whatever the answers still awaited will say.
    settle(Outcome::bound);
    key_changed_(true);
}

void PortalKeyState::deactivated(const QDBusMessage& message) {
    if (is_velmo_shortcut(message))
        key_changed_(false);
}

void PortalKeyState::settle(Outcome outcome, const QString& detail) {
    if (outcome_ != Outcome::pending)
        return;
    outcome_ = outcome;
    detail_ = detail;
    stop_listening();
    // Queued, so that who made this object hears of an outcome reached in the constructor.
    QMetaObject::invokeMethod(this, &PortalKeyState::settled, Qt::QueuedConnection);
}
