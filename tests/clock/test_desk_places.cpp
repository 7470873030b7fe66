// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clock/desk_places.h"

#include <QTest>

namespace {

// Velmo's window with its frame, in twips: 511 × 374 pixels.
constexpr QSizeF window_size(6132, 4488);

constexpr double twips(int pixels) {
    return pixels * 12.0;
}

QPointF at_pixels(int x, int y) {
    return QPointF(twips(x), twips(y));
}

Monitor monitor(int x, int y, int width, int height, bool primary = false) {
    return {QRect(x, y, width, height), primary};
}

QRectF monitor_twips(const Monitor& m) {
    return QRectF(twips(m.area.x()), twips(m.area.y()), twips(m.area.width()),
                  twips(m.area.height()));
}

// Empty when the window lies wholly on one monitor, or, larger than the monitor it starts on,
// has its top left on that monitor's top left; else where it lies.
QString off_one_monitor(const Desk& desk, QPointF place, QSizeF size) {
    const QRectF window(place, size);
    for (const Monitor& m : desk) {
        const QRectF area = monitor_twips(m);
        if (area.contains(window))
            return {};
        const bool larger = size.width() > area.width() || size.height() > area.height();
        if (larger && area.topLeft() == place)
            return {};
    }
    return QStringLiteral("%1, %2 (%3 × %4 twips) lies across monitors or off them")
        .arg(place.x())
        .arg(place.y())
        .arg(size.width())
        .arg(size.height());
}

// What the rows start from: one monitor of 1920 × 1080 with a second to the right of it.
const Monitor wide_left = monitor(0, 0, 1920, 1080);

} // namespace

class TestDeskPlaces : public QObject {
    Q_OBJECT

private slots:
    // Per desk: where the window system put the window at start-up, where the fit leaves it, and
    // where the recall puts it. Recall places are 1,05 × 6132 = 6438,6 twips short of the
    // primary's right edge.
    void places_data() {
        QTest::addColumn<Desk>("desk");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QPointF>("placed");
        QTest::addColumn<QPointF>("started");
        QTest::addColumn<QPointF>("recalled");

        QTest::newRow("one monitor")
            << Desk{monitor(0, 0, 1920, 1080, true)} << window_size << at_pixels(704, 353)
            << at_pixels(704, 353) << QPointF(16601.4f, 0);
        QTest::newRow("one monitor, the window past its right and bottom edges")
            << Desk{monitor(0, 0, 1920, 1080, true)} << window_size << at_pixels(1500, 900)
            << at_pixels(1409, 706) << QPointF(16601.4f, 0);
        // The window put where it straddles the edge gets onto the primary, which holds more of
        // it; the recall goes to the primary's top right, not the middle of the desk.
        QTest::newRow("primary on the right")
            << Desk{wide_left, monitor(1920, 0, 1280, 1024, true)} << window_size
            << at_pixels(1700, 300) << at_pixels(1920, 300) << QPointF(31961.4f, 0);
        QTest::newRow("primary on the right, the window wholly on the left monitor")
            << Desk{wide_left, monitor(1920, 0, 1280, 1024, true)} << window_size
            << at_pixels(1400, 700) << at_pixels(1400, 700) << QPointF(31961.4f, 0);
        // A window manager puts the new window on the other monitor, wholly: it stays there.
        // The recall's top is the primary's, where its title bar can be grabbed.
        QTest::newRow("primary left and lower")
            << Desk{monitor(0, 56, 1280, 1024, true), monitor(1280, 0, 1920, 1080)} << window_size
            << at_pixels(2304, 332) << at_pixels(2304, 332) << QPointF(8921.4f, twips(56));
        QTest::newRow("primary left and lower, the window across the primary's bottom edge")
            << Desk{monitor(0, 56, 1280, 1024, true), monitor(1280, 0, 1920, 1080)} << window_size
            << at_pixels(200, 900) << at_pixels(200, 706) << QPointF(8921.4f, twips(56));
        // Where Qt puts a window without a window manager: above the primary is no monitor.
        QTest::newRow("primary left and lower, the window at the desk's top left")
            << Desk{monitor(0, 56, 1280, 1024, true), monitor(1280, 0, 1920, 1080)} << window_size
            << at_pixels(0, 0) << at_pixels(0, 56) << QPointF(8921.4f, twips(56));
        // 768 .. 1279 across the edge at 1024, a pixel more on the left monitor than on the
        // primary: wholly onto the left one.
        QTest::newRow("a narrow left monitor")
            << Desk{monitor(0, 0, 1024, 768), monitor(1024, 0, 1280, 1024, true)} << window_size
            << at_pixels(768, 100) << at_pixels(513, 100) << QPointF(21209.4f, 0);
        QTest::newRow("a narrow left monitor, the window in the primary's middle")
            << Desk{monitor(0, 0, 1024, 768), monitor(1024, 0, 1280, 1024, true)} << window_size
            << at_pixels(1408, 325) << at_pixels(1408, 325) << QPointF(21209.4f, 0);
        // Across the primary's bottom right corner, most of it on the right monitor.
        QTest::newRow("three monitors")
            << Desk{monitor(0, 0, 1280, 1024), monitor(1280, 0, 1920, 1080, true),
                    monitor(3200, 0, 1280, 1024)}
            << window_size << at_pixels(3000, 900) << at_pixels(3200, 650) << QPointF(31961.4f, 0);
        // The primary on the right was taken away while the window stood at its top right:
        // off every monitor, it comes wholly onto the one left, at its right edge.
        QTest::newRow("a monitor taken away")
            << Desk{monitor(0, 0, 1920, 1080, true)} << window_size << QPointF(31961.4f, 0)
            << at_pixels(1409, 0) << QPointF(16601.4f, 0);
        QTest::newRow("a monitor taken away, the window left of the one left")
            << Desk{monitor(1920, 0, 1280, 1024, true)} << window_size << at_pixels(300, 200)
            << at_pixels(1920, 200) << QPointF(31961.4f, 0);
        // A window of 1022 × 748 pixels (twice the size, at a scale of 2) on a projector of
        // 800 × 600 beside a large monitor: kept at the projector's top left, not at a negative
        // place, and so is the recall.
        QTest::newRow("a window larger than its monitor")
            << Desk{monitor(0, 0, 800, 600, true), monitor(800, 0, 1920, 1080)}
            << QSizeF(12264, 8976) << at_pixels(100, 50) << at_pixels(0, 0) << at_pixels(0, 0);
        QTest::newRow("a window larger than its monitor, mostly on the large one")
            << Desk{monitor(0, 0, 800, 600, true), monitor(800, 0, 1920, 1080)}
            << QSizeF(12264, 8976) << at_pixels(700, 300) << at_pixels(800, 300) << at_pixels(0, 0);
        // As on Windows: the primary's top left is 0,0, a monitor left of it has negative
        // coordinates.
        QTest::newRow("negative coordinates")
            << Desk{monitor(-1920, 0, 1920, 1080), monitor(0, 0, 1280, 1024, true)} << window_size
            << at_pixels(-300, 200) << at_pixels(-511, 200) << QPointF(8921.4f, 0);
        QTest::newRow("negative coordinates, wholly on the left monitor")
            << Desk{monitor(-1920, 0, 1920, 1080), monitor(0, 0, 1280, 1024, true)} << window_size
            << at_pixels(-1500, 100) << at_pixels(-1500, 100) << QPointF(8921.4f, 0);
        QTest::newRow("negative coordinates, above the primary")
            << Desk{monitor(0, -1080, 1920, 1080), monitor(0, 0, 1280, 1024, true)} << window_size
            << at_pixels(100, -200) << at_pixels(100, -374) << QPointF(8921.4f, 0);
    }
    void places() {
        QFETCH(Desk, desk);
        QFETCH(QSizeF, size);
        QFETCH(QPointF, placed);
        QFETCH(QPointF, started);
        QFETCH(QPointF, recalled);
        const QPointF fitted = fitted_on_desk(desk, QRectF(placed, size));
        QCOMPARE(fitted, started);
        const QString start_fault = off_one_monitor(desk, fitted, size);
        QVERIFY2(start_fault.isEmpty(), qPrintable(start_fault));
        const QPointF recall = recall_place(desk, float(size.width()));
        QCOMPARE(recall, recalled);
        const QString recall_fault = off_one_monitor(desk, recall, size);
        QVERIFY2(recall_fault.isEmpty(), qPrintable(recall_fault));
    }

