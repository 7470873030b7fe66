// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "account/week_totals.h"
#include "conversions/conversions.h"
#include "conversions/failure.h"
#include "failure_of.h"

#include <QTest>

namespace {
// Each list must give at least five texts, Monday first: the loop reads positions 0 to 4 whatever
// the list's length, and anything after the fifth is ignored.
WeekTexts week(const QStringList& texts) {
    WeekTexts result;
    for (int i = 0; i < 5; ++i)
        result[i] = texts.at(i);
    return result;
}
} // namespace

// Checks the week's sums, the day named when a row is no number, and the row chosen for today. Qt
// Test runs each slot ending in _data first, then its partner once per row, so the column names
// and types must match the QFETCH lines.
class TestWeekTotals : public QObject {
    Q_OBJECT

private slots:
    void hours_total_then_cut_data() {
        QTest::addColumn<QStringList>("hours");
        QTest::addColumn<QString>("uncut");
        QTest::addColumn<QString>("cut");
        // 0,5 − 2 + 0,383333333333333 is −1,116666666666667; the text keeps 15 significant digits,
        // and the cut goes down to −1,12.
        QTest::newRow("mixed week")
            << QStringList{QStringLiteral("0,5"), QStringLiteral("-2"),
                           QStringLiteral("0,383333333333333"), QStringLiteral("0"),
                           QStringLiteral("0")}
            << QStringLiteral("-1,11666666666667") << QStringLiteral("-1,12");
        // The cut goes towards minus infinity, not towards zero: −123,4 hundredths become −124,
        // where dropping digits would give −1,23.
        QTest::newRow("floor of a negative")
            << QStringList{QStringLiteral("-1,234"), QStringLiteral("0"), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("0")}
            << QStringLiteral("-1,234") << QStringLiteral("-1,24");
        QTest::newRow("tiny negative")
            << QStringList{QStringLiteral("-0,001"), QStringLiteral("0"), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("0")}
            << QStringLiteral("-0,001") << QStringLiteral("-0,01");
        QTest::newRow("tiny positive")
            << QStringList{QStringLiteral("0,004"), QStringLiteral("0"), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("0")}
            << QStringLiteral("0,004") << QStringLiteral("0");
        // As a double, 0,29 × 100 comes out just below 29, so the floor is 28. An exact decimal
        // cut would give 0,29 and fail this row.
        QTest::newRow("cut on the double value")
            << QStringList{QStringLiteral("0,29"), QStringLiteral("0"), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("0")}
            << QStringLiteral("0,29") << QStringLiteral("0,28");
        QTest::newRow("first start")
            << QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                           QStringLiteral("1"), QStringLiteral("1")}
            << QStringLiteral("5") << QStringLiteral("5");
    }
    void hours_total_then_cut() {
        QFETCH(QStringList, hours);
        QFETCH(QString, uncut);
        QFETCH(QString, cut);
        // The cut takes the total as text, so the same text is compared uncut first.
        const QString total = to_text(hours_total(week(hours)));
        QCOMPARE(total, uncut);
        QCOMPARE(cut_to_hundredths(total), cut);
    }

    void minutes_total_is_never_cut() {
        QCOMPARE(to_text(minutes_total(
                     week({QStringLiteral("30"), QStringLiteral("-120"), QStringLiteral("23"),
                           QStringLiteral("0"), QStringLiteral("0")}))),
                 QStringLiteral("-67"));
        // Fractions of a minute stay in the sum.
        QCOMPARE(to_text(minutes_total(
                     week({QStringLiteral("22,5"), QStringLiteral("0,25"), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("0")}))),
                 QStringLiteral("22,75"));
    }

    void a_row_that_is_no_number_names_its_day_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("field");
        QTest::newRow("Monday") << 0 << QStringLiteral("Montag [h]");
        QTest::newRow("Friday") << 4 << QStringLiteral("Freitag [h]");
    }
    void a_row_that_is_no_number_names_its_day() {
        QFETCH(int, row);
        QFETCH(QString, field);
        WeekTexts hours{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                        QStringLiteral("1"), QStringLiteral("1")};
        // An empty row is a failure, not a zero. The other rows hold valid numbers, so only this
        // one can give the field its name.
        hours[row] = QString();
        const std::optional<Failure> failure = failure_of([&] { hours_total(hours); });
        // Ends the test here if nothing failed, before the empty optional would be dereferenced
        // below.
        QVERIFY2(failure.has_value(), "no failure");
        QCOMPARE(failure->field(), field);
        QCOMPARE(failure->text(), QString());
    }

    void today_row_data() {
        QTest::addColumn<QList<int>>("today_at");
        QTest::addColumn<int>("row");
        QTest::newRow("Wednesday") << QList<int>{2} << 2;
        // With no button in today's colour the result falls back to row 0.
        QTest::newRow("weekend writes Monday") << QList<int>{} << 0;
        QTest::newRow("last match wins") << QList<int>{1, 3} << 3;
        QTest::newRow("Friday") << QList<int>{4} << 4;
    }
    void today_row() {
        QFETCH(QList<int>, today_at);
        QFETCH(int, row);
        WeekColours colours_of_buttons;
        // Start from a week without today, so that only the rows in today_at carry its colour.
        colours_of_buttons.fill(colours::button_face);
        for (int i : today_at)
            colours_of_buttons[i] = colours::today;
        // The leading :: is needed: inside the class the plain name finds this slot, which takes
        // no arguments.
        QCOMPARE(::today_row(colours_of_buttons), row);
    }
};

QTEST_GUILESS_MAIN(TestWeekTotals)
#include "test_week_totals.moc"
