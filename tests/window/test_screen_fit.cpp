// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clock/desk_places.h"

#include <QTest>

class TestScreenFit : public QObject {
    Q_OBJECT

private slots:
    void fit_data() {
        QTest::addColumn<QPointF>("place");
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<QPointF>("fitted");
        const QSizeF window(6132, 4488); // on a screen of 28800 × 19200 twips
        QTest::newRow("well inside") << QPointF(1200, 1200) << window << QPointF(1200, 1200);
        QTest::newRow("bottom on the edge") << QPointF(0, 14712) << window << QPointF(0, 14712);
        QTest::newRow("bottom a twip lower") << QPointF(0, 14713) << window << QPointF(0, 14712);
        QTest::newRow("right on the edge") << QPointF(22668, 0) << window << QPointF(22668, 0);
        QTest::newRow("right a twip further") << QPointF(22669, 0) << window << QPointF(22668, 0);
        QTest::newRow("both beyond") << QPointF(27000, 18000) << window << QPointF(22668, 14712);
        QTest::newRow("above the top stays")
            << QPointF(-600, -900) << window << QPointF(-600, -900);
        // Larger than the screen (an 800 × 600 screen at scale 2, a projector): the title bar
        // stays on the screen.
        QTest::newRow("taller and wider than the screen, at the top left")
            << QPointF(0, 0) << QSizeF(30000, 20000) << QPointF(0, 0);
        QTest::newRow("taller and wider than the screen, inside")
            << QPointF(600, 900) << QSizeF(30000, 20000) << QPointF(0, 0);
        QTest::newRow("taller than the screen, beyond the top already")
            << QPointF(600, -300) << QSizeF(6132, 20000) << QPointF(600, -300);
        QTest::newRow("wider than the screen, far right")
            << QPointF(27000, 1200) << QSizeF(30000, 4488) << QPointF(0, 1200);
        // Wholly off the screen, the window comes onto it: nothing else would bring it back.
        QTest::newRow("off the screen to the left")
            << QPointF(-7000, 1200) << window << QPointF(0, 1200);
        QTest::newRow("off the screen above") << QPointF(1200, -5000) << window << QPointF(1200, 0);
    }
    void fit() {
        QFETCH(QPointF, place);
        QFETCH(QSizeF, window);
        QFETCH(QPointF, fitted);
        // One monitor of 2400 × 1600 pixels.
        const Desk screen{{QRect(0, 0, 2400, 1600), true}};
        QCOMPARE(fitted_on_desk(screen, QRectF(place, window)), fitted);
    }
};

QTEST_GUILESS_MAIN(TestScreenFit)
#include "test_screen_fit.moc"
