// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// The hover hints, the key filter and the start-time fill-in as the user meets them in the
// window: the pointer moved over the controls, keys typed, the labels clicked.

#include "expected_hints.h"
#include "pointer.h"
#include "uptime_examples.h"
#include "widgets/click_label.h"
#include "widgets/clock_face.h"
#include "widgets/pictures.h"
#include "window_fixture.h"

#include <QTest>

namespace {

namespace hint = expected_hints;
// 5 h 47 min 15 s of uptime at 13:20:05.
const QString uptime_line = uptime_examples::uptime_line(5, 47);

// A window on the screen, the pointer beside it.
struct ShownWindow : WindowFixture {
    // The tests check the result with QVERIFY before they move the pointer.
    bool show() { return show_beside_pointer(&start()); }

    // A place the pointer goes: a control by its name (onto its centre), or "free:<name>", the
    // free surface of the window or of a frame.
    void hover_place(const QString& place) {
        // The prefix is cut off to get the control's name: "free:Frame1" gives "Frame1", whose
        // free surface is then searched for a spot. A name without the prefix goes straight to
        // control().
        const QString free_prefix = QStringLiteral("free:");
        if (!place.startsWith(free_prefix)) {
            hover(control(place));
            return;
        }
        QWidget* surface = control(place.mid(free_prefix.size()));
        const QPoint spot = free_spot(surface);
        // A null point, which for QPoint is (0, 0), counts as no free spot found. QVERIFY2 returns
        // from this helper only, so a calling loop has to ask QTest::currentTestFailed() before it
        // goes on.
        QVERIFY2(!spot.isNull(), qPrintable(place));
        hover(surface, spot);
    }

