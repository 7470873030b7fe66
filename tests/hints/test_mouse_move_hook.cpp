// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hints/mouse_move_hook.h"

#include <QTest>
#include <QWidget>

namespace {

// A window whose surface has a handler, with three children side by side: one with a handler
// of its own, one without (guarded by stop_mouse_move_propagation) and one left as Qt makes it,
// but tracking the mouse, to show that moves over an unguarded child do reach the window.
struct Surface {
    QWidget window;
    QWidget* own = new QWidget(&window);
    QWidget* guarded = new QWidget(&window);
    QWidget* unguarded = new QWidget(&window);
    int window_moves = 0;
    int own_moves = 0;

    Surface() {
        window.resize(240, 100);
        own->setGeometry(0, 0, 60, 50);
        guarded->setGeometry(60, 0, 60, 50);
        unguarded->setGeometry(120, 0, 60, 50);
        guarded->setMouseTracking(true);
        unguarded->setMouseTracking(true);
        on_mouse_move(&window, [this] { ++window_moves; });
        on_mouse_move(own, [this] { ++own_moves; });
        stop_mouse_move_propagation(guarded);
    }
};

} // namespace

class TestMouseMoveHook : public QObject {
    Q_OBJECT

private slots:
    void move_data();
    void move();
};

void TestMouseMoveHook::move_data() {
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("window_runs");
    QTest::addColumn<bool>("own_runs");

    QTest::newRow("window surface") << QPoint(200, 80) << true << false;
    QTest::newRow("child with a handler") << QPoint(30, 25) << false << true;
    QTest::newRow("child without a handler") << QPoint(90, 25) << false << false;
    QTest::newRow("unguarded child passes moves on") << QPoint(150, 25) << true << false;
}

void TestMouseMoveHook::move() {
    QFETCH(QPoint, to);
    QFETCH(bool, window_runs);
    QFETCH(bool, own_runs);

    Surface surface;
    surface.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&surface.window));

    // Moves without a button pressed, as the pointer passes over the window.
    QTest::mouseMove(&surface.window, to);
    QTest::mouseMove(&surface.window, to + QPoint(1, 1));
    QCOMPARE(surface.window_moves > 0, window_runs);
    QCOMPARE(surface.own_moves > 0, own_runs);
}

QTEST_MAIN(TestMouseMoveHook)
#include "test_mouse_move_hook.moc"
