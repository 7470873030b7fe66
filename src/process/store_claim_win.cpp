// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows' claim: a named mutex of the user's session and two named events.
#include "process/store_claim.h"
#include "process/user_sid_win.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QWinEventNotifier>
#include <windows.h>

namespace {

// The names of the user's session for this store. HKEY_CURRENT_USER is another store for each
// user, so the user counts too; the registry and Windows' file names ignore letter case, so the
// address counts in small letters.
QString name_for(const QString& store_path) {
    const QString identity = user_sid() + u'|' + QDir::cleanPath(store_path).toLower();
    const QByteArray digest =
        QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("Local\\Velmo-") + QString::fromLatin1(digest.first(16).toHex());
}

QString recall_name(const QString& name) {
    return name + QStringLiteral("-recall");
}
QString done_name(const QString& name) {
    return name + QStringLiteral("-done");
}
QString turn_name(const QString& name) {
    return name + QStringLiteral("-turn");
}

// A handle that is closed when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE handle)
        : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (handle_)
            CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

} // namespace

struct StoreClaim::SystemClaim {
    QString name;
    HANDLE mutex = nullptr;
    HANDLE recall_event = nullptr;
    HANDLE done_event = nullptr;
    QWinEventNotifier* recall_notifier = nullptr;
};

// The running copy's events bear the names of its mutex. Later starts take turns, so that each
// waits for the answer to its own request.
StoreClaim::Asked StoreClaim::ask_for_recall() {
    const QString& name = system_->name;
    const Handle recall(
        OpenEventW(EVENT_MODIFY_STATE, FALSE, recall_name(name).toStdWString().c_str()));
    const Handle done(OpenEventW(EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE,
                                 done_name(name).toStdWString().c_str()));
    if (!recall.get() || !done.get())
        return Asked::not_listening;
    const Handle turn(CreateMutexW(nullptr, FALSE, turn_name(name).toStdWString().c_str()));
    if (turn.get()) {
        const DWORD waited = WaitForSingleObject(turn.get(), answer_wait_ms);
        if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED)
            return Asked::silent;
    }
    // An answer left over from a caller that gave up waiting is not ours.
    ResetEvent(done.get());
    SetEvent(recall.get());
    const bool answered = WaitForSingleObject(done.get(), answer_wait_ms) == WAIT_OBJECT_0;
    if (turn.get())
        ReleaseMutex(turn.get());
    return answered ? Asked::answered : Asked::silent;
}

StoreClaim::StoreClaim(const QString& store_path, std::function<void(const QString&)> tell_waiting,
                       QObject* parent)
    : QObject(parent)
    , tell_waiting_(std::move(tell_waiting))
    , system_(std::make_unique<SystemClaim>()) {
    system_->name = name_for(store_path);
    claim(store_path, system_->name);
}

StoreClaim::~StoreClaim() {
    stop_listening();
    if (system_->mutex) {
        ReleaseMutex(system_->mutex);
        CloseHandle(system_->mutex);
    }
}

// The mutex is owned by the thread that takes it; the system gives it up, as abandoned, when
// that thread or its process ends in any way, a crash included.
StoreClaim::Lock StoreClaim::try_lock() {
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, system_->name.toStdWString().c_str());
    // The user's own Velmo makes the mutex with the user's access: one that refuses it was made
    // by something else, beforehand.
    if (!mutex)
        return GetLastError() == ERROR_ACCESS_DENIED ? Lock::foreign : Lock::impossible;
    const DWORD waited = WaitForSingleObject(mutex, 0);
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
        system_->mutex = mutex;
        return Lock::taken;
    }
    CloseHandle(mutex);
    return waited == WAIT_TIMEOUT ? Lock::held : Lock::impossible;
}

// Without its events the store stays claimed; later starts find it held and say so.
void StoreClaim::listen() {
    SystemClaim& s = *system_;
    s.recall_event =
        CreateEventW(nullptr, FALSE, FALSE, recall_name(s.name).toStdWString().c_str());
    s.done_event = CreateEventW(nullptr, FALSE, FALSE, done_name(s.name).toStdWString().c_str());
    if (!s.recall_event || !s.done_event)
        return;
    s.recall_notifier = new QWinEventNotifier(s.recall_event, this);
    connect(s.recall_notifier, &QWinEventNotifier::activated, this, [this] {
        emit recall_requested();
        SetEvent(system_->done_event);
    });
}

// Without the events a later start finds nobody to ask and waits for the mutex.
void StoreClaim::stop_listening() {
    SystemClaim& s = *system_;
    delete s.recall_notifier;
    s.recall_notifier = nullptr;
    if (s.recall_event)
        CloseHandle(s.recall_event);
    if (s.done_event)
        CloseHandle(s.done_event);
    s.recall_event = nullptr;
    s.done_event = nullptr;
}