    QWidget* control(const QString& name) const {
        // findChild() looks only at descendants, so the window's own name has to be compared
        // first; "free:Velmo" depends on this.
        if (name == window->objectName())
            return window.get();
        auto* found = window->findChild<QWidget*>(name);
        // qFatal ends the whole test program, so callers can use the returned pointer without a
        // null check. A misspelt name in a table stops the run instead of failing one row.
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
};

} // namespace

// The tests share no window: each row builds its own ShownWindow, so texts, cursor and focus left
// by one row can't reach the next. The table functions name places as hover_place() reads them,
// and the tests then look at the status line, the window's cursor or the inputs. The platform's
// time and uptime are set by hand where a result depends on them.
class TestWindowHints : public QObject {
    Q_OBJECT

private slots:
    void hover_data();
    void hover();
    void cursor_data();
    void cursor();
    void key_filter_data();
    void key_filter();
    void start_time_fill_in();
};

void TestWindowHints::hover_data() {
    QTest::addColumn<QStringList>("places");
    QTest::addColumn<QStringList>("shown"); // in Erklaer once the pointer is at each place

    using Step = std::pair<const char*, QString>;
    // Takes each place together with its text and splits the pairs into two lists of equal length,
    // so that hover() can use one index for both.
    auto row = [](const char* name, std::initializer_list<Step> steps) {
        QStringList places, shown;
        for (const auto& [place, text] : steps) {
            places << QString::fromLatin1(place);
            shown << text;
        }
        QTest::newRow(name) << places << shown;
    };
    // These rows start from an empty status line and make one move each, so the text can only come
    // from that control.
    row("calc", {{"cmd_calc", hint::calc}});
    row("kommt-->", {{"Label1", hint::arrival}});
    row("geht-->", {{"Label2", hint::leaving}});
    row("löschen", {{"lblDel", hint::clear_all}});
    row("clock", {{"imgClock", hint::clock}});
    row("one hint after the other",
        {{"imgClock", hint::clock}, {"cmd_calc", hint::calc}, {"Label2", hint::leaving}});

    // The arrival hour and the surface of Frame1 have no hint of their own and leave the last one
    // standing.
    row("on to the arrival hour", {{"Label1", hint::arrival}, {"kommt_h", hint::arrival}});
    row("on to the free surface of Frame1",
        {{"Label1", hint::arrival}, {"free:Frame1", hint::arrival}});
    // One hint is set at lblDel, then eleven places follow that must not touch it. The text is
    // checked after every move, so a failure names the first place that changed it.
    row("across controls without a hint", {{"lblDel", hint::clear_all},
                                           {"cmd_addi", hint::clear_all},
                                           {"gesamt", hint::clear_all},
                                           {"lbl_Minuten(1)", hint::clear_all},
                                           {"lblWoche(3)", hint::clear_all},
                                           {"Label12", hint::clear_all},
                                           {"free:Frame2", hint::clear_all},
                                           {"pause_min", hint::clear_all},
                                           {"Label3", hint::clear_all},
                                           {"geht_min", hint::clear_all},
                                           {"Label4", hint::clear_all},
                                           {"lblInfo2", hint::clear_all}});
    // Unlike Frame1 and Frame2, the surface of Frame3 empties the line. The row sets a hint first
    // so that there is something to empty.
    row("on to the free surface of Frame3",
        {{"Label1", hint::arrival}, {"free:Frame3", QString()}});
    // Once Frame3 has emptied the line, the inputs and labels of a week row must leave it empty:
    // they neither bring back the calc hint nor write one of their own.
    row("on from Frame3 to a week row", {{"cmd_calc", hint::calc},
                                         {"free:Frame3", QString()},
                                         {"txt_woche(2)", QString()},
                                         {"lbl_Minuten(2)", QString()}});
    row("on from Frame3 to a hint", {{"free:Frame3", QString()}, {"lblDel", hint::clear_all}});

    // The window's surface and the status label itself both replace a hint with the uptime line.
    row("on to the free window surface", {{"imgClock", hint::clock}, {"free:Velmo", uptime_line}});
    row("on to the status label", {{"cmd_calc", hint::calc}, {"Erklaer", uptime_line}});
    row("from the window surface to a hint",
        {{"free:Velmo", uptime_line}, {"Label2", hint::leaving}});
}

void TestWindowHints::hover() {
    QFETCH(QStringList, places);
    QFETCH(QStringList, shown);

    ShownWindow f;
    QVERIFY(f.show());
    // In milliseconds: 20835000 ms are 20835 s, that is 5 h (18000 s), 47 min (2820 s) and 15 s.
    // The expected line is built from the 5 and the 47, so these values and uptime_line have to
    // change together.
    f.platform.uptime = 20835000;
    f.platform.current_time = QDateTime(QDate(2026, 12, 23), QTime(13, 20, 5));
    // The line has to be empty before the first move, or the rows that expect an empty text at
    // their first place would prove nothing.
    QCOMPARE(f.c().status_line->text(), QString());

    for (qsizetype step = 0; step < places.size(); ++step) {
        f.hover_place(places[step]);
        // A failed check inside hover_place() only left that function; without this the loop would
        // go on with the pointer in the wrong place.
        if (QTest::currentTestFailed())
            return;
        // The message carries the place and the text found, since one row can have many steps.
        QVERIFY2(f.c().status_line->text() == shown[step],
                 qPrintable(
                     QStringLiteral("at %1: \"%2\"").arg(places[step], f.c().status_line->text())));
    }
}

void TestWindowHints::cursor_data() {
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("hand");

    // The three labels and the clock have the hand. cmd_calc has a hint as well but stands in the
    // list below, so a hint alone does not bring the hand.
    for (const char* place : {"lblDel", "Label1", "Label2", "imgClock"})
        QTest::newRow(place) << QString::fromLatin1(place) << true;
    for (const char* place : {"cmd_calc", "cmd_addi", "Erklaer", "lblInfo2", "kommt_h",
                              "txt_woche(0)", "lbl_Minuten(0)", "lblWoche(0)", "Label12", "Label4",
                              "free:Frame1", "free:Frame3", "free:Velmo"})
        QTest::newRow(place) << QString::fromLatin1(place) << false;
}

// The cursor the window system is asked to show while the pointer is over the place.
void TestWindowHints::cursor() {
    QFETCH(QString, place);
    QFETCH(bool, hand);

    ShownWindow f;
    QVERIFY(f.show());
    // Coming from a place with the other cursor, so that the cursor has to change.
    f.hover_place(hand ? QStringLiteral("free:Velmo") : QStringLiteral("lblDel"));
    // Confirms the starting cursor: for a hand place the pointer comes from the window's surface,
    // where the shape is not a bitmap, and for the others from lblDel, where it is. Without this
    // check a cursor that never changed could pass.
    QCOMPARE(f.window->windowHandle()->cursor().shape() == Qt::BitmapCursor, !hand);
    f.hover_place(place);
    const QCursor shown = f.window->windowHandle()->cursor();
    QCOMPARE(shown.shape() == Qt::BitmapCursor, hand);
    if (hand) {
        // The shape only tells that some picture is used, so hot spot, bitmap and mask are
        // compared with hand_cursor() too. They are turned into images because QImage compares by
        // pixels.
        const QCursor expected = hand_cursor();
        QCOMPARE(shown.hotSpot(), QPoint(0, 0));
        QCOMPARE(shown.bitmap().toImage(), expected.bitmap().toImage());
        QCOMPARE(shown.mask().toImage(), expected.mask().toImage());
    }
}

// Digits and the comma get through, and backspace (\b) still edits. Dropped characters are not
// replaced: "7.5" becomes "75", not "7,5". In "12\b\b3" the two backspaces empty the field before
// the 3 arrives.
void TestWindowHints::key_filter_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    const QString geht_h = QStringLiteral("geht_h");
    QTest::newRow("digit, comma, digit")
        << geht_h << QStringLiteral("7,5") << QStringLiteral("7,5");
    QTest::newRow("letter") << geht_h << QStringLiteral("7a") << QStringLiteral("7");
    QTest::newRow("point") << geht_h << QStringLiteral("7.5") << QStringLiteral("75");
    QTest::newRow("blank") << geht_h << QStringLiteral(" 7 ") << QStringLiteral("7");
    QTest::newRow("minus and colon") << geht_h << QStringLiteral("-7:30") << QStringLiteral("730");
    QTest::newRow("backspace deletes") << geht_h << QStringLiteral("7,5\b") << QStringLiteral("7,");
    QTest::newRow("backspace to empty")
        << geht_h << QStringLiteral("12\b\b3") << QStringLiteral("3");
    QTest::newRow("arrival hour") << QStringLiteral("kommt_h") << QStringLiteral("0x8")
                                  << QStringLiteral("08");
    QTest::newRow("arrival minute")
        << QStringLiteral("kommt_min") << QStringLiteral("5 9") << QStringLiteral("59");
    QTest::newRow("leaving minute")
        << QStringLiteral("geht_min") << QStringLiteral("3.0") << QStringLiteral("30");
}