    // A window partly beyond the desk's top or left edge is left there; its bottom and right
    // edges are still pulled back, and one across two monitors still comes onto one of them.
    void beyond_the_desk_data() {
        QTest::addColumn<QPointF>("placed");
        QTest::addColumn<QPointF>("fitted");
        QTest::newRow("above the top") << at_pixels(100, -50) << at_pixels(100, -50);
        QTest::newRow("left of the left edge") << at_pixels(-50, 100) << at_pixels(-50, 100);
        QTest::newRow("left of the left edge and below the bottom")
            << at_pixels(-50, 900) << at_pixels(-50, 706);
        QTest::newRow("above the top, across both monitors")
            << at_pixels(1700, -50) << at_pixels(1920, -50);
        QTest::newRow("off every monitor, above and left")
            << at_pixels(-1000, -1000) << at_pixels(0, 0);
    }
    void beyond_the_desk() {
        QFETCH(QPointF, placed);
        QFETCH(QPointF, fitted);
        const Desk desk{monitor(0, 0, 1920, 1080, true), monitor(1920, 0, 1280, 1024)};
        QCOMPARE(fitted_on_desk(desk, QRectF(placed, window_size)), fitted);
    }

    void monitor_holding_most_data() {
        QTest::addColumn<QPointF>("placed");
        QTest::addColumn<int>("monitor");
        QTest::newRow("more on the right") << at_pixels(1800, 0) << 1;
        QTest::newRow("more on the left") << at_pixels(1500, 0) << 0;
        // 1664 .. 2176 pixels: 256 on either side of the edge.
        QTest::newRow("as much on both: the primary") << at_pixels(1920 - 256, 0) << 1;
        QTest::newRow("on none: the primary") << at_pixels(5000, 5000) << 1;
    }
    void monitor_holding_most() {
        QFETCH(QPointF, placed);
        QFETCH(int, monitor);
        const Desk desk{wide_left, ::monitor(1920, 0, 1280, 1024, true)};
        QCOMPARE(&monitor_holding(desk, QRectF(placed, QSizeF(twips(512), twips(374)))),
                 &desk[monitor]);
    }
};

QTEST_GUILESS_MAIN(TestDeskPlaces)
#include "test_desk_places.moc"
