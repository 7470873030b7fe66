// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// The time account as the user works it in the window: the inputs typed in, "calc", "=" and
// "löschen" clicked, the week table read off the controls.

#include "day_examples.h"
#include "modal_answer.h"
#include "widgets/click_label.h"
#include "window_fixture.h"

#include <QTest>
#include <memory>

namespace {

// Drives a whole window per test: a WindowFixture gets its date and store contents first, start()
// builds the window from them, and the test waits until it is exposed before it types and clicks.
// Results are read back as texts and colours of the controls. Rows the store does not name come up
// as 1 hour and 60 minutes, which gives the totals 5 and 300 that many checks start from. Failing
// input is seen by its message box and by what stayed unchanged beside it.
const QDate wednesday(2026, 12, 23);
const QDate saturday(2026, 12, 26);

const QColor red(255, 0, 0);

// A function, not a constant like red: the palette is asked for while a test runs, when the
// QApplication exists; a constant out here would be initialised before main() creates it.
QColor window_text() {
    return QApplication::palette("QLineEdit").color(QPalette::Text);
}

QColor text_colour(const QLineEdit* box) {
    return box->palette().color(QPalette::Text);
}

// The user selects what a field shows and types over it; an empty text just deletes it.
void type_over(QLineEdit* field, const QString& text) {
    // Key events pass through a field's validator, if it has one, where setText() would not. With
    // an empty text keyClicks() sends nothing, and the Backspace alone leaves the field empty.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Works for editable combo boxes only; lineEdit() is null for others.
void type_over(QComboBox* box, const QString& text) {
    type_over(box->lineEdit(), text);
}

// Expects five texts, Monday first, as week() builds them. It only types: totals and minutes
// follow when a button is clicked.
void type_week(const Controls& c, const QStringList& hours) {
    for (int i = 0; i < 5; ++i)
        type_over(c.week_hours[i], hours.at(i));
}

// Texts in row order, so that a whole column compares with week() in one QCOMPARE and a mismatch
// in any row fails it.
QStringList texts_of(const Row<QLineEdit>& row) {
    QStringList texts;
    for (const QLineEdit* box : row)
        texts << box->text();
    return texts;
}

QStringList texts_of(const Row<QLabel>& row) {
    QStringList texts;
    for (const QLabel* label : row)
        texts << label->text();
    return texts;
}

// Takes the hours or the minutes of one week, first row first. The texts are compared literally,
// so decimals need the comma and exactly the digits shown in the control.
QStringList week(const char* h0, const char* h1, const char* h2, const char* h3, const char* h4) {
    return {QLatin1String(h0), QLatin1String(h1), QLatin1String(h2), QLatin1String(h3),
            QLatin1String(h4)};
}

// Arrival 7:00, leaving 15:49, break 49, target 8: a day balance of exactly 0.
const QByteArray balanced_day = "[Optionen]\nkommt_h=7\nkommt_min=00\ngeht_h=15\ngeht_min=49\n"
                                "Pause_min=49\nKalmor=8\n";

// Null when the window has no box of that name. A box that exists may still be hidden, so the
// tests that expect one check isVisible() as well.
QMessageBox* failure_box(const VelmoWindow& window) {
    return window.findChild<QMessageBox*>(QStringLiteral("failure_box"));
}

} // namespace

// Qt Test calls a slot ending in _data before the test of the same name and then runs that test
// once per row. Each test builds its own WindowFixture, so no typed text or open box carries over
// to the next.
class TestTimeAccount : public QObject {
    Q_OBJECT

private slots:
    void calc_stores_the_balance_in_todays_row_data();
    void calc_stores_the_balance_in_todays_row();
    void typed_row_counts_in_the_hours_total_at_once_and_in_the_minutes_at_calc();
    void calc_refreshes_the_whole_minutes_column();
    void totals_data();
    void totals();
    void a_row_that_is_no_number_stops_the_totals();
    void a_failing_input_stops_calc_data();
    void a_failing_input_stops_calc();
    void a_row_that_is_no_number_stops_calc_in_the_minutes_column();
    void delete_all_asks_first_data();
    void delete_all_asks_first();
};

void TestTimeAccount::calc_stores_the_balance_in_todays_row_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("typed"); // kommt_h, kommt_min, geht_h, geht_min, break, target
    QTest::addColumn<QString>("balance");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("total_minutes");

