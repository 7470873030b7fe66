// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/control_colours.h"
#include "widgets/controls.h"
#include "widgets/line_shape.h"

#include <QTest>

// Lines drawn over a plain surface of a known colour, read back from the rendered pixels.
class TestLineDrawing : public QObject {
    Q_OBJECT

    static constexpr LayoutColour surface_colour = 0x00336699; // red 0x99, green 0x66, blue 0x33

    // The container owns the label and is never shown by the constructor. Qt stacks later children
    // over earlier ones, so the label has to be made before the layer.
    struct Surface {
        QWidget container;
        QLabel* beneath;
        LineLayer* layer;
        Surface() {
            container.resize(100, 100);
            beneath = new QLabel(&container);
            beneath->setGeometry(0, 0, 100, 100);
            set_back_colour(beneath, surface_colour);
            layer = new LineLayer(&container);
        }
        // The grab renders the container with its children anew on each call, so a changed line is
        // seen without waiting for a paint event.
        QColor pixel(int x, int y) { return container.grab().toImage().pixelColor(x, y); }
    };

private slots:
    void exclusive_or_mixes_with_what_lies_beneath() {
        Surface s;
        // Twelve twips make a pixel here: the line runs at y = 50 from x = 10 to 90. The colour
        // has red in its low byte, so it reads 0xFFFFC0 as red, green, blue.
        new LineShape(s.layer, QStringLiteral("StdZ"), QLineF(120, 600, 1080, 600), 6, 0x00C0FFFF,
                      LineShape::Drawing::exclusive_or);
        // 0xFFFFC0 xor 0x996633 = 0x6699F3
        QCOMPARE(s.pixel(50, 50), QColor(0x66, 0x99, 0xF3));
        QCOMPARE(s.pixel(50, 20), QColor(0x99, 0x66, 0x33));
    }

    void plain_lines_cover_what_lies_beneath() {
        Surface s;
        new LineShape(s.layer, QStringLiteral("SecZ"), QLineF(600, 120, 600, 1080), 2,
                      colours::red);
        // Mixed by exclusive or, the pixel would be 0x666633 instead of pure red.
        QCOMPARE(s.pixel(50, 50), QColor(255, 0, 0));
    }

    void setting_the_end_points_redraws() {
        Surface s;
        auto* hand = new LineShape(s.layer, QStringLiteral("SecZ"), QLineF(600, 120, 600, 1080), 2,
                                   colours::red);
        // The line turns from upright at x = 50 to level at y = 20, so (50, 70) lies on the old
        // place only.
        hand->set_points(120, 240, 1080, 240);
        QCOMPARE(hand->twips(), QLineF(120, 240, 1080, 240));
        QCOMPARE(s.pixel(50, 20), QColor(255, 0, 0));
        QCOMPARE(s.pixel(50, 70), QColor(0x99, 0x66, 0x33)); // the old place is clear again
    }

    void layer_takes_no_mouse_input() {
        Surface s;
        s.container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.container));
        // childAt must pass over the layer to find the label beneath it.
        QCOMPARE(s.container.childAt(50, 50), s.beneath);
    }
};

QTEST_MAIN(TestLineDrawing)
#include "test_line_drawing.moc"
