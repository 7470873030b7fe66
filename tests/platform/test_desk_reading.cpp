// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desk_reading.h"

#include <QTest>

namespace {

// Feeds lists of monitors to completed_desk() and compares the whole result, so order and areas
// count as well as the primary flags. The two areas lie side by side: the left one covers x from
// -1920 to -1, the right one starts at 0.
const QRect left_area(-1920, 0, 1920, 1080);
const QRect right_area(0, 0, 1280, 1024);

} // namespace

class TestDeskReading : public QObject {
    Q_OBJECT

private slots:
    // What the placement relies on: at least one monitor, exactly one primary.
    void completed_data() {
        QTest::addColumn<Desk>("reported");
        QTest::addColumn<Desk>("completed");
        QTest::newRow("as reported") << Desk{{left_area, false}, {right_area, true}}
                                     << Desk{{left_area, false}, {right_area, true}};
        // An empty list gets one primary monitor of 1024 by 768 at the origin.
        QTest::newRow("no monitor") << Desk{} << Desk{{QRect(0, 0, 1024, 768), true}};
        // The first in the list is chosen, even though the other one lies at the origin.
        QTest::newRow("none primary: the first") << Desk{{left_area, false}, {right_area, false}}
                                                 << Desk{{left_area, true}, {right_area, false}};
        // The first primary keeps its flag and the later one loses it; neither monitor is dropped.
        QTest::newRow("two primaries: the first") << Desk{{left_area, true}, {right_area, true}}
                                                  << Desk{{left_area, true}, {right_area, false}};
    }
    void completed() {
        QFETCH(Desk, reported);
        QFETCH(Desk, completed);
        QCOMPARE(completed_desk(reported), completed);
    }
};

QTEST_GUILESS_MAIN(TestDeskReading)
#include "test_desk_reading.moc"
