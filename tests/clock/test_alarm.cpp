// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clock/alarm.h"
#include "f12_recall.h"
#include "shake_path.h"

#include <QTest>

// Tests the alarm's rules on plain values, with no window and no running clock: whether a time
// falls in the leaving minute, how the alarm count rises and when it shakes, which places a shake
// passes through, and where and when F12 recalls the window. Tables built in the _data slots feed
// the slots of the same name row by row. The expected recall places, the key states and the check
// of the shake path come from helper headers that the tests of the ticking window use too, so both
// levels are held to the same expectations.
class TestAlarm : public QObject {
    Q_OBJECT

private slots:
    void leaving_minute_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("geht_h");
        QTest::addColumn<QString>("geht_min");
        QTest::addColumn<bool>("matches");
        // Takes its arguments in the order of the columns above, since the << chain fills them by
        // position and a swapped hour and minute would go unnoticed by the types.
        const auto row = [](const char* name, const char* time, const char* hour,
                            const char* minute, bool matches) {
            QTest::newRow(name) << QString::fromLatin1(time) << QString::fromUtf8(hour)
                                << QString::fromUtf8(minute) << matches;
        };
        row("first second", "16:30:00", "16", "30", true);
        row("last second", "16:30:59", "16", "30", true);
        row("minute after", "16:31:00", "16", "30", false);
        row("minute before", "16:29:59", "16", "30", false);
        row("other hour", "17:30:00", "16", "30", false);
        row("one-digit hour and minute", "09:05:00", "9", "5", true);
        // A lone "5" stands for minute 05 and must not match the first digit of 50.
        row("one-digit boxes, other time", "09:50:00", "9", "5", false);
        row("stored default", "07:07:30", "7", "7", true);
        // This row and the next guard against comparing by last digit only: "7" means 07, so
        // neither hour 17 nor minute 17 may match.
        row("default is not 17:07", "17:07:00", "7", "7", false);
        row("default is not 07:17", "07:17:00", "7", "7", false);
        row("two-digit default", "07:07:00", "07", "07", true);
        row("mixed forms", "07:07:00", "07", "7", true);
        // One-digit and two-digit zeros may be mixed, and the seconds play no part in the match.
        row("midnight", "00:00:10", "0", "00", true);
        row("placeholder", "07:07:00", "[h]", "7", false);
        row("comma", "07:07:00", "7", "7,5", false);
        row("comma in hour", "07:07:00", "7,0", "07", false);
        row("empty hour", "07:07:00", "", "07", false);
        row("empty minute", "07:07:00", "07", "", false);
        // A number parser that skips blanks or takes a sign would read " 9" and "+9" as 9; both
        // must be refused here.
        row("blank before digit", "09:05:00", " 9", "05", false);
        row("sign", "09:05:00", "+9", "05", false);
        row("hour 24 is not midnight", "00:30:00", "24", "30", false);
    }
    void leaving_minute() {
        QFETCH(QString, time);
        QFETCH(QString, geht_h);
        QFETCH(QString, geht_min);
        QFETCH(bool, matches);
        QCOMPARE(is_leaving_minute(time, geht_h, geht_min), matches);
    }

    // The count is raised first and the shake is decided on the raised value, so it shakes at 2, 3
    // and 4 only. Later matches, such as 121, go on counting without a shake.
    void alarm_count_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("shakes");
        QTest::newRow("first tick shows only") << 0 << 1 << false;
        QTest::newRow("second tick shakes") << 1 << 2 << true;
        QTest::newRow("third tick shakes") << 2 << 3 << true;
        QTest::newRow("fourth tick shakes") << 3 << 4 << true;
        QTest::newRow("fifth tick shows only") << 4 << 5 << false;
        QTest::newRow("next day") << 120 << 121 << false;
        QTest::newRow("last step") << 32766 << 32767 << false;
        // 32767 is the largest qint16, so the count has to stay there; a wrap to negative values
        // would start the climb towards 2 again and bring the shaking back.
        QTest::newRow("stops at the top") << 32767 << 32767 << false;
    }
    void alarm_count() {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(bool, shakes);
        const qint16 raised = raised_alarm_count(qint16(before));
        QCOMPARE(int(raised), after);
        QCOMPARE(shakes_at(raised), shakes);
    }

    void shake_leaves_the_window_where_it_was_data() {
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::newRow("layout place") << 1200.0f << 900.0f;
        // 22361.4 has no exact float form and is no whole number of twips, so a path that rounds
        // or gathers errors would miss its starting place.
        QTest::newRow("after the recall") << 22361.4f << 0.0f;
        QTest::newRow("off screen") << -3000.0f << -150.0f;
    }
    void shake_leaves_the_window_where_it_was() {
        QFETCH(float, left);
        QFETCH(float, top);
        // The helper returns an empty text for a correct path and otherwise a description, which
        // becomes the failure message.
        const QString fault = shake_path_fault(shake_positions(left, top), left, top);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void recall_left_data() {
        QTest::addColumn<float>("screen_width");
        QTest::addColumn<float>("window_width");
        QTest::addColumn<double>("left");
        for (const RecallPlace& place : recall_places)
            QTest::newRow(place.name) << place.screen_width << place.window_width << place.left;
    }
    void recall_left() {
        QFETCH(float, screen_width);
        QFETCH(float, window_width);
        QFETCH(double, left);
        // Widening float to double is exact, and QCOMPARE is far stricter for doubles than for
        // floats, so even a last-bit difference in the place shows up.
        QCOMPARE(double(::recall_left(screen_width, window_width)), left);
    }

    void f12_recall_data() {
        QTest::addColumn<int>("key_state");
        QTest::addColumn<bool>("recall");
        for (const F12State& state : f12_states)
            QTest::newRow(state.name) << int(state.key_state) << state.recalls;
    }
    void f12_recall() {
        QFETCH(int, key_state);
        QFETCH(bool, recall);
        // The state travels through the table as an int and is narrowed by way of quint16 to keep
        // its 16 bits: 0x8001 arrives as -32767, with the top bit as the sign.
        QCOMPARE(f12_recall_requested(qint16(quint16(key_state))), recall);
    }
};

QTEST_GUILESS_MAIN(TestAlarm)
#include "test_alarm.moc"
