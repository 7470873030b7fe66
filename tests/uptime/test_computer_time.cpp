// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "failure_of.h"
#include "runtime/failure.h"
#include "uptime/computer_time.h"

#include <QTest>
#include <limits>

namespace {

constexpr qint64 second_ms = 1000;
constexpr qint64 minute_ms = 60 * second_ms;
constexpr qint64 hour_ms = 60 * minute_ms;
constexpr qint64 day_ms = 24 * hour_ms;

QDateTime at(const QString& date, const QString& time) {
    return QDateTime(QDate::fromString(date, Qt::ISODate), QTime::fromString(time, Qt::ISODate));
}

QString today_line(const QString& clock) {
    return QStringLiteral("zur Info: Der PC wurde heute um %1 Uhr eingeschaltet").arg(clock);
}

QString earlier_line(const QString& date, const QString& clock) {
    return QStringLiteral("zur Info: Der PC wurde am %1 um %2 Uhr eingeschaltet").arg(date, clock);
}

} // namespace

class TestComputerTime : public QObject {
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void negative_count_reads_as_zero();
    void absurd_count_fails_as_overflow();
    void message_data();
    void message();
};

void TestComputerTime::reading_data() {
    QTest::addColumn<qint64>("uptime_ms");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<qint32>("hours");
    QTest::addColumn<qint32>("minutes");
    QTest::addColumn<QString>("switch_on_line");

    const QString day = QStringLiteral("2026-12-23");
    auto row = [&](const char* name, qint64 ms, const char* time, qint32 h, qint32 min,
                   const QString& line) {
        QTest::newRow(name) << ms << at(day, QLatin1String(time)) << h << min << line;
    };

    row("worked example", 20835000, "13:20:05", 5, 47, today_line(QStringLiteral("07:33")));
    row("no uptime", 0, "13:20:05", 0, 0, today_line(QStringLiteral("13:20")));
    row("2 min 30 s, tie to even below", 2 * minute_ms + 30 * second_ms, "12:00:00", 0, 2,
        today_line(QStringLiteral("11:58")));
    row("3 min 30 s, tie to even above", 3 * minute_ms + 30 * second_ms, "12:00:00", 0, 4,
        today_line(QStringLiteral("11:56")));
    row("29 min 30 s, tie to even above", 29 * minute_ms + 30 * second_ms, "12:00:00", 0, 30,
        today_line(QStringLiteral("11:30")));
    row("1 h 59 min 40 s rounds to 2 h", hour_ms + 59 * minute_ms + 40 * second_ms, "12:00:00", 2,
        0, today_line(QStringLiteral("10:00")));
    row("26 h 5 min stays in hours", 26 * hour_ms + 5 * minute_ms, "12:00:00", 26, 5,
        earlier_line(QStringLiteral("22.12.2026"), QStringLiteral("09:55")));
    row("minute borrows an hour", 10 * minute_ms, "08:05:30", 0, 10,
        today_line(QStringLiteral("07:55")));
    row("minute 0 takes no borrow", 10 * minute_ms, "08:10:00", 0, 10,
        today_line(QStringLiteral("08:00")));
    row("seconds of now ignored", 10 * minute_ms, "08:10:59", 0, 10,
        today_line(QStringLiteral("08:00")));
    row("leading zeros", 4 * hour_ms + 14 * minute_ms, "13:20:00", 4, 14,
        today_line(QStringLiteral("09:06")));
    row("midnight hour", 13 * hour_ms + 5 * minute_ms, "13:20:00", 13, 5,
        today_line(QStringLiteral("00:15")));
    row("two-digit hour and minute", 0, "13:45:10", 0, 0, today_line(QStringLiteral("13:45")));
    row("switched on at midnight", 8 * hour_ms, "08:00:00", 8, 0,
        today_line(QStringLiteral("00:00")));
    row("one minute before midnight", 8 * hour_ms + minute_ms, "08:00:00", 8, 1,
        earlier_line(QStringLiteral("22.12.2026"), QStringLiteral("23:59")));
    row("yesterday evening", 9 * hour_ms + 20 * minute_ms, "08:35:00", 9, 20,
        earlier_line(QStringLiteral("22.12.2026"), QStringLiteral("23:15")));
    row("exactly one day", day_ms, "08:35:00", 24, 0,
        earlier_line(QStringLiteral("22.12.2026"), QStringLiteral("08:35")));
    row("three days back", 3 * day_ms + hour_ms, "00:30:00", 73, 0,
        earlier_line(QStringLiteral("19.12.2026"), QStringLiteral("23:30")));
    row("just past 2^31 ms", (qint64(1) << 31) + 37 * second_ms, "12:00:00", 596, 32,
        earlier_line(QStringLiteral("28.11.2026"), QStringLiteral("15:28")));
    row("30 days", 30 * day_ms + 3 * hour_ms + 7 * minute_ms, "12:00:00", 723, 7,
        earlier_line(QStringLiteral("23.11.2026"), QStringLiteral("08:53")));
    row("just past 2^32 ms", (qint64(1) << 32) + 13 * second_ms, "12:00:00", 1193, 3,
        earlier_line(QStringLiteral("03.11.2026"), QStringLiteral("18:57")));
    row("60 days", 60 * day_ms + 11 * hour_ms + 59 * minute_ms, "12:00:00", 1451, 59,
        earlier_line(QStringLiteral("24.10.2026"), QStringLiteral("00:01")));
    QTest::newRow("into last year")
        << hour_ms << at(QStringLiteral("2027-01-01"), QStringLiteral("00:30:00")) << 1 << 0
        << earlier_line(QStringLiteral("31.12.2026"), QStringLiteral("23:30"));
}

