// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "conversions/failure.h"
#include "failure_of.h"
#include "uptime/computer_time.h"
#include "uptime_examples.h"

#include <QTest>
#include <limits>

namespace {

using uptime_examples::minute_ms;

// Takes ISO texts and gives local time; a text that does not parse yields an invalid date or time
// instead of an error.
QDateTime at(const QString& date, const QString& time) {
    return QDateTime(QDate::fromString(date, Qt::ISODate), QTime::fromString(time, Qt::ISODate));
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

// The column names and types these rows declare must match the QFETCH lines in reading().
void TestComputerTime::reading_data() {
    uptime_examples::add_rows();
}

void TestComputerTime::reading() {
    QFETCH(qint64, uptime_ms);
    QFETCH(QDateTime, now);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(QString, switch_on_line);

    // The worked example: 20835000 ms are 347.25 minutes, rounded to 347, so 5 h 47 min; 13:20
    // less 5:47 gives 07:33, the seconds of now left out.
    const UptimeReading reading = computer_time(uptime_ms, now);
    // The count comes back unrounded; only the hours and minutes derived from it are rounded.
    QCOMPARE(reading.uptime_ms, uptime_ms);
    QCOMPARE(reading.uptime_h, hours);
    QCOMPARE(reading.uptime_min, minutes);
    QCOMPARE(reading.uptime_line, uptime_examples::uptime_line(hours, minutes));
    QCOMPARE(reading.switch_on_line, switch_on_line);
}

void TestComputerTime::negative_count_reads_as_zero() {
    // Counted as it stands, minus five minutes would put the switch-on at 13:25, later than now;
    // read as zero, it falls on the minute of now, 13:20.
    const UptimeReading reading =
        computer_time(-5 * minute_ms, at(QStringLiteral("2026-12-23"), QStringLiteral("13:20:05")));
    QCOMPARE(reading.uptime_ms, qint64(0));
    QCOMPARE(reading.uptime_h, 0);
    QCOMPARE(reading.uptime_min, 0);
    QCOMPARE(reading.uptime_line,
             QStringLiteral("Ihr Computer läuft seit: 0 Stunde(n) und 0 Minuten."));
    QCOMPARE(reading.switch_on_line, uptime_examples::switch_on_line({}, QStringLiteral("13:20")));
}

void TestComputerTime::absurd_count_fails_as_overflow() {
    const QDateTime now = at(QStringLiteral("2026-12-23"), QStringLiteral("13:20:05"));
    // The largest qint64 in milliseconds is about 1.5e14 minutes, while 2^31 is about 2.1e9.
    const std::optional<Failure> failure =
        failure_of([&] { computer_time(std::numeric_limits<qint64>::max(), now); });
    // QVERIFY2 leaves the test when it fails, so the empty optional is not dereferenced below.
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
    // Hours are not folded into days: 1451 stays as it is, though it is more than 60 days.
    QTest::newRow("many hours") << 1451 << 5
                                << QStringLiteral(
                                       "Ihr System laeuft seit: 1451 Stunde(n) und 5 Minuten.");
}

void TestComputerTime::message() {
    QFETCH(qint32, hours);
    QFETCH(qint32, minutes);
    QFETCH(QString, text);

    // Only minute_ms is brought in from uptime_examples, so this unqualified call does not reach
    // the helper of the same name there.
    QCOMPARE(uptime_message(hours, minutes), text);
    QCOMPARE(uptime_message_title(), QStringLiteral("PC Start..."));
}

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestComputerTime)
#include "test_computer_time.moc"
