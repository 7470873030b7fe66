// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// The uptime and switch-on lines as the pointer brings them up in the window, and the message
// box a click on the status label shows.

#include "modal_answer.h"
#include "model/click_label.h"
#include "pointer.h"
#include "window_fixture.h"

#include <QTest>

namespace {

constexpr qint64 minute_ms = 60 * 1000;
constexpr qint64 hour_ms = 60 * minute_ms;

const QString banner = QStringLiteral("Kalmorplaner");

QDateTime on_wednesday(int hour, int minute, int second) {
    return QDateTime(QDate(2026, 12, 23), QTime(hour, minute, second));
}

QString uptime_line(int hours, int minutes) {
    return QStringLiteral("Ihr Computer läuft seit: %1 Stunde(n) und %2 Minuten.")
        .arg(hours)
        .arg(minutes);
}

QString uptime_message(int hours, int minutes) {
    return QStringLiteral("Ihr System laeuft seit: %1 Stunde(n) und %2 Minuten.")
        .arg(hours)
        .arg(minutes);
}

// A window on the screen, the pointer beside it.
struct ShownWindow : WindowFixture {
    bool show() {
        park_pointer();
        start().show();
        return QTest::qWaitForWindowExposed(window.get()) &&
               !window->frameGeometry().contains(QCursor::pos());
    }

    void over_window_surface() { hover(window.get(), free_spot(window.get())); }

    // Clicks the status label and closes the box it opens with "OK"; what the box showed.
    ModalAnswer::Seen click_status_label() {
        ModalAnswer answer(QStringLiteral("OK"));
        QTest::mouseClick(c().Erklaer, Qt::LeftButton);
        return answer.answered() ? answer.seen() : ModalAnswer::Seen{};
    }
};

} // namespace

class TestUptimeWindow : public QObject {
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void every_move_reads_anew();
    void message_box_after_a_move();
    void message_box_before_any_move();
    void switch_on_line_stays_under_a_hint();
};

void TestUptimeWindow::lines_data() {
    QTest::addColumn<qint64>("uptime");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("switch_on");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");

    QTest::newRow("5 h 47 min 15 s at 13:20:05")
        << qint64(20835000) << on_wednesday(13, 20, 5) << uptime_line(5, 47)
        << QStringLiteral("zur Info: Der PC wurde heute um 07:33 Uhr eingeschaltet") << 5 << 47;
    QTest::newRow("just switched on")
        << qint64(0) << on_wednesday(9, 6, 59) << uptime_line(0, 0)
        << QStringLiteral("zur Info: Der PC wurde heute um 09:06 Uhr eingeschaltet") << 0 << 0;
    QTest::newRow("1 h 59 min 40 s rounds to 2 h")
        << 2 * hour_ms - 20 * 1000 << on_wednesday(8, 0, 0) << uptime_line(2, 0)
        << QStringLiteral("zur Info: Der PC wurde heute um 06:00 Uhr eingeschaltet") << 2 << 0;
    QTest::newRow("switched on yesterday")
        << 2 * hour_ms << on_wednesday(1, 10, 0) << uptime_line(2, 0)
        << QStringLiteral("zur Info: Der PC wurde am 22.12.2026 um 23:10 Uhr eingeschaltet") << 2
        << 0;
    // 2^32 ms are 71582.788 minutes: 1193 h 3 min, back to 3 November at 20:17.
    QTest::newRow("past 2^32 ms")
        << (qint64(1) << 32) << on_wednesday(13, 20, 5) << uptime_line(1193, 3)
        << QStringLiteral("zur Info: Der PC wurde am 03.11.2026 um 20:17 Uhr eingeschaltet") << 1193
        << 3;
}

