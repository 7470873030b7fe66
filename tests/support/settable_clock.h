// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QTemporaryDir>

// A wall clock for velmo alone that the test sets while velmo runs, so that a moment such as
// the leaving minute comes when the test has prepared for it, however long that took. Velmo
// reads it through libfaketime: an offset to the real clock, which it reads again at most once
// a second; Qt's timers keep the real monotonic clock.
class SettableClock {
public:
    // Velmo's clock shows `moment` (local time) now and runs on from there; a velmo that runs
    // already follows within a second.
    bool set(const QDateTime& moment) {
        const qint64 offset = moment.toSecsSinceEpoch() - QDateTime::currentSecsSinceEpoch();
        // Written whole or not at all: velmo may read the file at any moment.
        QSaveFile file(path());
        return file.open(QIODevice::WriteOnly) &&
               file.write(QByteArray::number(offset).prepend(offset < 0 ? "" : "+") + '\n') > 0 &&
               file.commit();
    }

    // For RealVelmo::start; set() first.
    QProcessEnvironment environment() const {
        QProcessEnvironment env;
        env.insert(QStringLiteral("LD_PRELOAD"),
                   QStringLiteral("/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"));
        env.insert(QStringLiteral("FAKETIME_TIMESTAMP_FILE"), path());
        env.insert(QStringLiteral("FAKETIME_CACHE_DURATION"), QStringLiteral("1"));
        env.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
        return env;
    }

private:
    QString path() const { return folder_.filePath(QStringLiteral("faketime")); }

    QTemporaryDir folder_;
};
