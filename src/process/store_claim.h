// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class StoreClaim : public QObject {
    Q_OBJECT

public:
    enum class Result {
        claimed,     // this copy works on the store; recall_requested() tells of later starts
        handed_over, // another copy works on it and has called its window back
        unanswered,  // another copy, or something else, holds the store and does not answer
        unguarded,   // no lock can be made (no private place for it): this copy runs without one
    };

    // Claims the store at `store_path`, or hands over to the copy that holds it. Takes under
    // a millisecond when the store is free; waits at most a few seconds for a copy that holds the
    // store but does not answer or is ending, and as long as one takes to save at its end; then
    // `tell_waiting` gets one German sentence for the user, once.
    explicit StoreClaim(const QString& store_path,
                        std::function<void(const QString&)> tell_waiting = {},
                        QObject* parent = nullptr);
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
    void recall_requested();

private:
    struct SystemClaim; // each system's locks and ways to call the window back

    // taken: this process holds the lock now; held: another does, or the lock file was just
    // replaced, so trying again may help; impossible: the lock cannot be made at all; foreign:
    // its name is held by something that is no Velmo of this user's, which refuses it access.
    enum class Lock { taken, held, impossible, foreign };
    // What became of asking the copy that holds the store to call its window back. not_listening
    // also when it went away without an answer: it is ending, and the store is soon free.
    // saving: it is saving at its end, and the store is free once it is through.
    enum class Asked { answered, not_listening, saving, silent };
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
    std::function<void(const QString&)> tell_waiting_;
    std::unique_ptr<SystemClaim> system_;
};
