// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/window_frame.h"

#include <QTest>

// Checks how a reported frame rectangle becomes margins around one fixed window of 511 × 374 at
// (300, 200). Each row gives the frame and the margins known before; a frame that does not enclose
// the window must leave those known margins standing.
class TestFrameMargins : public QObject {
    Q_OBJECT

private slots:
    void margins_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QMargins>("known");
        QTest::addColumn<QMargins>("margins");
        const QMargins before(4, 30, 4, 4);
        QTest::newRow("no frame") << QRect(300, 200, 511, 374) << QMargins() << QMargins();
        QTest::newRow("no frame yet after a show") << QRect(300, 200, 511, 374) << before << before;
        // The window ends at (811, 574), the frame at (831, 594): left 300 − 280, top 200 − 170,
        // right and bottom 20.
        QTest::newRow("title bar and borders")
            << QRect(280, 170, 551, 424) << QMargins() << QMargins(20, 30, 20, 20);
        QTest::newRow("frame not reported yet: 1 × 1 at the window's place")
            << QRect(300, 200, 1, 1) << before << before;
        // Large enough, but it ends at x = 551, left of the window's right edge at 811.
        QTest::newRow("frame of an old place") << QRect(0, 0, 551, 424) << before << before;
        QTest::newRow("frame narrower than the window")
            << QRect(300, 200, 400, 374) << QMargins() << QMargins();
    }
    void margins() {
        QFETCH(QRect, frame);
        QFETCH(QMargins, known);
        QFETCH(QMargins, margins);
        QCOMPARE(reported_frame_margins(QRect(300, 200, 511, 374), frame, known), margins);
    }
};

QTEST_APPLESS_MAIN(TestFrameMargins)
#include "test_frame_margins.moc"
