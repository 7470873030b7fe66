// The clock as the user sees it: the dial with its three hands, pixel for pixel, at several
// times of day. The pictures in pictures/ were taken from the window as Velmo drew it when the
// hands were first laid over the dial; any change of drawing must leave them as they are.
// With VELMO_RECORD_CLOCK_PICTURES set to a folder, the test writes what it sees there instead,
// to take the pictures anew after a deliberate change.

#include "clock/second_ticker.h"
#include "model/click_label.h"
#include "window_fixture.h"

#include <QDir>
#include <QTest>

namespace {

QString picture_name(const QTime& time) {
    return QStringLiteral("clock-%1.png").arg(time.toString(QStringLiteral("HHmmss")));
}

// The clock's square of the window as drawn now.
QImage clock_as_seen(VelmoWindow& window) {
    const QRect clock = window.controls().imgClock->geometry();
    return window.grab(clock).toImage().convertToFormat(QImage::Format_RGB32);
}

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
        WindowFixture f;
        VelmoWindow& w = f.start();
        w.findChild<SecondTicker*>(QStringLiteral("Zeitgeber"))->stop();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        f.platform.current_time = QDateTime(QDate(2026, 12, 23), time);
        w.tick();
        const QImage seen = clock_as_seen(w);

        const QString record_folder = qEnvironmentVariable("VELMO_RECORD_CLOCK_PICTURES");
        if (!record_folder.isEmpty()) {
            QVERIFY(seen.save(QDir(record_folder).filePath(picture_name(time))));
            QSKIP("picture recorded, not compared");
        }
        const QImage expected =
            QImage(QStringLiteral(VELMO_CLOCK_PICTURES "/") + picture_name(time))
                .convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!expected.isNull(), qPrintable(picture_name(time)));
        QCOMPARE(seen, expected);
    }
};

QTEST_MAIN(TestClockPicture)
#include "test_clock_picture.moc"
