// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;
class QWinEventNotifier;

// One Velmo per store: two copies on the same store would each write all entries at their close,
// and the last would undo the other's changes. The first start on a store claims it: it holds a
// lock, which the system lets go of when the process ends in any way, a crash included, and
// listens on a local socket. A later start on the same store finds the lock taken, asks the
// running copy over the socket to call its window back (as F12 does), and ends.
//
// On Linux, lock and socket lie in a folder of the user's own (private_runtime_folder()). On
// Windows the lock is a named mutex of the user's session, which the system counts as abandoned
// when its owner ends, and the call back goes through two named events: one the running copy
// watches, one it sets once its window is back. Either way the names derive from the store's
// address (on Windows with the user's, as each user has a registry of their own), so copies on
// different stores never meet.
class StoreClaim : public QObject {
    Q_OBJECT

public:
    enum class Result {
        claimed,     // this copy works on the store; recallRequested() tells of later starts
        handed_over, // another copy works on it and has called its window back
        unanswered,  // another copy holds the store but does not answer
        unguarded,   // no lock can be made (no private place for it): this copy runs without one
    };

    // Claims the store at `store_path`, or hands over to the copy that holds it. Takes under
    // a millisecond when the store is free; waits at most a few seconds for a copy that holds the
    // store but does not answer.
    explicit StoreClaim(const QString& store_path, QObject* parent = nullptr);
    // Gives the store free again: the lock and the way to call the window back go.
    ~StoreClaim() override;

    Result result() const { return result_; }
    // For `unanswered` and `unguarded`: one German sentence for the user.
    QString problem() const { return problem_; }

signals:
    // A later start on the same store asked for the window.
    void recallRequested();

private:
    // taken: this process holds the lock now; held: another does, or the lock file was just
    // replaced, so trying again may help; impossible: the lock cannot be made at all.
    enum class Lock { taken, held, impossible };
    // What became of asking the copy that holds the store to call its window back.
    enum class Asked { answered, not_listening, silent };
    // Takes the lock and listens, or asks the copy that holds it, listening at `address`, to call
    // its window back. `lock_name` is the lock as the user reads it when none can be made.
    void claim(const QString& store_path, const QString& lock_name, const QString& address);
    Lock try_lock();
    // Lets later starts call the window back.
    void listen();
    // Asks the copy listening at `address` to call its window back, and waits for it to say so.
    static Asked ask_for_recall(const QString& address);

    // How long a later start waits for the running copy's answer (on Windows, also for its turn).
    static constexpr int answer_wait_ms = 5000;

    Result result_ = Result::unguarded;
    QString problem_;

#ifdef Q_OS_WIN
    void answer_caller();

    QString name_;
    void* mutex_ = nullptr;
    void* recall_event_ = nullptr;
    void* done_event_ = nullptr;
    QWinEventNotifier* recall_notifier_ = nullptr;
#else
    void take_connections();
    void answer(int client);

    QString lock_path_;
    QString socket_path_;
    int lock_fd_ = -1;
    int listen_fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
#endif
};
