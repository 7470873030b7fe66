// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "account/day_balance.h"
#include "conversions/conversions.h"
#include "conversions/failure.h"
#include "day_examples.h"
#include "failure_of.h"

#include <QTest>

// Tests the arithmetic of one day without a window: six entry texts go into day_balance(), and its
// number is turned into text for the sign and minutes checks. The worked examples cover good
// input; the other tests look at the Failure thrown for a bad text, the order of the conversions,
// overflow, and the sign at zero. failure_of() hands a thrown Failure back as an optional, so that
// its text, field and kind can be compared.
class TestDayBalance : public QObject {
    Q_OBJECT

private slots:
    void worked_examples_data() {
        QTest::addColumn<QString>("kommt_h");
        QTest::addColumn<QString>("kommt_min");
        QTest::addColumn<QString>("geht_h");
        QTest::addColumn<QString>("geht_min");
        QTest::addColumn<QString>("pause");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<bool>("red");
        QTest::addColumn<QString>("minutes");
        // Values are streamed in the order of the addColumn() calls, while QFETCH finds them by
        // column name; a new column needs its place in both lists.
        for (const DayExample& e : day_examples) {
            QTest::newRow(e.name) << QString::fromUtf8(e.arrival_hour)
                                  << QString::fromUtf8(e.arrival_minute)
                                  << QString::fromUtf8(e.leaving_hour)
                                  << QString::fromUtf8(e.leaving_minute)
                                  << QString::fromUtf8(e.pause) << QString::fromUtf8(e.target)
                                  << QString::fromUtf8(e.balance) << e.negative
                                  << QString::fromUtf8(e.minutes);
        }
    }
    void worked_examples() {
        QFETCH(QString, kommt_h);
        QFETCH(QString, kommt_min);
        QFETCH(QString, geht_h);
        QFETCH(QString, geht_min);
        QFETCH(QString, pause);
        QFETCH(QString, target);
        QFETCH(QString, balance);
        QFETCH(bool, red);
        QFETCH(QString, minutes);

        // The braces fill DayEntries by position: arrival hour and minute, leaving hour and
        // minute, break, target.
        const QString text =
            to_decimal_text(day_balance({kommt_h, kommt_min, geht_h, geht_min, pause, target}));
        QCOMPARE(text, balance);
        QCOMPARE(is_negative_balance(text, QString()), red);
        // The row's minutes come from the text, not from the double behind it.
        QCOMPARE(minutes_text(text, QString()), minutes);
    }

    void a_text_that_is_no_number_names_its_field_data() {
        QTest::addColumn<int>("bad_field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("arrival hour") << 0 << QStringLiteral("[h]") << QStringLiteral("kommt [h]");
        QTest::newRow("arrival minute") << 1 << QStringLiteral("") << QStringLiteral("kommt [min]");
        QTest::newRow("leaving hour") << 2 << QStringLiteral(",") << QStringLiteral("geht [h]");
        QTest::newRow("leaving minute") << 3 << QStringLiteral("x") << QStringLiteral("geht [min]");
        QTest::newRow("break") << 4 << QStringLiteral("abc") << QStringLiteral("Pause [min]");
        // The decimal sign is a comma, so a point makes the text no number.
        QTest::newRow("target") << 5 << QStringLiteral("8.5") << QStringLiteral("Kalmor[h]");
    }
    void a_text_that_is_no_number_names_its_field() {
        QFETCH(int, bad_field);
        QFETCH(QString, text);
        QFETCH(QString, field);
        // A day that computes without a failure: 7:00 to 16:19 less 49 minutes is 8,5 hours, 0,5
        // above the target. Only the entry replaced below can fail.
        DayEntries entries{QStringLiteral("7"),  QStringLiteral("00"), QStringLiteral("16"),
                           QStringLiteral("19"), QStringLiteral("49"), QStringLiteral("8")};
        // bad_field counts in this order, from 0: 2 is the leaving hour.
        QString* fields[] = {&entries.arrival_hour,  &entries.arrival_minute,
                             &entries.leaving_hour,  &entries.leaving_minute,
                             &entries.break_minutes, &entries.target_hours};
        *fields[bad_field] = text;
        const std::optional<Failure> failure = failure_of([&] { day_balance(entries); });
        // Leaves the test when nothing was thrown, before the empty optional would be
        // dereferenced.
        QVERIFY2(failure.has_value(), "no failure");
        QCOMPARE(failure->text(), text);
        QCOMPARE(failure->field(), field);
    }

    void conversions_run_in_their_order() {
        // With every field bad, the first one converted is the leaving hour, then the arrival hour.
        DayEntries entries{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                           QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f")};
        const std::optional<Failure> first = failure_of([&] { day_balance(entries); });
        QVERIFY2(first.has_value(), "no failure");
        QCOMPARE(first->text(), QStringLiteral("c"));
        // One good hour moves the failure on to the next conversion, that of "a"; the order of the
        // other four is not pinned here.
        entries.leaving_hour = QStringLiteral("16");
        const std::optional<Failure> second = failure_of([&] { day_balance(entries); });
        QVERIFY2(second.has_value(), "no failure");
        QCOMPARE(second->text(), QStringLiteral("a"));
    }

    // 1E308 is still a finite double, the largest being about 1.8E308, but sixty times it is not.
    // 1E307 hours would be 6E308 minutes, beyond the range too; there only the throw is checked,
    // not its kind.
    void overflow_fails() {
        const DayEntries entries{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1E308"),
                                 QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
        const std::optional<Failure> failure = failure_of([&] { day_balance(entries); });
        QVERIFY2(failure.has_value(), "no failure");
        QCOMPARE(failure->kind(), Failure::Kind::overflow);
        QVERIFY_THROWS_EXCEPTION(Failure, minutes_text(QStringLiteral("1E307"), QString()));
    }

    // The value decides, not the minus sign: "-0" is not negative, "-0,01" is. An empty text
    // throws instead of counting as 0.
    void zero_is_not_negative() {
        QVERIFY(!is_negative_balance(QStringLiteral("0"), QString()));
        QVERIFY(!is_negative_balance(QStringLiteral("-0"), QString()));
        QVERIFY(is_negative_balance(QStringLiteral("-0,01"), QString()));
        QVERIFY_THROWS_EXCEPTION(Failure, is_negative_balance(QString(), QString()));
    }
};

// No widget is used, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestDayBalance)
#include "test_day_balance.moc"