void TestComputerTime::reading() {
    QFETCH(qint64, uptime_ms);
    QFETCH(QDateTime, now);
    QFETCH(qint32, hours);
    QFETCH(qint32, minutes);
    QFETCH(QString, switch_on_line);

    const UptimeReading reading = computer_time(uptime_ms, now);
    QCOMPARE(reading.uptime_ms, uptime_ms);
    QCOMPARE(reading.uptime_h, hours);
    QCOMPARE(reading.uptime_min, minutes);
    QCOMPARE(reading.uptime_line, QStringLiteral("Ihr Computer läuft seit: %1 Stunde(n) und %2 "
                                                 "Minuten.")
                                      .arg(hours)
                                      .arg(minutes));
    QCOMPARE(reading.switch_on_line, switch_on_line);
}

void TestComputerTime::negative_count_reads_as_zero() {
    const UptimeReading reading =
        computer_time(-5 * minute_ms, at(QStringLiteral("2026-12-23"), QStringLiteral("13:20:05")));
    QCOMPARE(reading.uptime_ms, qint64(0));
    QCOMPARE(reading.uptime_h, 0);
    QCOMPARE(reading.uptime_min, 0);
    QCOMPARE(reading.uptime_line,
             QStringLiteral("Ihr Computer läuft seit: 0 Stunde(n) und 0 Minuten."));
    QCOMPARE(reading.switch_on_line, today_line(QStringLiteral("13:20")));
}

void TestComputerTime::absurd_count_fails_as_overflow() {
    const QDateTime now = at(QStringLiteral("2026-12-23"), QStringLiteral("13:20:05"));
    const std::optional<Failure> failure =
        failure_of([&] { computer_time(std::numeric_limits<qint64>::max(), now); });
    QVERIFY2(failure.has_value(), "no failure for a count far beyond 2^31 minutes");
    QCOMPARE(failure->kind(), Failure::Kind::overflow);
}

void TestComputerTime::message_data() {
    QTest::addColumn<qint32>("hours");
    QTest::addColumn<qint32>("minutes");
    QTest::addColumn<QString>("text");

    QTest::newRow("worked example")
        << 5 << 47 << QStringLiteral("Ihr System laeuft seit: 5 Stunde(n) und 47 Minuten.");
    QTest::newRow("before any reading")
        << 0 << 0 << QStringLiteral("Ihr System laeuft seit: 0 Stunde(n) und 0 Minuten.");
    QTest::newRow("many hours") << 1451 << 5
                                << QStringLiteral(
                                       "Ihr System laeuft seit: 1451 Stunde(n) und 5 Minuten.");
}

void TestComputerTime::message() {
    QFETCH(qint32, hours);
    QFETCH(qint32, minutes);
    QFETCH(QString, text);

    QCOMPARE(uptime_message(hours, minutes), text);
    QCOMPARE(uptime_message_title(), QStringLiteral("PC Start..."));
}

QTEST_GUILESS_MAIN(TestComputerTime)
#include "test_computer_time.moc"