    // Each day comes with the row its balance must land in. Wednesday has its own row, 2; Saturday
    // has none among the five, and its balance goes to row 0.
    const std::pair<QDate, int> days[] = {{wednesday, 2}, {saturday, 0}};
    for (const auto& [day, row] : days) {
        for (const DayExample& e : day_examples) {
            // The day is part of the name because every example runs twice; without it two rows
            // would be called the same.
            const QString name =
                QStringLiteral("%1 on %2")
                    .arg(QLatin1String(e.name), QLatin1String(row == 2 ? "Wednesday" : "Saturday"));
            // The test takes these by index, 0 for the arrival hour up to 5 for the target, so the
            // order must match its typing.
            const QStringList typed{
                QString::fromUtf8(e.arrival_hour), QString::fromUtf8(e.arrival_minute),
                QString::fromUtf8(e.leaving_hour), QString::fromUtf8(e.leaving_minute),
                QString::fromUtf8(e.pause),        QString::fromUtf8(e.target)};
            QTest::newRow(qPrintable(name))
                << day << row << typed << QString::fromUtf8(e.balance) << e.negative
                << QString::fromUtf8(e.minutes) << QString::fromUtf8(e.total)
                << QString::fromUtf8(e.total_minutes);
        }
    }
}

// Runs one example from typing to totals and checks that only today's row changes. In the store
// line below, arg() fills the lowest-numbered marker first: %1 takes the row and %2 the hours,
// while %28 and %29 stay as the percent codes of the parentheses. Row 2 with a positive example
// gives "txt_woche%282%29=-1"; a third arg() would overwrite %28.
void TestTimeAccount::calc_stores_the_balance_in_todays_row() {
    QFETCH(QDate, today);
    QFETCH(int, row);
    QFETCH(QStringList, typed);
    QFETCH(QString, balance);
    QFETCH(bool, negative);
    QFETCH(QString, minutes);
    QFETCH(QString, total);
    QFETCH(QString, total_minutes);

    WindowFixture f;
    // Set before start(), since the window asks the platform for the date while it is being built.
    f.platform.current_time = QDateTime(today, QTime(7, 58, 12));
    // Today's row starts with the other sign, so that its colour has to change.
    f.prepare_store(QStringLiteral("[Optionen]\ntxt_woche%28%1%29=%2\n")
                        .arg(row)
                        .arg(QLatin1String(negative ? "1" : "-1"))
                        .toLatin1());
    f.start().show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    const Controls& c = f.c();
    // Confirms the opposite colour before "calc"; otherwise the colour check after it could pass
    // without any change.
    QCOMPARE(text_colour(c.week_hours[row]), negative ? window_text() : red);

    type_over(c.arrival_hour, typed[0]);
    type_over(c.arrival_minute, typed[1]);
    type_over(c.leaving_hour, typed[2]);
    type_over(c.leaving_minute, typed[3]);
    type_over(c.break_minutes, typed[4]);
    type_over(c.target_hours, typed[5]);
    c.calc_button->click();

    QCOMPARE(c.day_balance->text(), balance);
    QCOMPARE(c.week_hours[row]->text(), balance);
    QCOMPARE(text_colour(c.week_hours[row]), negative ? red : window_text());
    QCOMPARE(c.week_minutes[row]->text(), minutes);
    // The other four rows keep the 1 hour they started with, and their minutes, derived anew, are
    // still 60.
    for (int i = 0; i < 5; ++i) {
        if (i == row)
            continue;
        QCOMPARE(c.week_hours[i]->text(), QStringLiteral("1"));
        QCOMPARE(c.week_minutes[i]->text(), QStringLiteral("60"));
    }
    QCOMPARE(c.total_hours->text(), total);
    QCOMPARE(c.total_minutes->text(), total_minutes);
    // Also catches a failure that was reported although the values came out right.
    QVERIFY(!failure_box(*f.window));
}

