// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// One Velmo per store, in a real X server (no window manager, a 2400 × 1600 screen): a second
// start on the same store calls the first one's window back and ends; another store, or a copy
// that crashed, keeps nobody from starting.
#include "desktop_user.h"
#include "later_start.h"
#include "real_velmo.h"

#include <QSettings>
#include <QTest>
#include <csignal>

namespace {

// Where the recall puts the window: 2400 − 1.05 × 511 = 1863.45 pixels from the left, at the top.
const QRect recalled(1863, 0, 511, 374);
// The dial's centre in window pixels.
const QPoint dial_centre(18 + 73, 175 + 73);

QString pause_min_in(const QString& store) {
    return QSettings(store, QSettings::IniFormat)
        .value(QStringLiteral("Optionen/Pause_min"))
        .toString();
}

} // namespace

class TestOneVelmoPerStore : public QObject {
    Q_OBJECT

private slots:
    void second_start_calls_the_window_back_data() {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("window shown elsewhere") << false;
        QTest::newRow("window hidden by a click on the clock") << true;
    }
    void second_start_calls_the_window_back() {
        QFETCH(bool, hidden);
        RealVelmo first;
        QVERIFY(first.prepare_store("[Optionen]\nPause_min=30\n"));
        QVERIFY(first.start());
        const RealVelmo::Seen window = first.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY(window.mapped);
        QVERIFY(window.geometry != recalled);
        if (hidden) {
            QVERIFY(DesktopUser::click(window.id, dial_centre));
            QTRY_VERIFY_WITH_TIMEOUT(!RealVelmo::look_at(window.id).mapped, 5000);
        }

        LaterStart second(first);
        QVERIFY(second.process.waitForFinished(30000));
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 0);
        QCOMPARE(second.errors(), QString());
        // The first one's window is back, without waiting for F12 or a tick.
        QTRY_VERIFY_WITH_TIMEOUT(RealVelmo::look_at(window.id).mapped, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(RealVelmo::look_at(window.id).geometry, recalled, 3000);
        QCOMPARE(first.process.state(), QProcess::Running);

        RealVelmo::close(window.id);
        QVERIFY(first.wait_for_end());
        QCOMPARE(first.process.exitCode(), 0);
        QCOMPARE(pause_min_in(first.store_path()), QStringLiteral("30"));
    }

    void other_store_is_independent() {
        RealVelmo first;
        QVERIFY(first.start());
        QVERIFY(first.wait_for_window(QStringLiteral("Velmo")).mapped);
        RealVelmo other;
        QVERIFY(other.prepare_store("[Optionen]\nPause_min=25\n"));
        QProcessEnvironment same_session;
        same_session.insert(QStringLiteral("XDG_RUNTIME_DIR"), first.runtime.path());
        QVERIFY(other.start(same_session));
        QVERIFY(!other.process.waitForFinished(3000));

        other.process.terminate();
        QVERIFY(other.wait_for_end());
        QCOMPARE(other.process.exitCode(), 0);
        QCOMPARE(pause_min_in(other.store_path()), QStringLiteral("25"));
        QCOMPARE(first.process.state(), QProcess::Running);
        first.process.terminate();
        QVERIFY(first.wait_for_end());
        QCOMPARE(pause_min_in(first.store_path()), QStringLiteral("49"));
    }

    void crashed_copy_blocks_nothing() {
        RealVelmo crashed;
        QVERIFY(crashed.prepare_store("[Optionen]\nPause_min=30\n"));
        QVERIFY(crashed.start());
        QVERIFY(crashed.wait_for_window(QStringLiteral("Velmo")).mapped);
        crashed.process.kill();
        QVERIFY(crashed.wait_for_end());

        LaterStart next(crashed);
        const RealVelmo::Seen window = crashed.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY2(window.mapped, qPrintable(next.errors()));
        QCOMPARE(next.process.state(), QProcess::Running);
        RealVelmo::close(window.id);
        QVERIFY(next.process.waitForFinished(60000));
        QCOMPARE(next.process.exitCode(), 0);
        QCOMPARE(pause_min_in(crashed.store_path()), QStringLiteral("30"));
    }

    // A copy that holds the store but does not answer (stopped here) is never run over: the
    // later start says so and ends without touching the store.
    void copy_that_does_not_answer() {
        RealVelmo stopped;
        QVERIFY(stopped.prepare_store("[Optionen]\nPause_min=30\n"));
        QVERIFY(stopped.start());
        QVERIFY(stopped.wait_for_window(QStringLiteral("Velmo")).mapped);
        QCOMPARE(::kill(pid_t(stopped.process.processId()), SIGSTOP), 0);

        LaterStart second(stopped);
        const bool ended = second.process.waitForFinished(30000);
        ::kill(pid_t(stopped.process.processId()), SIGCONT);
        QVERIFY(ended);
        QCOMPARE(second.process.exitCode(), 1);
        const QString errors = second.errors();
        QVERIFY2(
            errors.startsWith(QStringLiteral("velmo: Velmo läuft schon mit den Einträgen aus „") +
                              stopped.store_path() + QStringLiteral("“, antwortet aber nicht")),
            qPrintable(errors));
        QCOMPARE(errors.count(u'\n'), 1);
        stopped.process.terminate();
        QVERIFY(stopped.wait_for_end());
    }
};

QTEST_GUILESS_MAIN(TestOneVelmoPerStore)
#include "test_one_velmo_per_store.moc"
