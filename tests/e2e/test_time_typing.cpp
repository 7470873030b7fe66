// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_user.h"
#include "real_velmo.h"
#include "velmo_places.h"

#include <QSettings>
#include <QTest>

// Typing into the four time inputs of the real program: digits, the comma and BackSpace reach
// the box, every other character is dropped. The box's text is read back from the store after
// the close.
class TestTimeTyping : public QObject {
    Q_OBJECT

    const VelmoPlaces places_;

private slots:
    void typed_characters_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("typed"); // '\b' is a press of BackSpace
        QTest::addColumn<QString>("stored");
        // The table turns each control into the point to click, its middle, so the test itself
        // needs no knowledge of the layout.
        const Controls& c = places_.controls();
        QTest::newRow("digits and comma")
            << QStringLiteral("geht_h") << places_.middle(c.leaving_hour) << QStringLiteral("7,5")
            << QStringLiteral("7,5");
        // Of the eight characters typed only 1 and 6 remain. The point is dropped, not turned into
        // a comma.
        QTest::newRow("letters, point and blank dropped")
            << QStringLiteral("geht_h") << places_.middle(c.leaving_hour)
            << QStringLiteral("a.b 1x6.") << QStringLiteral("16");
        QTest::newRow("minus and colon dropped")
            << QStringLiteral("geht_h") << places_.middle(c.leaving_hour) << QStringLiteral("-3:0")
            << QStringLiteral("30");
        // The box goes 129, 12, 1 and then 15.
        QTest::newRow("BackSpace deletes")
            << QStringLiteral("geht_h") << places_.middle(c.leaving_hour)
            << QStringLiteral("129\b\b5") << QStringLiteral("15");
        // The box was emptied before the typing, so the "7" must not come back when nothing valid
        // is entered.
        QTest::newRow("nothing but dropped characters")
            << QStringLiteral("geht_h") << places_.middle(c.leaving_hour) << QStringLiteral("Uhr.")
            << QString();
        QTest::newRow("arrival hour") << QStringLiteral("kommt_h") << places_.middle(c.arrival_hour)
                                      << QStringLiteral("8.h,25") << QStringLiteral("8,25");
        // The leading zero stays: the box is stored as the text typed, not as a number.
        QTest::newRow("arrival minute")
            << QStringLiteral("kommt_min") << places_.middle(c.arrival_minute)
            << QStringLiteral("0 5 min") << QStringLiteral("05");
        QTest::newRow("leaving minute")
            << QStringLiteral("geht_min") << places_.middle(c.leaving_minute)
            << QStringLiteral("4:5") << QStringLiteral("45");
    }
    void typed_characters() {
        QFETCH(QString, box);
        QFETCH(QPoint, place);
        QFETCH(QString, typed);
        QFETCH(QString, stored);

        // Every row starts a program of its own, so no entry of one row reaches the next.
        RealVelmo velmo;
        QVERIFY(velmo.start());
        const RealVelmo::Seen window = velmo.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY2(window.mapped, "no window titled Velmo appeared");

        QVERIFY(DesktopUser::click(window.id, place));
        // Keys go to the window with the focus, so nothing may be typed before the click has
        // brought it there.
        QVERIFY(DesktopUser::wait_for_focus(window.id));
        QVERIFY(DesktopUser::empty_field()); // the stored "7" of a first start
        QVERIFY(DesktopUser::type(typed));

        velmo.close_cleanly(window.id);
        // A failed check inside a helper leaves only that helper. Without this return the test
        // would go on to read a store that may not have been written.
        if (QTest::currentTestFailed())
            return;
        // Opened only after the close, as the entries are read from what the program has saved by
        // then.
        QSettings store(velmo.store_path(), QSettings::IniFormat);
        QCOMPARE(store.value(QStringLiteral("Optionen/") + box).toString(), stored);
    }
};

int main(int argc, char** argv) {
    return run_places_test<TestTimeTyping>(argc, argv);
}
#include "test_time_typing.moc"