// Typed into an input emptied first, once into its edit field and once as the keyboard
// delivers keys, to the window, which passes them to the focused input; keys that the filter
// drops leave the text as it was.
void TestWindowHints::key_filter() {
    QFETCH(QString, input);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    ShownWindow f;
    QVERIFY(f.show());
    // The cast gives null for a control that is not a combo box, and the check stops the test
    // before the edit field is used.
    auto* box = qobject_cast<QComboBox*>(f.control(input));
    QVERIFY(box);
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), typed);
    QCOMPARE(box->currentText(), shown);

    // Focus belongs to the active window, so the window must be active before setFocus() can show
    // up in QApplication::focusWidget().
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    box->setFocus();
    // The focus is on the combo box and not on its edit field, so the keys below take a different
    // way from those sent to the edit field above.
    QCOMPARE(QApplication::focusWidget(), box);
    // Emptied again, otherwise the second round would be appended to the text of the first.
    box->lineEdit()->clear();
    // Sent to the QWindow one by one, as QTest::keyClicks() takes widgets only. The narrowing to
    // char loses nothing while the typed texts in the table stay within ASCII.
    for (QChar typed_character : typed)
        QTest::keyClick(f.window->windowHandle(), char(typed_character.unicode()));
    QCOMPARE(box->currentText(), shown);
}

// Both labels copy the time the window was opened at (07:58:12), not the time of the click;
// nothing is computed from the copied time.
void TestWindowHints::start_time_fill_in() {
    ShownWindow f;
    QVERIFY(f.show());
    const Controls& c = f.c();
    QCOMPARE(c.start_time->text(), QStringLiteral("07:58:12"));
    // Kept before the first click, to compare with after each one.
    const QString balance = c.day_balance->text();

    // Moved away from 07:58 so that a click that copied the current time would show 09 and 30 and
    // fail.
    f.platform.current_time = QDateTime(QDate(2026, 12, 23), QTime(9, 30));
    QTest::mouseClick(c.arrival_aid, Qt::LeftButton);
    QCOMPARE(c.arrival_hour->currentText(), QStringLiteral("07"));
    QCOMPARE(c.arrival_minute->currentText(), QStringLiteral("58"));
    // The arrival label fills only the arrival inputs; the leaving inputs keep their 7 and 7 until
    // their own label is clicked.
    QCOMPARE(c.leaving_hour->currentText(), QStringLiteral("7"));
    QCOMPARE(c.leaving_minute->currentText(), QStringLiteral("7"));
    QCOMPARE(c.day_balance->text(), balance);

    // A third time, different from both the start and the first click, so the leaving inputs can
    // get 07 and 58 only from the start time.
    f.platform.current_time = QDateTime(QDate(2026, 12, 23), QTime(16, 45));
    QTest::mouseClick(c.leaving_aid, Qt::LeftButton);
    QCOMPARE(c.leaving_hour->currentText(), QStringLiteral("07"));
    QCOMPARE(c.leaving_minute->currentText(), QStringLiteral("58"));

    QCOMPARE(c.day_balance->text(), balance);
    // A week row and the total are checked besides the balance, as a computation could also show
    // there.
    QCOMPARE(c.week_hours[2]->text(), QStringLiteral("1"));
    QCOMPARE(c.total_hours->text(), QStringLiteral("5"));
}

QTEST_MAIN(TestWindowHints)
#include "test_window_hints.moc"
