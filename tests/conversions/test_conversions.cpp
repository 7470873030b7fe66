// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "conversions/conversions.h"
#include "conversions/failure.h"
#include "failure_of.h"

#include <QLocale>
#include <QTest>
#include <limits>

// Checks the conversions between numbers and German texts, the rounding and the date texts, mostly
// by tables. Each slot ending in _data fills rows, and Qt Test runs the slot of the same name
// without the ending once for each row, where QFETCH takes the columns by name. Refused input is
// expected to arrive as a thrown Failure, whose kind, text and German message are compared too.
// Failure and its Kind stand in table columns themselves, so both have to be metatypes. The slots
// share nothing but the default locale set at the start.
Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(Failure::Kind)

class TestConversions : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test, and the default locale then holds for the
    // whole run.
    void initTestCase() {
        // The machine's locale must not matter: run under one that writes a decimal point.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void to_number_reads_german_texts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("whole") << QStringLiteral("49") << 49.0;
        QTest::newRow("comma") << QStringLiteral("0,5") << 0.5;
        QTest::newRow("negative") << QStringLiteral("-2") << -2.0;
        // Fifteen significant digits, as many as to_text writes at most in the rows of
        // number_texts_data.
        QTest::newRow("negative fraction")
            << QStringLiteral("-8,31666666666667") << -8.31666666666667;
        QTest::newRow("leading zero") << QStringLiteral("07") << 7.0;
        QTest::newRow("fifteen digits") << QStringLiteral("0,383333333333333") << 0.383333333333333;
    }
    void to_number_reads_german_texts() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        // QCOMPARE takes two doubles as equal if they differ by no more than about one part in
        // 10^12, so this does not pin the last digits of the long fractions.
        QCOMPARE(to_number(text), expected);
    }

    void to_number_rejects_what_is_no_number_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Failure::Kind>("kind");
        const auto no_number = Failure::Kind::not_a_number;
        // A null QString. It equals an empty one in a comparison, so the check of the failure's
        // text holds for this row too.
        QTest::newRow("empty") << QString() << no_number;
        QTest::newRow("lone comma") << QStringLiteral(",") << no_number;
        QTest::newRow("letters") << QStringLiteral("abc") << no_number;
        QTest::newRow("placeholder") << QStringLiteral("[h]") << no_number;
        // The English default locale would read this as 7.5. The refusal shows that to_number does
        // not go by the default locale.
        QTest::newRow("decimal point") << QStringLiteral("7.5") << no_number;
        // Neither reading is taken: not a thousand with a German grouping point, nor one with an
        // English decimal point.
        QTest::newRow("grouped thousands") << QStringLiteral("1.000") << no_number;
        QTest::newRow("two commas") << QStringLiteral("1,2,3") << no_number;
        // Numbers all the same, only beyond a double.
        const auto too_large = Failure::Kind::too_large;
        // The exponent is valid notation, but a double ends near 1.8E308, so the kind differs from
        // that of a malformed text.
        QTest::newRow("exponent beyond a double") << QStringLiteral("1E999") << too_large;
        QTest::newRow("400 digits") << QString(400, u'9') << too_large;
        QTest::newRow("400 digits, negative") << u'-' + QString(400, u'9') << too_large;
        // Too long for a double and malformed as well: the malformed text decides the kind, so
        // size may only be reported for a text that is a number throughout.
        QTest::newRow("400 digits and letters") << QString(400, u'9') + u'x' << no_number;
    }
    void to_number_rejects_what_is_no_number() {
        QFETCH(QString, text);
        QFETCH(Failure::Kind, kind);
        // failure_of hands back the Failure thrown inside the lambda, or nothing if none was
        // thrown. The number itself is of no interest here.
        const std::optional<Failure> failure = failure_of([&] { to_number(text); });
        // Has to come before the comparisons: QVERIFY2 leaves the slot on failure, so an empty
        // optional is never dereferenced below.
        QVERIFY2(failure.has_value(), "no failure");
        QCOMPARE(failure->kind(), kind);
        // The failure keeps the text whole, all 400 digits of it. Only user_message shortens.
        QCOMPARE(failure->text(), text);
    }

    void failure_names_text_and_field() {
        // The field can be added after the failure was made, as here, or given as the second
        // argument, as in some rows of the next table.
        const Failure failure =
            Failure::not_a_number(QStringLiteral("abc")).in_field(QStringLiteral("Pause [min]"));
        QCOMPARE(failure.user_message(), QStringLiteral("„abc“ in „Pause [min]“ ist keine Zahl."));
        // A field once named stays named.
        QCOMPARE(failure.in_field(QStringLiteral("Kalmor[h]")).field(),
                 QStringLiteral("Pause [min]"));
    }

    // A long text is quoted by its start, on one line, so that the message fits on a screen.
    void failure_quotes_the_start_of_long_texts_data() {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("message");
        const QString forty(40, u'x');
        QTest::newRow("40 characters, whole")
            << Failure::not_a_number(forty) << u'„' + forty + QStringLiteral("“ ist keine Zahl.");
        // The limit is 40 characters of the text itself. The ellipsis comes on top, so the
        // quotation marks enclose 41 characters here.
        QTest::newRow("41 characters, cut") << Failure::not_a_number(forty + u'y')
                                            << u'„' + forty + QStringLiteral("…“ ist keine Zahl.");
        QTest::newRow("40 000 characters pasted")
            << Failure::not_a_number(QString(40000, u'a'), QStringLiteral("Kalmor[h]"))
            << u'„' + QString(40, u'a') + QStringLiteral("…“ in „Kalmor[h]“ ist keine Zahl.");
        // Each control character turns into one blank and none are merged: \n gives one, \r\n
        // gives two, \t gives one.
        QTest::newRow("lines pasted") << Failure::not_a_number(QStringLiteral("a\nb\r\nc\td"))
                                      << QStringLiteral("„a b  c d“ ist keine Zahl.");
        // The emoji takes two UTF-16 units, the 40th and the 41st. A plain cut after 40 units
        // would leave half of it, so the quote ends after the 39 x.
        QTest::newRow("not cut inside a character")
            << Failure::not_a_number(QString(39, u'x') + QStringLiteral("😀z"))
            << u'„' + QString(39, u'x') + QStringLiteral("…“ ist keine Zahl.");
        QTest::newRow("400 digits")
            << Failure::too_large(QString(400, u'9'), QStringLiteral("Pause [min]"))
            << u'„' + QString(40, u'9') +
                   QStringLiteral("…“ in „Pause [min]“ ist als Zahl zu groß.");
    }
    void failure_quotes_the_start_of_long_texts() {
        QFETCH(Failure, failure);
        QFETCH(QString, message);
        QCOMPARE(failure.user_message(), message);
    }

    // Each value has two expected texts: to_text may switch to an exponent, to_decimal_text writes
    // the digits out. They differ only in the rows "large" and "small".
    void number_texts_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decimal_text");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0") << QStringLiteral("0");
        // The sign of a negative zero must not show up as "-0".
        QTest::newRow("negative zero") << -0.0 << QStringLiteral("0") << QStringLiteral("0");
        QTest::newRow("half") << 0.5 << QStringLiteral("0,5") << QStringLiteral("0,5");
        QTest::newRow("minutes") << 30.0 << QStringLiteral("30") << QStringLiteral("30");
        QTest::newRow("503/60-8") << 503.0 / 60 - 8 << QStringLiteral("0,383333333333333")
                                  << QStringLiteral("0,383333333333333");
        // 11/60 exactly would end in 3. The division 431/60 is rounded to a double, and taking 7
        // away moves that error up into the fifteenth digit, which becomes 4.
        QTest::newRow("431/60-7") << 431.0 / 60 - 7 << QStringLiteral("0,183333333333334")
                                  << QStringLiteral("0,183333333333334");
        QTest::newRow("-499/60-8") << -19.0 / 60 - 8 << QStringLiteral("-8,31666666666667")
                                   << QStringLiteral("-8,31666666666667");
        // The product is about 22.99999999999998, which has sixteen digits. Rounded to fifteen it
        // is 23, and the trailing zeros are dropped together with the comma.
        QTest::newRow("23 minutes")
            << 0.383333333333333 * 60 << QStringLiteral("23") << QStringLiteral("23");
        QTest::newRow("total") << -1.11666666666667 << QStringLiteral("-1,11666666666667")
                               << QStringLiteral("-1,11666666666667");
        QTest::newRow("no grouping")
            << 1234567.25 << QStringLiteral("1234567,25") << QStringLiteral("1234567,25");
        QTest::newRow("large") << 1e20 << QStringLiteral("1E+20")
                               << QStringLiteral("100000000000000000000");
        // The exponent has at least two digits, hence E-07 and not E-7.
        QTest::newRow("small") << 1.5e-7 << QStringLiteral("1,5E-07")
                               << QStringLiteral("0,00000015");
    }
    void number_texts() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(QString, decimal_text);
        QCOMPARE(to_text(value), text);
        QCOMPARE(to_decimal_text(value), decimal_text);
    }

    void texts_read_back_as_written_data() {
        QTest::addColumn<double>("value");
        QTest::newRow("balance") << 503.0 / 60 - 8;
        QTest::newRow("negative") << -7.81666666666667;
        QTest::newRow("minutes") << 22.75;
    }
    void texts_read_back_as_written() {
        QFETCH(double, value);
        // Compares texts, not doubles: fifteen digits need not bring back the very same double,
        // but writing the number read must give the same text again.
        QCOMPARE(to_text(to_number(to_text(value))), to_text(value));
    }

    void what_cannot_be_written_fails_data() {
        QTest::addColumn<double>("value");
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
    }
    void what_cannot_be_written_fails() {
        QFETCH(double, value);
        // Passes only if a Failure is thrown. No text such as "inf" or "nan" may come out.
        QVERIFY_THROWS_EXCEPTION(Failure, to_text(value));
        QVERIFY_THROWS_EXCEPTION(Failure, to_decimal_text(value));
    }

    void decimal_text_has_a_limit() {
        // The limit lies above 7.9e28 and no higher than 8e28. A double cannot hold 7.9e28
        // exactly, so the zeros show that the significant digits are rounded first and then filled
        // up.
        QCOMPARE(to_decimal_text(7.9e28), QStringLiteral("79000000000000000000000000000"));
        QVERIFY_THROWS_EXCEPTION(Failure, to_decimal_text(8e28));
    }

    // Unlike to_number, leading_value reads as far as the text makes a number, with a point for
    // the decimals, and gives 0 instead of failing if nothing can be read.
    void leading_value_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("two digits") << QStringLiteral("09") << 9.0;
        QTest::newRow("zero") << QStringLiteral("00") << 0.0;
        QTest::newRow("point") << QStringLiteral("1.5x") << 1.5;
        QTest::newRow("comma ends it") << QStringLiteral("1,5") << 1.0;
        QTest::newRow("blanks first") << QStringLiteral("  12") << 12.0;
        QTest::newRow("sign") << QStringLiteral("-3") << -3.0;
        QTest::newRow("no number") << QStringLiteral("ab") << 0.0;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("exponent") << QStringLiteral("1e2") << 100.0;
        // An e without digits after it is not part of the number, so reading stops at the 5.
        QTest::newRow("bare e") << QStringLiteral("5e") << 5.0;
    }
    void leading_value() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        // The :: is needed: inside the class the plain name would find this slot and not the
        // function under test.
        QCOMPARE(::leading_value(text), expected);
    }

    // Halves go to the even neighbour: 2.5 to 2, but 3.5 to 4. The two limits are those of a
    // signed 16-bit integer.
    void rounding_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("1098.5") << 1098.5 << 1098;
        QTest::newRow("347.25") << 347.25 << 347;
        QTest::newRow("upper limit") << 32767.4 << 32767;
        // This tie just fits: -32768.5 lies between -32769 and -32768, and the even one is the
        // lowest 16-bit value.
        QTest::newRow("lower limit") << -32768.5 << -32768;
    }
    void rounding() {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(int(round_half_even_16(value)), expected);
        QCOMPARE(round_half_even_32(value), expected);
    }

    void rounding_outside_the_range_fails_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("fits_32_bits");
        // The tie goes to the even 32768, one more than 16 bits hold. So the range has to be
        // judged by the rounded value: 32767.4 still passes in the table above.
        QTest::newRow("32767.5") << 32767.5 << true;
        QTest::newRow("-32769") << -32769.0 << true;
        // One more than the largest signed 32-bit integer, so both functions must fail.
        QTest::newRow("2^31") << 2147483648.0 << false;
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false;
    }
    void rounding_outside_the_range_fails() {
        QFETCH(double, value);
        QFETCH(bool, fits_32_bits);
        QVERIFY_THROWS_EXCEPTION(Failure, round_half_even_16(value));
        // Where only 16 bits are too few, the 32-bit function has to give the value.
        // std::nearbyint rounds halves to even in the default rounding mode and so serves as the
        // yardstick.
        if (fits_32_bits)
            QCOMPARE(double(round_half_even_32(value)), std::nearbyint(value));
        else
            QVERIFY_THROWS_EXCEPTION(Failure, round_half_even_32(value));
    }

    void floor_goes_down() {
        QCOMPARE(floor_value(-123.4), -124.0);
        // The product is a little below 29, about 28.999999999999996, and must give 28: the floor
        // is taken without any tolerance.
        QCOMPARE(floor_value(0.28999999999999998 * 100), 28.0);
        QCOMPARE(floor_value(-0.1), -1.0);
    }

    // One whole week from Monday to Sunday. The names must be German although the default locale
    // is English.
    void time_and_weekday_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("weekday");
        QTest::newRow("Monday") << QDate(2026, 12, 21) << QStringLiteral("Montag");
        QTest::newRow("Tuesday") << QDate(2026, 12, 22) << QStringLiteral("Dienstag");
        QTest::newRow("Wednesday") << QDate(2026, 12, 23) << QStringLiteral("Mittwoch");
        QTest::newRow("Thursday") << QDate(2026, 12, 24) << QStringLiteral("Donnerstag");
        QTest::newRow("Friday") << QDate(2026, 12, 25) << QStringLiteral("Freitag");
        QTest::newRow("Saturday") << QDate(2026, 12, 26) << QStringLiteral("Samstag");
        QTest::newRow("Sunday") << QDate(2026, 12, 27) << QStringLiteral("Sonntag");
    }
    void time_and_weekday() {
        QFETCH(QDate, date);
        QFETCH(QString, weekday);
        QCOMPARE(weekday_name(date), weekday);
    }

    void time_text_has_two_digits_each() {
        QCOMPARE(time_text(QTime(7, 5, 3)), QStringLiteral("07:05:03"));
        QCOMPARE(time_text(QTime(23, 59, 59)), QStringLiteral("23:59:59"));
        QCOMPARE(time_text(QTime(0, 0, 0)), QStringLiteral("00:00:00"));
    }
};

// No GUI is needed, so the tests run under a QCoreApplication. The .moc is included below because
// the class with Q_OBJECT is defined in this .cpp.
QTEST_GUILESS_MAIN(TestConversions)
#include "test_conversions.moc"