// Pins the different moments at which the two columns are brought up to date: "=" reads the typed
// hours but adds up the minutes as they stand, while "calc" derives the minutes from the hours
// first.
void TestTimeAccount::typed_row_counts_in_the_hours_total_at_once_and_in_the_minutes_at_calc() {
    WindowFixture f;
    f.prepare_store(balanced_day);
    f.start().show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    const Controls& c = f.c();

    type_over(c.week_hours[1], QStringLiteral("2,5"));
    c.add_up_button->click();
    // 1 + 2,5 + 1 + 1 + 1 = 6,5, while row 1 still shows the 60 minutes of its former hour and the
    // minutes total stays at 300.
    QCOMPARE(c.total_hours->text(), QStringLiteral("6,5"));
    QCOMPARE(c.week_minutes[1]->text(), QStringLiteral("60"));
    QCOMPARE(c.total_minutes->text(), QStringLiteral("300"));

    c.calc_button->click();
    // The balanced day puts 0 into Wednesday's row, so the hours fall to 5,5 and the minutes
    // become 60 + 150 + 0 + 60 + 60 = 330.
    QCOMPARE(texts_of(c.week_hours), week("1", "2,5", "0", "1", "1"));
    QCOMPARE(texts_of(c.week_minutes), week("60", "150", "0", "60", "60"));
    QCOMPARE(c.total_hours->text(), QStringLiteral("5,5"));
    QCOMPARE(c.total_minutes->text(), QStringLiteral("330"));
}

// "calc" on a Wednesday stores 0,383333333333333 beside rows typed earlier; the minutes of every
// row follow, the hours total is first -1,11666666666667 (red) and then cut to -1,12.
void TestTimeAccount::calc_refreshes_the_whole_minutes_column() {
    WindowFixture f;
    f.prepare_store("[Optionen]\nkommt_h=7\nkommt_min=12\ngeht_h=16\ngeht_min=05\nPause_min=30\n"
                    "Kalmor=8\n");
    f.start().show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    const Controls& c = f.c();
    // Not red after start-up, so the red found at the end comes from "calc".
    QCOMPARE(text_colour(c.total_hours), window_text());

    // The 7 stands in Wednesday's row and must be overwritten: 7:12 to 16:05 less 30 minutes is 8
    // hours 23 minutes, 23 minutes above the target.
    type_week(c, week("0,5", "-2", "7", "0", "0"));
    c.calc_button->click();

    QCOMPARE(texts_of(c.week_hours), week("0,5", "-2", "0,383333333333333", "0", "0"));
    QCOMPARE(texts_of(c.week_minutes), week("30", "-120", "23", "0", "0"));
    QCOMPARE(c.total_hours->text(), QStringLiteral("-1,12"));
    QCOMPARE(text_colour(c.total_hours), red);
    // 30 - 120 + 23: the minutes total adds the whole minutes of the rows and is not derived from
    // the cut -1,12, which would give -67,2.
    QCOMPARE(c.total_minutes->text(), QStringLiteral("-67"));
}

