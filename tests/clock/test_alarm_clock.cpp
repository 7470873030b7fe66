// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// The clock's tick in the window, on a fake computer: the hands, the end-of-duty alarm with its
// shake, the click on the clock and the F12 recall. The window's own ticker is stopped; each
// test ticks by hand at the times it sets.
#include "clock/alarm.h"
#include "clock/alarm_clock.h"
#include "clock/second_ticker.h"
#include "f12_recall.h"
#include "hand_tips.h"
#include "shake_path.h"
#include "widgets/click_label.h"
#include "widgets/clock_face.h"
#include "window_fixture.h"

#include <QMoveEvent>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

const QDate wednesday(2026, 12, 23);
const QDate saturday(2026, 12, 26);

// The offscreen platform gives a top-level window a frame of 2 pixels on each side, so the
// window's outer width there is 511 + 4 = 515 pixels, 6180 twips; the recall puts its left edge
// at 28800 − 1.05 × 6180 = 22311 on the fixture's screen.
constexpr float offscreen_recall_left = 22311;

// Offscreen raising is not supported and says so on each raise; the alarm raises on every
// matching tick. Every other message goes on to the test log.
QtMessageHandler test_log = nullptr;
void drop_raise_warning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text == QLatin1String("This plugin does not support raise()"))
        return;
    test_log(type, context, text);
}

// The places a window is moved to, as its move events tell them.
class MoveRecorder : public QObject {
public:
    explicit MoveRecorder(QWidget* window) { window->installEventFilter(this); }
    QList<QPoint> places;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move)
            places.append(static_cast<QMoveEvent*>(event)->pos());
        return false;
    }
};

// The window on a fake computer, shown, with its ticker stopped.
struct ClockFixture : WindowFixture {
    VelmoWindow* w = nullptr;
    std::unique_ptr<MoveRecorder> moves;

    ClockFixture() {
        w = &start();
        w->findChild<SecondTicker*>(QStringLiteral("Zeitgeber"))->stop();
        w->show();
        moves = std::make_unique<MoveRecorder>(w);
    }

    void set_leaving_time(const QString& hour, const QString& minute) {
        c().leaving_hour->setEditText(hour);
        c().leaving_minute->setEditText(minute);
    }

    // Ticks at this time of day and tells what the tick left: "hidden" or "shown", the alarm
    // count, and "shaken" when the window left its place during the tick.
    QString tick_at(const QTime& time, const QDate& date = wednesday) {
        platform.current_time = QDateTime(date, time);
        const QPoint before = w->pos();
        moves->places.clear();
        w->tick();
        const bool shaken = std::any_of(moves->places.cbegin(), moves->places.cend(),
                                        [before](const QPoint& place) { return place != before; });
        return QStringLiteral("%1 %2%3")
            .arg(w->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
            .arg(w->alarm_clock().alarm_count())
            .arg(shaken ? QStringLiteral(" shaken") : QString());
    }

    // As tick_at, with the window hidden just before the tick.
    QString tick_hidden_at(const QTime& time, const QDate& date = wednesday) {
        w->hide();
        return tick_at(time, date);
    }
};

QString seen(const char* visibility, int alarm_count, bool shaken = false) {
    return QStringLiteral("%1 %2%3")
        .arg(QLatin1String(visibility))
        .arg(alarm_count)
        .arg(shaken ? QStringLiteral(" shaken") : QString());
}

// A window that only keeps what the clock does to it: its place in twips exactly as set, every
// move, and whether it is seen.
class PlacementRecorder : public WindowPlacement {
public:
    float left_ = 0, top_ = 0;
    float width = 6132, height = 4488;
    bool visible = false;
    int shows_in_front = 0;
    QList<TwipPosition> moves;
    std::function<void()> on_move; // what a move costs, say

    float left() const override { return left_; }
    float top() const override { return top_; }
    void set_left(float twips) override { left_ = twips; }
    void set_top(float twips) override { top_ = twips; }
    void move_to(float left, float top) override {
        left_ = left;
        top_ = top;
        moves.append({left, top});
        if (on_move)
            on_move();
    }
    float outer_width() const override { return width; }
    float outer_height() const override { return height; }
    void make_visible() override { visible = true; }
    void show_in_front() override {
        visible = true;
        ++shows_in_front;
    }
    void make_invisible() override { visible = false; }
};

// The clock on its own controls and variables, moving a recorder in place of the window.
struct BareClock {
    QWidget host;
    Controls c = build_controls(&host);
    FakePlatform platform;
    PlacementRecorder window;
    AlarmClock clock{c, window, platform};

