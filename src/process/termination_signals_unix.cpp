// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/termination_signals.h"
#include "user_lines/velmo_lines.h"

#include <QSocketNotifier>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array handled_signals{SIGTERM, SIGHUP, SIGINT};
std::array<struct sigaction, handled_signals.size()> earlier_actions{};

// The end of the socket pair the signal handler writes to; -1 while no object listens.
std::atomic<int> request_socket{-1};
static_assert(std::atomic<int>::is_always_lock_free,
              "the signal handler may only use lock-free atomics");

// Runs inside the signal: only async-signal-safe calls. When the socket is full, a request is
// already waiting, so a failed write loses nothing.
void note_request(int) {
    const int saved_errno = errno;
    const int socket = request_socket.load();
    if (socket >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(socket, &byte, 1);
    }
    errno = saved_errno;
}

bool make_nonblocking(int socket) {
    const int flags = ::fcntl(socket, F_GETFL);
    return flags >= 0 && ::fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0 &&
           ::fcntl(socket, F_SETFD, FD_CLOEXEC) == 0;
}

} // namespace

struct TerminationSignals::SystemSignals {
    int sockets[2] = {-1, -1};
    bool ending = false;
    QSocketNotifier* notifier = nullptr;
};

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
    , system_(std::make_unique<SystemSignals>()) {
    Q_ASSERT(request_socket.load() < 0);
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, system_->sockets) != 0) {
        qCWarning(velmo_lines, "Velmo kann SIGTERM, SIGHUP und SIGINT nicht abfangen; ein solches "
                               "Signal beendet es, ohne die Einträge zu speichern.");
        return;
    }
    if (!make_nonblocking(system_->sockets[0]) || !make_nonblocking(system_->sockets[1]))
        qCWarning(velmo_lines, "Velmo wartet womöglich, wenn viele Signale SIGTERM, SIGHUP oder "
                               "SIGINT auf einmal kommen.");
    system_->notifier = new QSocketNotifier(system_->sockets[1], QSocketNotifier::Read, this);
    connect(system_->notifier, &QSocketNotifier::activated, this,
            &TerminationSignals::take_pending_requests);
    request_socket.store(system_->sockets[0]);

    struct sigaction action {};
    action.sa_handler = note_request;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < handled_signals.size(); ++i)
        ::sigaction(handled_signals[i], &action, &earlier_actions[i]);
}

TerminationSignals::~TerminationSignals() {
    if (system_->sockets[0] < 0)
        return;
    if (!system_->ending) {
        for (std::size_t i = 0; i < handled_signals.size(); ++i)
            ::sigaction(handled_signals[i], &earlier_actions[i], nullptr);
    }
    request_socket.store(-1);
    delete system_->notifier;
    ::close(system_->sockets[0]);
    ::close(system_->sockets[1]);
}

// A signal's default would end the process at once, with a status that says it was killed,
// although the entries are saved.
void TerminationSignals::ignore_further_requests() {
    system_->ending = true;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (const int signal_number : handled_signals)
        ::sigaction(signal_number, &ignore, nullptr);
}

// Several signals before the event loop gets here make one request.
void TerminationSignals::take_pending_requests() {
    char bytes[64];
    while (::read(system_->sockets[1], bytes, sizeof bytes) > 0) {
    }
    emit termination_requested();
}