void TestTimeAccount::totals_data() {
    QTest::addColumn<QStringList>("hours");
    QTest::addColumn<QString>("total");
    QTest::addColumn<bool>("negative");

    // The sum is -1,11666…; cutting goes down to the next hundredth, not toward 0, hence -1,12.
    QTest::newRow("mixed week") << week("0,5", "-2", "0,383333333333333", "0", "0")
                                << QStringLiteral("-1,12") << true;
    QTest::newRow("whole hours") << week("2,5", "1", "-0,5", "0", "1") << QStringLiteral("4")
                                 << false;
    // Rounding to the nearest hundredth would give -1,23; the floor gives -1,24.
    QTest::newRow("floor of a negative")
        << week("-1,234", "0", "0", "0", "0") << QStringLiteral("-1,24") << true;
    // 0,29 has no exact double, and a hundred times it comes out just below 29, so the floor
    // leaves 28 hundredths.
    QTest::newRow("cut on the double value")
        << week("0,29", "0", "0", "0", "0") << QStringLiteral("0,28") << false;
    // Less than a hundredth above 0 is cut to 0 and keeps the normal text colour.
    QTest::newRow("colour before the cut, above 0")
        << week("0,004", "0", "0", "0", "0") << QStringLiteral("0") << false;
    // The floor takes a tiny negative total down to a full hundredth below 0 instead of to 0, and
    // it is red.
    QTest::newRow("colour before the cut, below 0")
        << week("-0,001", "0", "0", "0", "0") << QStringLiteral("-0,01") << true;
    QTest::newRow("all zero") << week("0", "0", "0", "0", "0") << QStringLiteral("0") << false;
}

// "=" after rows typed by hand; the minutes column is as start-up derived it (60 each).
void TestTimeAccount::totals() {
    QFETCH(QStringList, hours);
    QFETCH(QString, total);
    QFETCH(bool, negative);

    WindowFixture f;
    f.start().show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    const Controls& c = f.c();
    // First a total of the other sign, so that the colour has to change.
    type_week(c, negative ? week("1", "1", "1", "1", "1") : week("-1", "0", "0", "0", "0"));
    c.add_up_button->click();
    // Makes sure the first total really has the other colour: 5 in the normal one, or -1 in red.
    QCOMPARE(text_colour(c.total_hours), negative ? window_text() : red);

    type_week(c, hours);
    c.add_up_button->click();
    QCOMPARE(c.total_hours->text(), total);
    QCOMPARE(text_colour(c.total_hours), negative ? red : window_text());
    // "=" adds up the minutes column without deriving it from the typed hours, so five times 60
    // stays 300 for every example.
    QCOMPARE(c.total_minutes->text(), QStringLiteral("300"));
    QCOMPARE(texts_of(c.week_minutes), week("60", "60", "60", "60", "60"));
}

// The sum must be given up as a whole. The -9 makes a partial result visible: the rows before the
// bad one add up to -9 + 1 + 1 = -7, which would show as a red total, but the 5 of start-up has to
// stay in its normal colour.
void TestTimeAccount::a_row_that_is_no_number_stops_the_totals() {
    WindowFixture f;
    f.start().show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    const Controls& c = f.c();
    type_over(c.week_hours[0], QStringLiteral("-9"));
    type_over(c.week_hours[3], QStringLiteral("abc"));
    c.add_up_button->click();

    QCOMPARE(c.total_hours->text(), QStringLiteral("5"));
    QCOMPARE(text_colour(c.total_hours), window_text());
    QCOMPARE(c.total_minutes->text(), QStringLiteral("300"));
    QMessageBox* box = failure_box(*f.window);
    QVERIFY(box && box->isVisible());
    // The message quotes the text as typed and names the field by its weekday; row 3 is Thursday.
    QCOMPARE(box->text(), QStringLiteral("„abc“ in „Donnerstag [h]“ ist keine Zahl."));
}