    BareClock() { platform.desk = FakePlatform::one_monitor(QSize(2400, 1600)); }
};

} // namespace

// The time a shake takes, on the platform's steady clock.
constexpr qint64 half_second_ns = 500'000'000;

// A place in twips to the last bit of its single-precision value: QCOMPARE would let two floats
// differ by a part in 100000, a good part of a pixel here.
QString exactly(float twips) {
    return QString::number(twips, 'g', 9);
}

// How a failed comparison shows a place.
char* toString(const TwipPosition& place) {
    return QTest::toString(QStringLiteral("(%1, %2)").arg(exactly(place.left), exactly(place.top)));
}

class TestAlarmClock : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test_log = qInstallMessageHandler(drop_raise_warning); }
    void cleanupTestCase() { qInstallMessageHandler(test_log); }

    // The fixed ends lie on the dial's centre (1098, 2982) where the layout puts the picture.
    void hands_after_a_tick_data() { add_hand_tip_rows(); }
    void hands_after_a_tick() {
        QFETCH(QString, time);
        QFETCH(QPointF, hour);
        QFETCH(QPointF, minute);
        QFETCH(QPointF, second);
        ClockFixture f;
        f.tick_at(QTime::fromString(time, QStringLiteral("hh:mm:ss")));
        const QPointF centre(1098, 2982);
        QCOMPARE(f.c().clock_face->hour_hand(), QLineF(centre, hour));
        QCOMPARE(f.c().clock_face->minute_hand(), QLineF(centre, minute));
        QCOMPARE(f.c().clock_face->second_hand(), QLineF(centre, second));
    }

    // The dial is read anew on each tick: moved by (10, 20) pixels and one pixel wider, its
    // centre is (1098 + 120 + 6, 2982 + 240).
    void hands_follow_the_dial() {
        ClockFixture f;
        f.tick_at(QTime(10, 10, 30));
        f.c().clock_face->setGeometry(f.c().clock_face->geometry().adjusted(10, 20, 11, 20));
        QCOMPARE(f.c().clock_face->hour_hand(),
                 QLineF(1098, 2982, 745, 2736)); // until the next tick
        f.tick_at(QTime(10, 10, 30));
        const QPointF shift(126, 240);
        QCOMPARE(f.c().clock_face->hour_hand(),
                 QLineF(QPointF(1098, 2982) + shift, QPointF(745, 2736) + shift));
        QCOMPARE(f.c().clock_face->minute_hand(),
                 QLineF(QPointF(1098, 2982) + shift, QPointF(1613, 2685) + shift));
        QCOMPARE(f.c().clock_face->second_hand(),
                 QLineF(QPointF(1098, 2982) + shift, QPointF(1098, 3577) + shift));
    }

    // Leaving at 16:30: each tick of that minute shows the hidden window, the second to fourth
    // shake it; afterwards it stays where and as it is. Left running until Saturday, the count
    // stands far above 4: the window is shown on every tick of the minute but no longer shaken.
    void the_leaving_minute_and_days_later() {
        ClockFixture f;
        f.set_leaving_time(QStringLiteral("16"), QStringLiteral("30"));
        QCOMPARE(f.tick_hidden_at(QTime(16, 29, 59)), seen("hidden", 0));
        for (int s = 0; s < 60; ++s)
            QCOMPARE(f.tick_hidden_at(QTime(16, 30, s)), seen("shown", s + 1, s >= 1 && s <= 3));
        QCOMPARE(f.tick_at(QTime(16, 31, 0)), seen("shown", 60));
        QCOMPARE(f.tick_at(QTime(16, 45, 0)), seen("shown", 60));

        QCOMPARE(f.tick_hidden_at(QTime(16, 29, 59), saturday), seen("hidden", 60));
        for (int s = 0; s < 60; ++s)
            QCOMPARE(f.tick_hidden_at(QTime(16, 30, s), saturday), seen("shown", 61 + s));
        QCOMPARE(f.tick_hidden_at(QTime(16, 31, 0), saturday), seen("hidden", 120));
    }

    // A click during the minute hides the window and counts afresh: the next tick shows it, the
    // second to fourth after the click shake it, as far as they still fall in the minute.
    void click_on_the_clock_data() {
        QTest::addColumn<QTime>("ticked_before");
        QTest::addColumn<QStringList>("ticks_after");
        QTest::newRow("after the first tick")
            << QTime(16, 30, 0)
            << QStringList{seen("shown", 1),       seen("shown", 2, true), seen("shown", 3, true),
                           seen("shown", 4, true), seen("shown", 5),       seen("shown", 6)};
        QTest::newRow("late in the minute")
            << QTime(16, 30, 58) << QStringList{seen("shown", 1), seen("shown", 1)};
    }
    void click_on_the_clock() {
        QFETCH(QTime, ticked_before);
        QFETCH(QStringList, ticks_after);
        ClockFixture f;
        f.set_leaving_time(QStringLiteral("16"), QStringLiteral("30"));
        QCOMPARE(f.tick_at(ticked_before), seen("shown", 1));
        QTest::mouseClick(f.c().clock_face, Qt::LeftButton);
        QVERIFY(!f.w->isVisible());
        QCOMPARE(f.w->alarm_clock().alarm_count(), qint16(0));

        QStringList seen_after;
        for (int i = 1; i <= ticks_after.size(); ++i)
            seen_after << f.tick_at(ticked_before.addSecs(i));
        QCOMPARE(seen_after, ticks_after);
    }

    // The boxes as the user fills them; the stored default "7" and "7" is a leaving time too.
    void leaving_time_forms_data() {
        QTest::addColumn<QString>("geht_h");
        QTest::addColumn<QString>("geht_min");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("matches");
        const auto row = [](const char* name, const char* hour, const char* minute, QTime time,
                            bool matches) {
            QTest::newRow(name) << QString::fromLatin1(hour) << QString::fromLatin1(minute) << time
                                << matches;
        };
        row("9 and 5 at 09:05", "9", "5", QTime(9, 5, 30), true);
        row("7 and 7 at 07:07", "7", "7", QTime(7, 7, 0), true);
        row("7 and 7 at 17:07", "7", "7", QTime(17, 7, 0), false);
        row("two digits", "09", "05", QTime(9, 5, 59), true);
        row("placeholder", "[h]", "[min]", QTime(7, 7, 0), false);
    }
    void leaving_time_forms() {
        QFETCH(QString, geht_h);
        QFETCH(QString, geht_min);
        QFETCH(QTime, time);
        QFETCH(bool, matches);
        ClockFixture f;
        f.set_leaving_time(geht_h, geht_min);
        QCOMPARE(f.tick_hidden_at(time), matches ? seen("shown", 1) : seen("hidden", 0));
    }

    void alarm_count_stops_at_its_largest_value() {
        BareClock b;
        b.c.leaving_hour->setEditText(QStringLiteral("16"));
        b.c.leaving_minute->setEditText(QStringLiteral("30"));
        b.platform.current_time = QDateTime(wednesday, QTime(16, 30, 10));
        for (int tick = 1; tick <= 32766; ++tick)
            b.clock.tick();
        QCOMPARE(b.clock.alarm_count(), qint16(32766));
        b.window.shows_in_front = 0;
        b.window.moves.clear(); // the second to the fourth tick shook the window
        b.clock.tick();
        QCOMPARE(b.clock.alarm_count(), qint16(32767));
        b.window.visible = false;
        b.clock.tick();
        QCOMPARE(b.clock.alarm_count(), qint16(32767));
        QVERIFY(b.window.visible);
        QCOMPARE(b.window.shows_in_front, 2);
        QVERIFY(b.window.moves.isEmpty()); // not shaken
    }

    // F12 as the key state gives it at the tick: only "down now and pressed since the last
    // query" recalls the window, hidden or not, to the top near the screen's right edge.
    void f12_at_a_tick_data() {
        QTest::addColumn<int>("key_state");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("recalled");
        for (const F12State& state : f12_states) {
            for (const bool hidden : {true, false})
                QTest::addRow("%s, %s", state.name, hidden ? "hidden" : "seen")
                    << int(state.key_state) << hidden << state.recalls;
        }
    }
    void f12_at_a_tick() {
        QFETCH(int, key_state);
        QFETCH(bool, hidden);
        QFETCH(bool, recalled);
        ClockFixture f;
        f.w->placement().move_to(1200, 2400);
        f.w->setVisible(!hidden);
        f.platform.key_states[virtual_key::f12] = {qint16(quint16(key_state))};
        f.tick_at(QTime(11, 0, 0));
        QCOMPARE(f.platform.queried_keys, QList<int>{virtual_key::f12});
        if (recalled) {
            QCOMPARE(exactly(f.w->placement().left()), exactly(offscreen_recall_left));
            QCOMPARE(exactly(f.w->placement().top()), exactly(0.f));
            QVERIFY(f.w->isVisible());
        } else {
            QCOMPARE(exactly(f.w->placement().left()), exactly(1200.f));
            QCOMPARE(exactly(f.w->placement().top()), exactly(2400.f));
            QCOMPARE(f.w->isVisible(), !hidden);
        }
    }

    // The recall by the tick puts the window where the rule says, to the last bit of the
    // single-precision place, and makes it seen without raising it.
    void recall_place_in_twips_data() {
        QTest::addColumn<int>("screen_pixels");
        QTest::addColumn<float>("window_width");
        QTest::addColumn<double>("left");
        for (const RecallPlace& place : recall_places)
            QTest::newRow(place.name)
                << int(place.screen_width) / 12 << place.window_width << place.recalled;
    }
    void recall_place_in_twips() {
        QFETCH(int, screen_pixels);
        QFETCH(float, window_width);
        QFETCH(double, left);
        BareClock b;
        b.platform.desk = FakePlatform::one_monitor(QSize(screen_pixels, 1600));
        b.window.width = window_width;
        b.window.left_ = 1200;
        b.window.top_ = 2400;
        b.platform.key_states[virtual_key::f12] = {qint16(0x8001)};
        b.clock.tick();
        QCOMPARE(double(b.window.left()), left);
        QCOMPARE(exactly(b.window.top()), exactly(0.f));
        QVERIFY(b.window.visible);
        QCOMPARE(b.window.shows_in_front, 0);
    }

    // On a desk of two monitors the recall goes to the primary, in its place on the desk: here
    // the left one, set 56 pixels lower than the other.
    void recall_onto_the_primary() {
        BareClock b;
        b.platform.desk = {{QRect(0, 56, 1280, 1024), true}, {QRect(1280, 0, 1920, 1080), false}};
        b.window.width = 6132;
        b.window.left_ = 20000;
        b.window.top_ = 2400;
        b.platform.key_states[virtual_key::f12] = {qint16(0x8001)};
        b.clock.tick();
        // 1280 pixels are 15360 twips; 15360 − 1,05 × 6132 = 8921,4.
        QCOMPARE(exactly(b.window.left()), exactly(8921.4f));
        QCOMPARE(exactly(b.window.top()), exactly(672.f));
        QVERIFY(b.window.visible);
    }

    // F12 on the second matching tick: the recall comes first, so the alarm shows the window
    // at its new place and shakes it there.
    void f12_on_a_matching_tick() {
        ClockFixture f;
        f.set_leaving_time(QStringLiteral("16"), QStringLiteral("30"));
        QCOMPARE(f.tick_at(QTime(16, 30, 0)), seen("shown", 1));
        f.w->placement().move_to(1200, 2400);
        f.w->hide();
        f.platform.key_states[virtual_key::f12] = {qint16(0x8001)};
        QCOMPARE(f.tick_at(QTime(16, 30, 1)), seen("shown", 2, true));
        QCOMPARE(exactly(f.w->placement().left()), exactly(offscreen_recall_left));
        QCOMPARE(exactly(f.w->placement().top()), exactly(0.f));
        const QPoint recalled(qRound(offscreen_recall_left / 12), 0);
        for (const QPoint& place : std::as_const(f.moves->places))
            QVERIFY2((place - recalled).manhattanLength() <= 7,
                     qPrintable(QStringLiteral("moved to %1, %2").arg(place.x()).arg(place.y())));
    }

    // 440 moves of falling amplitude from a place that is no whole number of twips, the last
    // forty by nothing, ending exactly where the shake began.
    void shake_moves() {
        BareClock b;
        b.window.left_ = 22361.4f;
        b.window.top_ = 0.5f;
        b.clock.shake();
        const QString fault = shake_path_fault(b.window.moves, 22361.4f, 0.5f);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(exactly(b.window.left()), exactly(22361.4f));
        QCOMPARE(exactly(b.window.top()), exactly(0.5f));
    }

    // The shake is paced by the platform's steady clock: each move comes at its share of the
    // half second, never before; a move that takes longer than its share delays the next ones
    // only until they have caught up, and moves slower than their share all come without a pause.
    void shake_pacing_data() {
        QTest::addColumn<qint64>("move_ns");      // what each move takes
        QTest::addColumn<int>("slow_move");       // one move that takes longer, or -1
        QTest::addColumn<qint64>("slow_move_ns"); // how long that one takes
        QTest::addColumn<qint64>("total_ns");     // the whole shake
        QTest::newRow("moves take no time") << qint64(0) << -1 << qint64(0) << half_second_ns;
        QTest::newRow("moves take half their share")
            << qint64(568'000) << -1 << qint64(0) << half_second_ns;
        QTest::newRow("one move takes 20 ms")
            << qint64(0) << 100 << qint64(20'000'000) << half_second_ns;
        QTest::newRow("moves take 2 ms each, more than their share")
            << qint64(2'000'000) << -1 << qint64(0) << qint64(440 * 2'000'000);
    }
    void shake_pacing() {
        QFETCH(qint64, move_ns);
        QFETCH(int, slow_move);
        QFETCH(qint64, slow_move_ns);
        QFETCH(qint64, total_ns);
        BareClock b;
        b.window.left_ = 22361.4f;
        QList<qint64> begun; // the steady clock as each move begins
        b.window.on_move = [&] {
            begun.append(b.platform.steady);
            b.platform.steady += begun.size() - 1 == slow_move ? slow_move_ns : move_ns;
        };
        b.clock.shake();
        QCOMPARE(begun.size(), 440);
        QCOMPARE(b.platform.steady, total_ns);
        qint64 done = 0; // when the move before ended
        for (int i = 0; i < begun.size(); ++i) {
            const qint64 due = half_second_ns * i / 440;
            QVERIFY2(
                begun[i] >= due,
                qPrintable(QStringLiteral("move %1 came %2 ns early").arg(i).arg(due - begun[i])));
            // A pause before a move ends when the move is due, not later.
            if (begun[i] > done)
                QCOMPARE(begun[i], due);
            done = begun[i] + (i == slow_move ? slow_move_ns : move_ns);
        }
        for (qint64 pause : std::as_const(b.platform.pauses))
            QVERIFY(pause > 0);
        if (move_ns * 440 > half_second_ns)
            QVERIFY(b.platform.pauses.isEmpty());
    }

    // The shake lies inside the tick: an event posted before it waits until the tick is over.
    // It takes half a second of the platform's steady clock, so that it is seen, and leaves the
    // window where it was to the fraction of a twip.
    void shake_inside_the_tick() {
        ClockFixture f;
        f.set_leaving_time(QStringLiteral("16"), QStringLiteral("30"));
        f.tick_at(QTime(16, 30, 0));
        f.w->placement().move_to(22361.4f, 1234.5f);
        const QPoint start = f.w->pos();
        bool handled = false;
        QTimer::singleShot(0, f.w, [&handled] { handled = true; });
        const qint64 paced_from = f.platform.steady;
        QCOMPARE(f.tick_at(QTime(16, 30, 1)), seen("shown", 2, true));
        QCOMPARE(f.platform.steady - paced_from, half_second_ns);
        QVERIFY(!handled);
        QCOMPARE(exactly(f.w->placement().left()), exactly(22361.4f));
        QCOMPARE(exactly(f.w->placement().top()), exactly(1234.5f));
        QCOMPARE(f.w->pos(), start);
        QCOMPARE(f.moves->places.last(), start);
        QTRY_VERIFY(handled);
        QCOMPARE(exactly(f.w->placement().left()),
                 exactly(22361.4f)); // the window system's late reports change nothing
        QCOMPARE(f.w->pos(), start);
    }
};

QTEST_MAIN(TestAlarmClock)
#include "test_alarm_clock.moc"
