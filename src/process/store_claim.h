// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;
class QWinEventNotifier;

// One Velmo per store: two copies on the same store would each write all entries at their close,
// and the last would undo the other's changes. The first start on a store claims it: it holds a
// lock, which the system lets go of when the process ends in any way, a crash included, and
// listens for later starts. A later start on the same store finds the lock taken, asks the
// running copy to call its window back (as F12 does), and ends. A start that meets a copy on its
// way out (it no longer listens, but still saves) waits for the store to be free and claims it.
//
// On Linux the lock is the store itself, whatever the environment that names it: the store's
// folder and, once it exists, the store file, each locked through its own descriptor, so that
// another spelling of the folder ($XDG_CONFIG_HOME from another shell, a link) and a hard link
// to the file lead to the same lock (on a network file system that locks only files open for
// writing, the folder's lock is a file in it). The running copy listens on local sockets outside
// the file system, whose names derive from the user and from the folder's and the file's
// identities, and answers only its own user. On Windows the lock is a named mutex of the user's
// session, which the system counts as abandoned when its owner ends, and the call back goes through
// two named events: one the running copy watches, one it sets once its window is back; the names
// derive from the store's address and the user's SID, as each user has a registry of their own.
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
    // store but does not answer, and a little longer for one that is ending.
    explicit StoreClaim(const QString& store_path, QObject* parent = nullptr);
    // Gives the store free again: the lock and the way to call the window back go.
    ~StoreClaim() override;

    // Velmo is ending and saves: later starts no longer call for its window but wait until the
    // store is free. What was kept back for the save is given to it.
    void stop_listening();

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
    // What became of asking the copy that holds the store to call its window back. not_listening
    // also when it went away without an answer: it is ending, and the store is soon free.
    enum class Asked { answered, not_listening, silent };
    // Takes the lock and listens, or asks the copy that holds it to call its window back.
    // `lock_name` is the lock as the user reads it when none can be made.
    void claim(const QString& store_path, const QString& lock_name);
    Lock try_lock();
    // Lets later starts call the window back.
    void listen();
    // Asks the copy that holds the store to call its window back, and waits for it to say so.
    Asked ask_for_recall();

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
    void caller_ended();
    // Takes callers while fewer than a handful are on the line.
    void set_taking(bool taking);
    // The names of the sockets for the identities of the store's folder and file.
    QList<QByteArray> addresses() const;

    QString store_path_;
    int folder_fd_ = -1;
    int folder_lock_fd_ = -1;      // where the folder itself cannot be locked
    int file_fd_ = -1;             // the store file, while it exists
    QList<QByteArray> identities_; // of the folder and, while it exists, the file
    QList<int> listen_fds_;
    QList<QSocketNotifier*> notifiers_;
    QObject* callers_ = nullptr; // the callers on the line, as its children
    int caller_count_ = 0;
    bool paused_ = false;      // no descriptor was left for a caller; taking again shortly
    QList<int> kept_for_save_; // descriptors held back, so that the save can open its files
#endif
};