// The input column holds the object name of the control, which findChild() matches exactly,
// capitals included: the break is "pause_min" here but "Pause_min" as a key in the store.
void TestTimeAccount::a_failing_input_stops_calc_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    QTest::newRow("lone comma as leaving hour")
        << QStringLiteral("geht_h") << QStringLiteral(",")
        << QStringLiteral("„,“ in „geht [h]“ ist keine Zahl.");
    QTest::newRow("empty arrival hour") << QStringLiteral("kommt_h") << QString()
                                        << QStringLiteral("„“ in „kommt [h]“ ist keine Zahl.");
    QTest::newRow("two commas as arrival minute")
        << QStringLiteral("kommt_min") << QStringLiteral("1,,5")
        << QStringLiteral("„1,,5“ in „kommt [min]“ ist keine Zahl.");
    QTest::newRow("empty break") << QStringLiteral("pause_min") << QString()
                                 << QStringLiteral("„“ in „Pause [min]“ ist keine Zahl.");
    QTest::newRow("word as target") << QStringLiteral("Kalmor") << QStringLiteral("acht")
                                    << QStringLiteral("„acht“ in „Kalmor[h]“ ist keine Zahl.");
}

void TestTimeAccount::a_failing_input_stops_calc() {
    QFETCH(QString, input);
    QFETCH(QString, typed);
    QFETCH(QString, message);

    WindowFixture f;
    f.prepare_store(balanced_day);
    f.start().show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    const Controls& c = f.c();
    // From start-up: 7:00 to 15:49 is 8 hours 49 minutes, less the break of 49 exactly the target.
    QCOMPARE(c.day_balance->text(), QStringLiteral("0"));
    // A row typed by hand: a minutes column refreshed by mistake would show 120 beside it.
    type_over(c.week_hours[0], QStringLiteral("2"));

    // The controls are of two kinds: the cast gives null for one that is no combo box, and it is
    // then typed into as a line edit.
    QWidget* field = f.window->findChild<QWidget*>(input);
    if (auto* box = qobject_cast<QComboBox*>(field))
        type_over(box, typed);
    else
        type_over(qobject_cast<QLineEdit*>(field), typed);
    c.calc_button->click();

    QMessageBox* box = failure_box(*f.window);
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->text(), message);
    // The failure comes before anything is written. The balance is the one from start-up, today's
    // row keeps its 1, and the total stays 5 although the rows now add up to 6.
    QCOMPARE(c.day_balance->text(), QStringLiteral("0"));
    QCOMPARE(texts_of(c.week_hours), week("2", "1", "1", "1", "1"));
    QCOMPARE(texts_of(c.week_minutes), week("60", "60", "60", "60", "60"));
    QCOMPARE(c.total_hours->text(), QStringLiteral("5"));
}

// The balance is computed, the minutes column refreshed up to the row before the bad one, and
// no row receives the balance.
void TestTimeAccount::a_row_that_is_no_number_stops_calc_in_the_minutes_column() {
    WindowFixture f;
    f.prepare_store("[Optionen]\nkommt_h=7\nkommt_min=00\ngeht_h=16\ngeht_min=19\n"
                    "Pause_min=49\nKalmor=8\n");
    f.start().show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    const Controls& c = f.c();
    // Every row differs from its 1 at start-up, so the minutes show how far the refresh came.
    type_week(c, week("2", "3", "4", "x", "5"));
    c.calc_button->click();

    // The inputs are good, so the new balance is shown: 9 hours 19 minutes less 49 minutes, less 8
    // hours, is 0,5. Wednesday's row still holds the typed 4, as the balance is stored only after
    // the minutes column has gone through.
    QCOMPARE(c.day_balance->text(), QStringLiteral("0,5"));
    QCOMPARE(texts_of(c.week_hours), week("2", "3", "4", "x", "5"));
    // The three rows before "x" are derived anew, 2 hours giving 120 minutes. The last one keeps
    // its 60 although its 5 hours would give 300, because the failure ends the loop.
    QCOMPARE(texts_of(c.week_minutes), week("120", "180", "240", "60", "60"));
    QCOMPARE(c.total_hours->text(), QStringLiteral("5"));
    QMessageBox* box = failure_box(*f.window);
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->text(), QStringLiteral("„x“ in „Donnerstag [h]“ ist keine Zahl."));
}

