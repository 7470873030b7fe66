// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clock/alarm_clock.h"
#include "widgets/clock_face.h"
#include "widgets/controls.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

namespace {

// The fake computer with a real steady clock and real pauses, as the shake meets them on a real
// one.
class PacedPlatform : public FakePlatform {
public:
    qint64 steady_ns() const override {
        return QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
    }
    void pause_ns(qint64 nanoseconds) override {
        QThread::usleep(static_cast<unsigned long>(nanoseconds / 1000));
    }
};

} // namespace

// What one tick of the clock and one click on "calc" cost, measured on the window as it runs:
// shown, on a fake computer; and how long a shake of the window takes, paced by a real clock. Rows
// with "+repaint" handle the repaint they cause within the measurement. A click costs more when the
// entries changed since the last one (new texts to lay out), so it is measured both ways; the
// change itself is measured alone, to be taken off.
class BenchHandlers : public QObject {
    Q_OBJECT

    enum Handler { tick, calc_click, shake, nothing };

private slots:
    void handler_data() {
        QTest::addColumn<int>("handler");
        QTest::addColumn<bool>("change_break");
        QTest::addColumn<bool>("repaint");
        QTest::newRow("tick") << int(tick) << false << false;
        QTest::newRow("tick+repaint") << int(tick) << false << true;
        QTest::newRow("calc") << int(calc_click) << false << false;
        QTest::newRow("change") << int(nothing) << true << false;
        QTest::newRow("change+calc") << int(calc_click) << true << false;
        QTest::newRow("change+calc+repaint") << int(calc_click) << true << true;
        QTest::newRow("shake") << int(shake) << false << false;
    }

    void handler() {
        QFETCH(int, handler);
        QFETCH(bool, change_break);
        QFETCH(bool, repaint);

        WindowFixture f;
        VelmoWindow& window = f.start();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        f.c().leaving_hour->setEditText(QStringLiteral("16"));
        f.c().leaving_minute->setEditText(QStringLiteral("30"));

        // Each tick comes a second later, within an hour far from the leaving minute, so the
        // second hand moves every time and the alarm never rings. A changed break is one minute
        // longer or shorter than the last, so the balance and the totals change with it.
        const QDateTime morning = f.platform.current_time;
        const QLineF second_hand_as_laid_out = f.c().clock_face->second_hand();
        // The shake moves the window itself; the controls it would tick are spare ones.
        QWidget spare;
        Controls spare_controls = build_controls(&spare);
        PacedPlatform paced;
        AlarmClock paced_clock(spare_controls, window.placement(), paced);
        const QPoint home = window.pos();
        int n = 0;
        QBENCHMARK {
            ++n;
            if (change_break)
                f.c().break_minutes->setText(n % 2 ? QStringLiteral("31") : QStringLiteral("30"));
            if (handler == tick) {
                f.platform.current_time = morning.addSecs(n % 3600);
                window.tick();
            } else if (handler == calc_click) {
                f.c().calc_button->click();
            } else if (handler == shake) {
                paced_clock.shake();
            }
            if (repaint)
                QCoreApplication::processEvents();
        }

        // The work was really done: the second hand has left its place in the layout, today's
        // row holds the last click's balance, or the shaken window is back at home.
        if (handler == shake)
            QCOMPARE(window.pos(), home);
        else if (handler == tick)
            QVERIFY(f.c().clock_face->second_hand() != second_hand_as_laid_out);
        else if (handler == calc_click)
            QCOMPARE(f.c().week_hours[2]->text(), f.c().day_balance->text());
    }
};

QTEST_MAIN(BenchHandlers)
#include "bench_handlers.moc"