void TestUptimeWindow::lines() {
    QFETCH(qint64, uptime);
    QFETCH(QDateTime, now);
    QFETCH(QString, status);
    QFETCH(QString, switch_on);
    QFETCH(int, hours);
    QFETCH(int, minutes);

    ShownWindow f;
    QVERIFY(f.show());
    QVERIFY(f.c().lblInfo2->text().startsWith(banner));
    QCOMPARE(f.window->variables().uptime_h, 0);
    f.platform.uptime = uptime;
    f.platform.current_time = now;

    f.over_window_surface();
    QCOMPARE(f.c().Erklaer->text(), status);
    QCOMPARE(f.c().lblInfo2->text(), switch_on);
    QCOMPARE(f.window->variables().uptime_ms, uptime);
    QCOMPARE(f.window->variables().uptime_h, hours);
    QCOMPARE(f.window->variables().uptime_min, minutes);

    const ModalAnswer::Seen seen = f.click_status_label();
    QCOMPARE(seen.text, uptime_message(hours, minutes));
}

// No caching: the next move, here over the status label, reads the counter and the clock again.
void TestUptimeWindow::every_move_reads_anew() {
    ShownWindow f;
    QVERIFY(f.show());
    f.platform.uptime = 20835000;
    f.platform.current_time = on_wednesday(13, 20, 5);
    f.over_window_surface();
    QCOMPARE(f.c().Erklaer->text(), uptime_line(5, 47));

    f.platform.uptime = 20835000 + 30 * minute_ms;
    f.platform.current_time = on_wednesday(14, 0, 0);
    hover(f.c().Erklaer);
    QCOMPARE(f.c().Erklaer->text(), uptime_line(6, 17));
    QCOMPARE(f.c().lblInfo2->text(),
             QStringLiteral("zur Info: Der PC wurde heute um 07:43 Uhr eingeschaltet"));
    QCOMPARE(f.window->variables().uptime_min, 17);
}

void TestUptimeWindow::message_box_after_a_move() {
    ShownWindow f;
    QVERIFY(f.show());
    f.platform.uptime = 20835000;
    f.platform.current_time = on_wednesday(13, 20, 5);
    f.over_window_surface();

    const ModalAnswer::Seen seen = f.click_status_label();
    QCOMPARE(seen.object_name, QStringLiteral("information"));
    QCOMPARE(seen.text, QStringLiteral("Ihr System laeuft seit: 5 Stunde(n) und 47 Minuten."));
    QCOMPARE(seen.title, QStringLiteral("PC Start..."));
    QCOMPARE(seen.icon, QMessageBox::Information);
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(!QApplication::activeModalWidget());
    // The box shows what the last move read; it reads nothing itself.
    QCOMPARE(f.c().Erklaer->text(), uptime_line(5, 47));
}

// The click alone, without a move over the window before it, shows the figures the window
// started with, whatever the computer's uptime.
void TestUptimeWindow::message_box_before_any_move() {
    ShownWindow f;
    f.platform.uptime = 20835000;
    QVERIFY(f.show());
    QCOMPARE(f.c().Erklaer->text(), QString());

    const ModalAnswer::Seen seen = f.click_status_label();
    QCOMPARE(seen.object_name, QStringLiteral("information"));
    QCOMPARE(seen.text, uptime_message(0, 0));
    QCOMPARE(f.c().Erklaer->text(), QString());
    QVERIFY(f.c().lblInfo2->text().startsWith(banner));
}

void TestUptimeWindow::switch_on_line_stays_under_a_hint() {
    ShownWindow f;
    QVERIFY(f.show());
    f.platform.uptime = 20835000;
    f.platform.current_time = on_wednesday(13, 20, 5);
    const QString switch_on =
        QStringLiteral("zur Info: Der PC wurde heute um 07:33 Uhr eingeschaltet");

    f.over_window_surface();
    QCOMPARE(f.c().lblInfo2->text(), switch_on);
    for (QWidget* hinted :
         {static_cast<QWidget*>(f.c().Label1), static_cast<QWidget*>(f.c().Frame3),
          static_cast<QWidget*>(f.c().cmd_calc)}) {
        hover(hinted, hinted == f.c().Frame3 ? free_spot(hinted) : QPoint());
        QVERIFY(f.c().Erklaer->text() != uptime_line(5, 47));
        QCOMPARE(f.c().lblInfo2->text(), switch_on);
    }
}

QTEST_MAIN(TestUptimeWindow)
#include "test_uptime_window.moc"