// A row names either a button or a key. Key_unknown only fills the column where a button is named;
// the test uses the key when the button text is empty.
void TestTimeAccount::delete_all_asks_first_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("deleted");

    QTest::newRow("Ja") << QStringLiteral("Ja") << int(Qt::Key_unknown) << true;
    QTest::newRow("Nein") << QStringLiteral("Nein") << int(Qt::Key_unknown) << false;
    QTest::newRow("Escape means Nein") << QString() << int(Qt::Key_Escape) << false;
    QTest::newRow("Enter takes the default Ja") << QString() << int(Qt::Key_Return) << true;
}

void TestTimeAccount::delete_all_asks_first() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(bool, deleted);

    WindowFixture f;
    f.prepare_store("[Optionen]\ntxt_woche%280%29=-2\ntxt_woche%281%29=\"0,5\"\n"
                    "txt_woche%283%29=3\ntxt_woche%284%29=0\n");
    f.start().show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    const Controls& c = f.c();
    const QStringList rows_before = texts_of(c.week_hours);
    const QStringList minutes_before = texts_of(c.week_minutes);
    // Row 2 is not in the store and comes up as 1: -2 + 0,5 + 1 + 3 + 0 = 2,5 hours, and -120 + 30
    // + 60 + 180 + 0 = 150 minutes.
    QCOMPARE(c.total_hours->text(), QStringLiteral("2,5"));
    QCOMPARE(c.total_minutes->text(), QStringLiteral("150"));

    {
        // Must exist before the click: the question is put and answered while mouseClick() is
        // still running, so nothing after it could answer in time.
        const auto answer = button.isEmpty() ? std::make_unique<ModalAnswer>(Qt::Key(key))
                                             : std::make_unique<ModalAnswer>(button);
        QTest::mouseClick(c.clear_label, Qt::LeftButton);
        // Checked before seen() is read, whose values mean something only once a dialog has come
        // up.
        QVERIFY(answer->answered());
        const ModalAnswer::Seen& seen = answer->seen();
        QCOMPARE(seen.object_name, QStringLiteral("confirm_delete_all"));
        QCOMPARE(seen.text, QStringLiteral("Wollen Sie wirklich alle Einträge löschen ?"));
        QCOMPARE(seen.title, QStringLiteral("Kalmor"));
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QCOMPARE(seen.buttons, (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein")}));
        QCOMPARE(seen.default_button, QStringLiteral("Ja"));
    }
    // The question must be gone whichever way it was answered, by button or by key.
    QVERIFY(!QApplication::activeModalWidget());

    // Only the hours go to 0, and only after "Ja"; with "Nein" or Escape every row must read as
    // before.
    QCOMPARE(texts_of(c.week_hours), deleted ? week("0", "0", "0", "0", "0") : rows_before);
    // The rows keep their colours, the minutes column and the totals their values.
    QCOMPARE(text_colour(c.week_hours[0]), red);
    QCOMPARE(text_colour(c.week_hours[1]), window_text());
    QCOMPARE(texts_of(c.week_minutes), minutes_before);
    QCOMPARE(c.total_hours->text(), QStringLiteral("2,5"));
    QCOMPARE(c.total_minutes->text(), QStringLiteral("150"));

    // "=" then sums the hours anew beside the old minutes.
    c.add_up_button->click();
    // The deleted hours give 0, but the minutes column was left alone by the deletion, so its
    // total is 150 in both cases.
    QCOMPARE(c.total_hours->text(), deleted ? QStringLiteral("0") : QStringLiteral("2,5"));
    QCOMPARE(c.total_minutes->text(), QStringLiteral("150"));
}

// The tests show real widgets, which need the QApplication this macro creates; the .moc below is
// included because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TestTimeAccount)
#include "test_time_account.moc"
