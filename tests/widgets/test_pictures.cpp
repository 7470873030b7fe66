// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/pictures.h"

#include <QTest>

// The icon as the desktop shows it: a round face on a transparent background at every size,
// from the 16 pixels of a menu up, and the window's own 148 × 147 picture.
class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void icon_is_a_round_face_data() {
        QTest::addColumn<QImage>("icon");
        QTest::addColumn<QSize>("size");
        for (const int side : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%d px", side) << icon_square(side) << QSize(side, side);
        QTest::addRow("window") << icon_image() << QSize(148, 147);
    }

    void icon_is_a_round_face() {
        QFETCH(QImage, icon);
        QFETCH(QSize, size);
        QCOMPARE(icon.size(), size);
        QVERIFY(icon.hasAlphaChannel());
        const int right = size.width() - 1;
        const int bottom = size.height() - 1;
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
            QCOMPARE(qAlpha(icon.pixel(corner)), 0);
        // The face fills the square to within a pixel of each edge and is solid inside.
        const QPoint middle(size.width() / 2, size.height() / 2);
        QCOMPARE(qAlpha(icon.pixel(middle)), 255);
        for (const QPoint edge : {QPoint(middle.x(), 1), QPoint(middle.x(), bottom - 1),
                                  QPoint(1, middle.y()), QPoint(right - 1, middle.y())})
            QVERIFY2(qAlpha(icon.pixel(edge)) > 128, "the face does not reach the edge");
        // The face is not one flat colour: its rim, marks and hands are dark against it.
        int dark = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                dark += qAlpha(icon.pixel(x, y)) > 192 && qGray(icon.pixel(x, y)) < 128;
        QVERIFY2(dark > size.width(), "no hands or marks to be seen");
    }
};

QTEST_GUILESS_MAIN(TestPictures)
#include "test_pictures.moc"
