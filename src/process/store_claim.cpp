// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/store_claim.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <utility>

namespace {

// What the user reads when no lock can be made, when the copy holding the store is silent, and
// while it saves.
QString lock_problem(const QString& lock) {
    return QStringLiteral("Velmos Sperre „%1“ lässt sich nicht anlegen; Velmo läuft ohne, und ein "
                          "zweites Velmo auf denselben Einträgen würde sie beim Schließen "
                          "überschreiben.")
        .arg(lock);
}

QString unanswered_problem(const QString& store_path) {
    return QStringLiteral("Velmo läuft schon mit den Einträgen aus „%1“, antwortet aber nicht; "
                          "dieses zweite Velmo endet, damit keines die Einträge des anderen "
                          "überschreibt.")
        .arg(QDir::toNativeSeparators(store_path));
}

QString foreign_problem(const QString& lock) {
    return QStringLiteral("Velmos Sperre „%1“ hält ein anderes Programm, das Velmo keinen Zugriff "
                          "darauf lässt; dieses Velmo endet, damit nicht zwei Velmo dieselben "
                          "Einträge überschreiben.")
        .arg(lock);
}

QString saving_notice(const QString& store_path) {
    return QStringLiteral("Velmo speichert gerade die Einträge in „%1“ und endet dann; dieser "
                          "Start wartet, bis es damit fertig ist.")
        .arg(QDir::toNativeSeparators(store_path));
}

// How long a later start waits for a copy that holds the store to listen, or, on its way out,
// to end: a large store on a slow disk takes a while to save.
constexpr int listen_wait_ms = 10000;

} // namespace

// The copy that holds the lock may not listen yet (on Windows: it made its mutex but not yet its
// events), or no longer, as it saves on its way out; a start that finds nobody listening tries
// again for a while.
void StoreClaim::claim(const QString& store_path, const QString& lock_name) {
    QDeadlineTimer deadline(listen_wait_ms);
    for (;;) {
        const Lock lock = try_lock();
        if (lock == Lock::taken) {
            listen();
            result_ = Result::claimed;
            return;
        }
        if (lock == Lock::impossible) {
            problem_ = lock_problem(lock_name);
            return;
        }
        // Running without the lock would let another Velmo run beside this one.
        if (lock == Lock::foreign) {
            result_ = Result::unanswered;
            problem_ = foreign_problem(lock_name);
            return;
        }
        const Asked asked = ask_for_recall();
        if (asked == Asked::answered) {
            result_ = Result::handed_over;
            return;
        }
        // A save takes as long as the disk takes: the store is free once it is through.
        if (asked == Asked::saving) {
            if (tell_waiting_)
                std::exchange(tell_waiting_, nullptr)(saving_notice(store_path));
            deadline.setRemainingTime(listen_wait_ms);
        }
        if (asked == Asked::silent || deadline.hasExpired())
            break;
        QThread::msleep(20);
    }
    result_ = Result::unanswered;
    problem_ = unanswered_problem(store_path);
}
