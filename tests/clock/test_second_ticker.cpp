// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clock/second_ticker.h"
#include "fake_platform.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The date is the same for every test, so only the time of day matters.
QDateTime at(int h, int m, int s, int ms) {
    return {QDate(2026, 12, 23), QTime(h, m, s, ms)};
}

} // namespace

class TestSecondTicker : public QObject {
    Q_OBJECT

private slots:
    void ms_to_next_second_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("ms");
        // Exactly on a second the wait is a whole second, not 0, so the timer does not run out
        // again at once.
        QTest::newRow("on the second") << QTime(8, 0, 0, 0) << 1000;
        QTest::newRow("just after") << QTime(8, 0, 0, 1) << 999;
        QTest::newRow("half") << QTime(16, 30, 0, 500) << 500;
        QTest::newRow("just before") << QTime(16, 30, 59, 999) << 1;
        QTest::newRow("before midnight") << QTime(23, 59, 59, 995) << 5;
    }
    void ms_to_next_second() {
        QFETCH(QTime, time);
        QFETCH(int, ms);
        // The slot has the same name and hides the free function, hence the leading colons.
        QCOMPARE(::ms_to_next_second(time), ms);
    }

    // Started at any moment, the ticker waits for the next change of the second by its
    // platform's clock, and the margin.
    void first_wait_data() {
        QTest::addColumn<QDateTime>("started");
        QTest::addColumn<int>("wait_ms");
        QTest::newRow("100 ms before the second") << at(16, 29, 59, 900) << 105;
        QTest::newRow("on the second") << at(16, 30, 0, 0) << 1005;
        QTest::newRow("just before the second") << at(16, 29, 59, 999) << 6;
    }
    void first_wait() {
        QFETCH(QDateTime, started);
        QFETCH(int, wait_ms);
        FakePlatform platform;
        platform.current_time = started;
        SecondTicker ticker(platform);
        ticker.start();
        QCOMPARE(ticker.wait_ms(), wait_ms);
    }

    // Each tick is of the second the clock has just begun, one after the other, and the ticker
    // then waits for the next one by the clock as the tick found it.
    void ticks_one_second_after_another() {
        FakePlatform platform;
        platform.current_time = at(16, 29, 59, 900);
        SecondTicker ticker(platform);
        QList<QTime> ticks;
        connect(&ticker, &SecondTicker::tick, this, [&] { ticks.append(platform.now().time()); });
        ticker.start();
        const QList<QDateTime> arrivals{at(16, 30, 0, 3), at(16, 30, 1, 1), at(16, 30, 2, 40)};
        const QList<int> next_waits{1002, 1004, 965};
        for (int i = 0; i < arrivals.size(); ++i) {
            platform.current_time = arrivals[i];
            QTRY_COMPARE(ticks.size(), i + 1);
            QCOMPARE(ticks.last(), arrivals[i].time());
            QCOMPARE(ticker.wait_ms(), next_waits[i]);
        }
        ticker.stop();
    }

    // However often the timer runs out within one second, that second gives one tick only.
    void one_tick_for_each_second() {
        FakePlatform platform;
        // With the clock held 2 ms before the next second, the timer can run out repeatedly during
        // the wait, yet the second in which it was started gives no tick.
        platform.current_time = at(16, 29, 59, 998);
        SecondTicker ticker(platform);
        QSignalSpy ticks(&ticker, &SecondTicker::tick);
        ticker.start();
        QTest::qWait(60);
        QCOMPARE(ticks.size(), 0);
        // 10 ms are left in this second, so the 60 ms wait after the tick has room for several
        // more timeouts.
        platform.current_time = at(16, 30, 0, 990);
        QTRY_COMPARE_WITH_TIMEOUT(ticks.size(), 1, 500);
        QTest::qWait(60);
        QCOMPARE(ticks.size(), 1);
        // A wall clock set back gives the new second its tick as well.
        platform.current_time = at(16, 0, 0, 990);
        QTRY_COMPARE_WITH_TIMEOUT(ticks.size(), 2, 500);
    }

    void stop_ends_the_ticks() {
        FakePlatform platform;
        platform.current_time = at(16, 29, 59, 998);
        SecondTicker ticker(platform);
        QSignalSpy ticks(&ticker, &SecondTicker::tick);
        ticker.start();
        QVERIFY(ticker.is_running());
        ticker.stop();
        QVERIFY(!ticker.is_running());
        platform.current_time = at(16, 30, 0, 0);
        QTest::qWait(60);
        QCOMPARE(ticks.size(), 0);
    }

    void stop_from_within_a_tick() {
        FakePlatform platform;
        platform.current_time = at(16, 29, 59, 998);
        SecondTicker ticker(platform);
        QSignalSpy ticks(&ticker, &SecondTicker::tick);
        connect(&ticker, &SecondTicker::tick, &ticker, &SecondTicker::stop);
        ticker.start();
        // Once ticked, a timer armed again would run out within 15 ms.
        platform.current_time = at(16, 30, 0, 990);
        QTRY_COMPARE_WITH_TIMEOUT(ticks.size(), 1, 500);
        platform.current_time = at(16, 30, 1, 0);
        QTest::qWait(100);
        QCOMPARE(ticks.size(), 1);
        QVERIFY(!ticker.is_running());
    }
};

// The ticker's timer needs an event loop, which the application object without a GUI already
// provides.
QTEST_GUILESS_MAIN(TestSecondTicker)
#include "test_second_ticker.moc"
