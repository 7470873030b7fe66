#include "window/line_shape.h"
#include "window_fixture.h"

#include <QApplication>
#include <QTest>

// What one tick of the clock and one click on "calc" cost, measured on the window as it runs:
// shown, on a fake computer, with the repaint they cause handled within the measurement when
// the row asks for it.
class BenchHandlers : public QObject {
    Q_OBJECT

    enum Handler { tick, calc_click };

private slots:
    void handler_data() {
        QTest::addColumn<int>("handler");
        QTest::addColumn<bool>("repaint");
        QTest::newRow("tick") << int(tick) << false;
        QTest::newRow("tick+repaint") << int(tick) << true;
        QTest::newRow("calc") << int(calc_click) << false;
        QTest::newRow("calc+repaint") << int(calc_click) << true;
    }

    void handler() {
        QFETCH(int, handler);
        QFETCH(bool, repaint);

        WindowFixture f;
        VelmoWindow& window = f.start();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        f.c().geht_h->setEditText(QStringLiteral("16"));
        f.c().geht_min->setEditText(QStringLiteral("30"));

        // Each tick comes a second later, within an hour far from the leaving minute, so the
        // second hand moves every time and the alarm never rings. Each click finds a break one
        // minute longer or shorter than the last, so its balance changes as a real one does.
        const QDateTime morning = f.platform.current_time;
        const QLineF second_hand_as_laid_out = f.c().SecZ->twips();
        int n = 0;
        QBENCHMARK {
            ++n;
            if (handler == tick) {
                f.platform.current_time = morning.addSecs(n % 3600);
                window.tick();
            } else {
                f.c().pause_min->setText(n % 2 ? QStringLiteral("31") : QStringLiteral("30"));
                f.c().cmd_calc->click();
            }
            if (repaint)
                QCoreApplication::processEvents();
        }

        // The work was really done: the second hand has left its place in the layout, or
        // today's row holds the last click's balance.
        if (handler == tick)
            QVERIFY(f.c().SecZ->twips() != second_hand_as_laid_out);
        else
            QCOMPARE(f.c().txt_woche[2]->text(), f.c().diff_h->text());
    }
};

QTEST_MAIN(BenchHandlers)
#include "bench_handlers.moc"
