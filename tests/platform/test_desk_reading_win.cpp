// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows' own list of monitors against Qt's screens, on Windows' platform of Qt (under Wine one
// monitor; a desk of several is tested through the placement's table).
#include "platform/desk_reading.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>

class TestDeskReadingWin : public QObject {
    Q_OBJECT

private slots:
    void monitors_are_qt_screens() {
        const Desk desk = read_desk();
        QCOMPARE(desk.size(), QGuiApplication::screens().size());
        for (const Monitor& monitor : desk) {
            const QScreen* screen = QGuiApplication::screenAt(monitor.area.center());
            QVERIFY(screen);
            QCOMPARE(monitor.area, screen->geometry());
            QCOMPARE(monitor.primary, screen == QGuiApplication::primaryScreen());
        }
    }

    // Windows puts the primary's top left at 0,0.
    void primary_at_the_origin() {
        const Desk desk = read_desk();
        const auto primaries =
            std::count_if(desk.begin(), desk.end(), [](const Monitor& m) { return m.primary; });
        QCOMPARE(primaries, 1);
        for (const Monitor& monitor : desk) {
            if (monitor.primary)
                QCOMPARE(monitor.area.topLeft(), QPoint(0, 0));
        }
    }
};

QTEST_MAIN(TestDeskReadingWin)
#include "test_desk_reading_win.moc"
