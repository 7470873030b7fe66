// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "terminal_input.h"
#include "test_files.h"

#include <QDir>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// The dial's centre in window pixels: the picture lies at 18, 175 and is 147 pixels wide and
// high. A click there hides the window.
inline const QPoint dial_centre(18 + 73, 175 + 73);

// The real program, started in the test's X server with a config folder of its own, and its
// window as the X server sees it (through support/x11_window.py).
class RealVelmo {
public:
    QTemporaryDir config;
    QTemporaryDir state;   // $XDG_STATE_HOME, where entries that could not be saved are kept
    QTemporaryDir runtime; // $XDG_RUNTIME_DIR, private as a session's
    QProcess process;
    // Started from a shell, with a terminal; false: as from the desktop's menu.
    bool in_a_terminal = true;

    QString store_path() const { return config.filePath(QStringLiteral("Velmo/Velmo.ini")); }
    // The file that keeps the entries of this store that could not be saved (named after the
    // store); while there is none, a name no file has.
    QString unsaved_path() const {
        const QDir folder(state.filePath(QStringLiteral("Velmo")));
        const QStringList kept =
            folder.entryList({QStringLiteral("nicht-gespeichert-*.ini")}, QDir::Files);
        return folder.filePath(kept.size() == 1 ? kept.first()
                                                : QStringLiteral("nicht-gespeichert-.ini"));
    }

    // Writes the store file the next start reads.
    bool prepare_store(const QByteArray& ini_text) {
        return QDir().mkpath(config.filePath(QStringLiteral("Velmo"))) &&
               write_file(store_path(), ini_text);
    }

    // An environment in which velmo's wall clock starts at `moment` ("2026-12-23 16:29:56") and
    // runs on from there (libfaketime; Qt's timers keep the real monotonic clock).
    static QProcessEnvironment clock_starting_at(const QString& moment) {
        QProcessEnvironment env;
        env.insert(QStringLiteral("LD_PRELOAD"),
                   QStringLiteral("/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"));
        env.insert(QStringLiteral("FAKETIME"), QLatin1Char('@') + moment);
        env.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
        return env;
    }

    // Starts velmo; `extra` is added to its environment (e.g. a faked wall clock).
    // `channels`: SeparateChannels keeps what velmo writes on stderr for the test to read.
    // Without a clock of the test's own (this one or a SettableClock), velmo's wall clock
    // starts at noon: on the real clock a run at 07:07 would meet the leaving minute of the
    // stored defaults ("7", "7"), and the alarm would move and show the window in the middle of
    // the test.
    bool start(const QProcessEnvironment& extra = {},
               QProcess::ProcessChannelMode channels = QProcess::ForwardedErrorChannel) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        if (!extra.contains(QStringLiteral("FAKETIME")) &&
            !extra.contains(QStringLiteral("FAKETIME_TIMESTAMP_FILE"))) {
            const QProcessEnvironment noon =
                clock_starting_at(QStringLiteral("2026-12-23 12:00:00"));
            for (const QString& name : noon.keys())
                env.insert(name, noon.value(name));
        }
        for (const QString& name : extra.keys())
            env.insert(name, extra.value(name));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(channels);
        if (in_a_terminal)
            start_in_a_terminal(process);
        process.start(qEnvironmentVariable("VELMO_BINARY"), {});
        return process.waitForStarted(10000);
    }

    // Waits for the program to end after it was asked to. Generous: a sanitizer build under the
    // load of a parallel test run may take many seconds to save and shut down.
    bool wait_for_end() { return process.waitForFinished(60000); }

    // The window's id and its place and size in pixels, once it is mapped.
    struct Seen {
        quint32 id = 0;
        QRect geometry;
        bool mapped = false;
    };

    // Runs x11_window.py on the test's X server, or on `display` when one is given.
    static QStringList x11(const QStringList& arguments, const QString& display = {}) {
        QProcess tool;
        if (!display.isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DISPLAY"), display);
            tool.setProcessEnvironment(env);
        }
        tool.start(QStringLiteral(VELMO_TEST_SUPPORT_DIR "/x11_window.py"), arguments);
        tool.waitForFinished(60000);
        return QString::fromUtf8(tool.readAllStandardOutput())
            .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }

    Seen wait_for_window(const QString& title, const QString& display = {}, int seconds = 45) {
        const QStringList words =
            x11({QStringLiteral("wait"), title, QString::number(seconds)}, display);
        Seen seen;
        if (words.size() == 5) {
            seen.id = words[0].toUInt();
            seen.geometry = QRect(words[1].toInt(), words[2].toInt(), words[3].toInt(),
                                  words[4].trimmed().toInt());
            seen.mapped = true;
        }
        return seen;
    }

    static Seen look_at(quint32 id) {
        const QStringList words = x11({QStringLiteral("state"), QString::number(id)});
        Seen seen;
        seen.id = id;
        if (words.size() == 5) {
            seen.mapped = words[0] == QStringLiteral("mapped");
            seen.geometry = QRect(words[1].toInt(), words[2].toInt(), words[3].toInt(),
                                  words[4].trimmed().toInt());
        }
        return seen;
    }

    static void close(quint32 id) { x11({QStringLiteral("close"), QString::number(id)}); }

    // Closes the window as a user does and checks that velmo ends normally with status 0.
    void close_cleanly(quint32 window) {
        close(window);
        QVERIFY(wait_for_end());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }
};
