// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// The uptime and switch-on lines as the pointer brings them up in the window, and the message
// box a click on the status label shows.

#include "modal_answer.h"
#include "pointer.h"
#include "uptime_examples.h"
#include "widgets/click_label.h"
#include "window_fixture.h"

#include <QTest>

namespace {

using uptime_examples::minute_ms;
using uptime_examples::uptime_line;

const QString banner = QStringLiteral("Kalmorplaner");

QDateTime on_wednesday(int hour, int minute, int second) {
    return QDateTime(QDate(2026, 12, 23), QTime(hour, minute, second));
}

// A window on the screen, the pointer beside it.
struct ShownWindow : WindowFixture {
    bool show() { return show_beside_pointer(&start()); }

    void over_window_surface() { hover(window.get(), free_spot(window.get())); }

    // Clicks the status label and closes the box it opens with "OK"; what the box showed.
    ModalAnswer::Seen click_status_label() {
        ModalAnswer answer(QStringLiteral("OK"));
        QTest::mouseClick(c().status_line, Qt::LeftButton);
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
    uptime_examples::add_rows();
}

void TestUptimeWindow::lines() {
    QFETCH(qint64, uptime_ms);
    QFETCH(QDateTime, now);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(QString, switch_on_line);

    ShownWindow f;
    QVERIFY(f.show());
    QVERIFY(f.c().banner_line->text().startsWith(banner));
    QCOMPARE(f.window->uptime().uptime_h, 0);
    f.platform.uptime = uptime_ms;
    f.platform.current_time = now;

    f.over_window_surface();
    QCOMPARE(f.c().status_line->text(), uptime_line(hours, minutes));
    QCOMPARE(f.c().banner_line->text(), switch_on_line);
    QCOMPARE(f.window->uptime().uptime_ms, uptime_ms);
    QCOMPARE(f.window->uptime().uptime_h, hours);
    QCOMPARE(f.window->uptime().uptime_min, minutes);

    const ModalAnswer::Seen seen = f.click_status_label();
    QCOMPARE(seen.text, uptime_examples::uptime_message(hours, minutes));
}

// No caching: the next move, here over the status label, reads the counter and the clock again.
void TestUptimeWindow::every_move_reads_anew() {
    ShownWindow f;
    QVERIFY(f.show());
    f.platform.uptime = 20835000;
    f.platform.current_time = on_wednesday(13, 20, 5);
    f.over_window_surface();
    QCOMPARE(f.c().status_line->text(), uptime_line(5, 47));

    f.platform.uptime = 20835000 + 30 * minute_ms;
    f.platform.current_time = on_wednesday(14, 0, 0);
    hover(f.c().status_line);
    QCOMPARE(f.c().status_line->text(), uptime_line(6, 17));
    QCOMPARE(f.c().banner_line->text(),
             QStringLiteral("zur Info: Der PC wurde heute um 07:43 Uhr eingeschaltet"));
    QCOMPARE(f.window->uptime().uptime_min, 17);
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
    QCOMPARE(f.c().status_line->text(), uptime_line(5, 47));
}

// The click alone, without a move over the window before it, shows the figures the window
// started with, whatever the computer's uptime.
void TestUptimeWindow::message_box_before_any_move() {
    ShownWindow f;
    f.platform.uptime = 20835000;
    QVERIFY(f.show());
    QCOMPARE(f.c().status_line->text(), QString());

    const ModalAnswer::Seen seen = f.click_status_label();
    QCOMPARE(seen.object_name, QStringLiteral("information"));
    QCOMPARE(seen.text, uptime_examples::uptime_message(0, 0));
    QCOMPARE(f.c().status_line->text(), QString());
    QVERIFY(f.c().banner_line->text().startsWith(banner));
}

void TestUptimeWindow::switch_on_line_stays_under_a_hint() {
    ShownWindow f;
    QVERIFY(f.show());
    f.platform.uptime = 20835000;
    f.platform.current_time = on_wednesday(13, 20, 5);
    const QString switch_on =
        QStringLiteral("zur Info: Der PC wurde heute um 07:33 Uhr eingeschaltet");

    f.over_window_surface();
    QCOMPARE(f.c().banner_line->text(), switch_on);
    for (QWidget* hinted :
         {static_cast<QWidget*>(f.c().arrival_aid), static_cast<QWidget*>(f.c().week_frame),
          static_cast<QWidget*>(f.c().calc_button)}) {
        hover(hinted, hinted == f.c().week_frame ? free_spot(hinted) : QPoint());
        QVERIFY(f.c().status_line->text() != uptime_line(5, 47));
        QCOMPARE(f.c().banner_line->text(), switch_on);
    }
}

QTEST_MAIN(TestUptimeWindow)
#include "test_uptime_window.moc"
