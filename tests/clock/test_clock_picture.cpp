// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// The clock as the user sees it: the dial with its three hands, pixel for pixel, at several
// times of day. The pictures in pictures/ were taken from the window as Velmo drew it when the
// hands were first laid over the dial; any change of drawing must leave them as they are.
// With VELMO_RECORD_CLOCK_PICTURES set to a folder, the test writes what it sees there instead,
// to take the pictures anew after a deliberate change.

#include "clock/second_ticker.h"
#include "widgets/click_label.h"
#include "widgets/clock_face.h"
#include "widgets/line_shape.h"
#include "window_fixture.h"

#include <QDir>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>

namespace {

QString picture_name(const QTime& time) {
    return QStringLiteral("clock-%1.png").arg(time.toString(QStringLiteral("HHmmss")));
}

// The clock's square of the window as drawn now.
QImage clock_as_seen(VelmoWindow& window) {
    const QRect clock = window.controls().clock_face->geometry();
    return window.grab(clock).toImage().convertToFormat(QImage::Format_RGB32);
}

// The clock's square as the screen shows it now: what the window's paints have left there,
// partial repaints included.
QImage clock_on_screen(VelmoWindow& window) {
    const QRect clock = window.controls().clock_face->geometry();
    return window.screen()
        ->grabWindow(window.winId(), clock.x(), clock.y(), clock.width(), clock.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage recorded_picture(const QTime& time) {
    return QImage(QStringLiteral(VELMO_CLOCK_PICTURES "/") + picture_name(time))
        .convertToFormat(QImage::Format_RGB32);
}

// The paint events of every widget of the program, with the region each was asked to paint.
class PaintRecorder : public QObject {
public:
    PaintRecorder() { qApp->installEventFilter(this); }
    QList<std::pair<QString, QRegion>> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            paints.append({watched->objectName(), static_cast<QPaintEvent*>(event)->region()});
        return false;
    }
};

// The window at a time of day, shown, drawn, with its ticker stopped so that only the test ticks.
struct ShownClock : WindowFixture {
    explicit ShownClock(const QTime& time) {
        platform.current_time = QDateTime(QDate(2026, 12, 23), time);
        start().findChild<SecondTicker*>(QStringLiteral("Zeitgeber"))->stop();
    }
    bool show() {
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
    void tick_at(const QTime& time) {
        platform.current_time = QDateTime(QDate(2026, 12, 23), time);
        window->tick();
    }
};

} // namespace

class TestClockPicture : public QObject {
    Q_OBJECT

private slots:
    // Times where the hands lie apart, cross, cover each other (12:00, 06:00:30) and point
    // along the axes, where an exclusive-or drawn twice would cancel out.
    void dial_and_hands_data() {
        QTest::addColumn<QTime>("time");
        for (const QTime& time :
             {QTime(10, 10, 30), QTime(3, 0, 0), QTime(12, 0, 0), QTime(16, 30, 15),
              QTime(23, 59, 59), QTime(6, 0, 30), QTime(9, 45, 40)})
            QTest::newRow(qPrintable(time.toString(QStringLiteral("HH:mm:ss")))) << time;
    }
    void dial_and_hands() {
        QFETCH(QTime, time);
        ShownClock f(QTime(8, 0, 0));
        QVERIFY(f.show());
        f.tick_at(time);
        const QImage seen = clock_as_seen(*f.window);

        const QString record_folder = qEnvironmentVariable("VELMO_RECORD_CLOCK_PICTURES");
        if (!record_folder.isEmpty()) {
            QVERIFY(seen.save(QDir(record_folder).filePath(picture_name(time))));
            QSKIP("picture recorded, not compared");
        }
        const QImage expected = recorded_picture(time);
        QVERIFY2(!expected.isNull(), qPrintable(picture_name(time)));
        QCOMPARE(seen, expected);
    }

    // The first frame already shows the start time, before any tick.
    void first_frame_shows_the_start_time() {
        ShownClock f(QTime(10, 10, 30));
        QVERIFY(f.show());
        QCOMPARE(clock_on_screen(*f.window), recorded_picture(QTime(10, 10, 30)));
    }

    // A tick that moves the second hand repaints the clock alone, and of it only around the
    // second hand, never the window or the controls beneath or beside it.
    void a_tick_repaints_only_the_moved_hand() {
        ShownClock f(QTime(10, 10, 30));
        QVERIFY(f.show());
        QCoreApplication::processEvents();
        PaintRecorder recorder;
        f.tick_at(QTime(10, 10, 31));
        QTRY_VERIFY(!recorder.paints.isEmpty());
        QCoreApplication::processEvents();
        const QRect second_hand =
            line_bounds(f.c().clock_face->second_hand(), 2).translated(-f.c().clock_face->pos());
        for (const auto& [name, region] : std::as_const(recorder.paints)) {
            QCOMPARE(name, QStringLiteral("imgClock"));
            QVERIFY(region.boundingRect().height() < f.c().clock_face->height() / 2);
            QVERIFY(!region.intersected(second_hand).isEmpty());
        }
        // What the partial repaint left on the screen is what a whole new drawing gives.
        QCOMPARE(clock_on_screen(*f.window), clock_as_seen(*f.window));
    }

    // While the window is hidden the ticks go on, and nothing at all is drawn; shown again, the
    // clock shows the last tick's time.
    void a_hidden_window_is_not_drawn() {
        ShownClock f(QTime(10, 10, 30));
        QVERIFY(f.show());
        f.window->hide();
        QCoreApplication::processEvents();
        PaintRecorder recorder;
        for (const QTime& time : {QTime(16, 30, 13), QTime(16, 30, 14), QTime(16, 30, 15)}) {
            f.tick_at(time);
            QTest::qWait(20);
        }
        QCOMPARE(recorder.paints.size(), 0);
        QVERIFY(f.show());
        QCOMPARE(clock_on_screen(*f.window), recorded_picture(QTime(16, 30, 15)));
    }
};

QTEST_MAIN(TestClockPicture)
#include "test_clock_picture.moc"
