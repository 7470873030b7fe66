// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/drawn_ahead.h"
#include "widgets/pictures.h"

#include <QTest>
#include <QThread>

namespace {

// A drawing that takes longer than the caller waits before it asks for the picture.
QImage slow_square() {
    QThread::msleep(200);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

} // namespace

// The pictures drawn on another thread while the window is built.
class TestDrawnAhead : public QObject {
    Q_OBJECT

private slots:
    // Drawn on a thread of the pool, a picture has the pixels it has drawn on the caller's.
    void pictures_are_the_same_drawn_ahead() {
        for (QImage (*draw)() : {&dial_image, &icon_image}) {
            DrawnAhead ahead(draw);
            QCOMPARE(ahead.take(), draw());
        }
    }

    // Asked for before it is done, the picture is waited for.
    void a_picture_not_done_is_waited_for() {
        DrawnAhead ahead(slow_square);
        const QImage picture = ahead.take();
        QCOMPARE(picture.size(), QSize(8, 8));
        QCOMPARE(picture.pixel(4, 4), QColor(Qt::red).rgb());
    }
};

QTEST_GUILESS_MAIN(TestDrawnAhead)
#include "test_drawn_ahead.moc"
