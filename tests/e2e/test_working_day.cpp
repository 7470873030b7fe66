// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_user.h"
#include "real_velmo.h"
#include "velmo_places.h"

#include <QSettings>
#include <QTest>

namespace {

// Velmo started on Wednesday, 23 December 2026, at 07:58:10 by its own clock.
QProcessEnvironment wednesday_morning() {
    // The arrival time checked at the end, 07 and 58, comes from this start time.
    return RealVelmo::clock_starting_at(QStringLiteral("2026-12-23 07:58:10"));
}

// Reads the five entries txt_woche(0) to txt_woche(4) as texts. A missing key gives an empty text,
// so a day that was not stored makes the comparison fail.
QStringList stored_week(const QString& store_path) {
    QSettings store(store_path, QSettings::IniFormat);
    QStringList week;
    for (int i = 0; i < 5; ++i)
        week << store.value(QStringLiteral("Optionen/txt_woche(%1)").arg(i)).toString();
    return week;
}

} // namespace

// A working day driven from outside, as a user would: the mouse and the keyboard in, the X
// server's view of the windows and the store file after the close out.
class TestWorkingDay : public QObject {
    Q_OBJECT

    const VelmoPlaces places_;

private slots:
    void from_first_start_to_close_data() {
        QTest::addColumn<QStringList>("answers"); // one key per "löschen" click
        QTest::addColumn<QStringList>("week");
        // From 07:58 to 16:30 are 512 minutes. Less the 49 of Pause_min that leaves 463, or
        // 7.716666666666667 hours, and less the 7 stored under Kalmor 0.716666666666667.
        const QString balance = QStringLiteral("0,716666666666667");
        // The balance stands third, for Wednesday. The other days keep the "1" they have without
        // any entry.
        QTest::newRow("Nein keeps the week")
            << QStringList{QStringLiteral("Escape")}
            << QStringList{QStringLiteral("1"), QStringLiteral("1"), balance, QStringLiteral("1"),
                           QStringLiteral("1")};
        // The second question is answered differently from the first, which shows that a Nein does
        // not block a later Ja. All five days become "0", the balance included.
        QTest::newRow("Nein, then Ja clears it")
            << QStringList{QStringLiteral("Escape"), QStringLiteral("Return")}
            << QStringList(5, QStringLiteral("0"));
    }
    void from_first_start_to_close() {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, week);
        const Controls& c = places_.controls();

        RealVelmo velmo;
        QVERIFY(velmo.start(wednesday_morning()));
        const RealVelmo::Seen window = velmo.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY2(window.mapped, "no window titled Velmo appeared");

        // Arrival from the start time, leaving typed in over the stored "7".
        QVERIFY(DesktopUser::click(window.id, places_.middle(c.arrival_aid)));
        QVERIFY(DesktopUser::click(window.id, places_.middle(c.leaving_hour)));
        QVERIFY(DesktopUser::wait_for_focus(window.id));
        // The field already holds a "7". Typed without emptying it, the 16 would be added to that
        // text.
        QVERIFY(DesktopUser::empty_field());
        QVERIFY(DesktopUser::type(QStringLiteral("16")));
        // No second wait for the focus: this click stays within the window that already has it.
        QVERIFY(DesktopUser::click(window.id, places_.middle(c.leaving_minute)));
        QVERIFY(DesktopUser::empty_field());
        QVERIFY(DesktopUser::type(QStringLiteral("30")));
        QVERIFY(DesktopUser::click(window.id, places_.middle(c.calc_button)));
        QVERIFY(DesktopUser::click(window.id, places_.middle(c.add_up_button)));

        for (const QString& answer : answers) {
            QVERIFY(DesktopUser::click(window.id, places_.middle(c.clear_label)));
            // The confirmation is a window of its own, found by its title, and needs the focus
            // before it can receive the key.
            const RealVelmo::Seen question = velmo.wait_for_window(QStringLiteral("Kalmor"));
            QVERIFY2(question.mapped, "no confirmation titled Kalmor appeared");
            QVERIFY(DesktopUser::wait_for_focus(question.id));
            QVERIFY(DesktopUser::keys({answer}));
            // The question has to be gone before the next round. Otherwise the search by title
            // could find the old one again and send it the next key.
            QTRY_VERIFY(!RealVelmo::look_at(question.id).mapped);
        }
        // Answering the question must close only the question and leave the main window on the
        // screen.
        QVERIFY(RealVelmo::look_at(window.id).mapped);

        velmo.close_cleanly(window.id);
        // close_cleanly can fail without leaving this slot, so the store is read only after a
        // close that went well.
        if (QTest::currentTestFailed())
            return;

        QSettings store(velmo.store_path(), QSettings::IniFormat);
        store.beginGroup(QStringLiteral("Optionen"));
        // Pause_min and Kalmor were not touched by the test. They are the values of a first start,
        // and the balance above rests on them.
        QCOMPARE(store.value(QStringLiteral("Pause_min")).toString(), QStringLiteral("49"));
        QCOMPARE(store.value(QStringLiteral("Kalmor")).toString(), QStringLiteral("7"));
        QCOMPARE(store.value(QStringLiteral("kommt_h")).toString(), QStringLiteral("07"));
        QCOMPARE(store.value(QStringLiteral("kommt_min")).toString(), QStringLiteral("58"));
        QCOMPARE(store.value(QStringLiteral("geht_h")).toString(), QStringLiteral("16"));
        QCOMPARE(store.value(QStringLiteral("geht_min")).toString(), QStringLiteral("30"));
        store.endGroup();
        QCOMPARE(stored_week(velmo.store_path()), week);
    }

    // The user puts the window out of the way with a click on the clock; a hidden window has
    // no title bar to close it by, so the session's end (SIGTERM) saves the entries.
    void hidden_by_the_clock_then_shut_down() {
        const Controls& c = places_.controls();
        RealVelmo velmo;
        QVERIFY(velmo.start(wednesday_morning()));
        const RealVelmo::Seen window = velmo.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY2(window.mapped, "no window titled Velmo appeared");

        // Only this one entry is changed and nothing is calculated, so at the end the store must
        // show the new text beside an untouched week.
        QVERIFY(DesktopUser::click(window.id, places_.middle(c.target_hours)));
        QVERIFY(DesktopUser::wait_for_focus(window.id));
        QVERIFY(DesktopUser::empty_field());
        QVERIFY(DesktopUser::type(QStringLiteral("7,5")));
        QVERIFY(DesktopUser::click(window.id, places_.middle(c.clock_face)));
        // The window has to be hidden before the signal is sent, or the test would end a visible
        // program instead.
        QTRY_VERIFY(!RealVelmo::look_at(window.id).mapped);

        // On Unix QProcess::terminate sends SIGTERM, which a program can handle, unlike the
        // SIGKILL of kill().
        velmo.process.terminate();
        QVERIFY(velmo.wait_for_end());
        // The exit code counts only once the process has ended. Zero is expected, as from an
        // ordinary close.
        QCOMPARE(velmo.process.exitCode(), 0);
        QSettings store(velmo.store_path(), QSettings::IniFormat);
        QCOMPARE(store.value(QStringLiteral("Optionen/Kalmor")).toString(), QStringLiteral("7,5"));
        QCOMPARE(stored_week(velmo.store_path()), QStringList(5, QStringLiteral("1")));
    }
};

int main(int argc, char** argv) {
    return run_places_test<TestWorkingDay>(argc, argv);
}
#include "test_working_day.moc"
