// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/start_time_fill.h"

#include <QTest>

// The hour and minute that "kommt-->" and "geht-->" take from the start time.
class TestStartTimeFill : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with the one below by the _data suffix and runs the test once for
    // each row, so the two must be renamed together.
    void start_time_fields_data();
    void start_time_fields();
};

void TestStartTimeFill::start_time_fields_data() {
    QTest::addColumn<QString>("start_time");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");

    QTest::newRow("morning") << QStringLiteral("07:58:12") << QStringLiteral("07")
                             << QStringLiteral("58");
    // Seconds are cut off, not rounded: 59 of them leave the minute at "05", with its leading zero
    // kept.
    QTest::newRow("afternoon") << QStringLiteral("16:05:59") << QStringLiteral("16")
                               << QStringLiteral("05");
    QTest::newRow("midnight") << QStringLiteral("00:00:00") << QStringLiteral("00")
                              << QStringLiteral("00");
    QTest::newRow("no seconds") << QStringLiteral("07:58") << QStringLiteral("07")
                                << QStringLiteral("58");
    // A lone digit is taken as it stands, so "07:5" gives "5" and not "05".
    QTest::newRow("one minute digit")
        << QStringLiteral("07:5") << QStringLiteral("07") << QStringLiteral("5");
    // With nothing after the colon the minute is empty, not "0".
    QTest::newRow("hour and colon") << QStringLiteral("07:") << QStringLiteral("07") << QString();
    QTest::newRow("one character") << QStringLiteral("7") << QStringLiteral("7") << QString();
    QTest::newRow("empty") << QString() << QString() << QString();
}

void TestStartTimeFill::start_time_fields() {
    QFETCH(QString, start_time);
    QFETCH(QString, hour);
    QFETCH(QString, minute);

    // The leading :: is needed: inside the class the plain name finds this slot, which takes no
    // argument.
    const ClockFields fields = ::start_time_fields(start_time);
    QCOMPARE(fields.hour, hour);
    QCOMPARE(fields.minute, minute);
}

QTEST_GUILESS_MAIN(TestStartTimeFill)
#include "test_start_time_fill.moc"
