// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/click_label.h"
#include "widgets/clock_face.h"
#include "widgets/pictures.h"
#include "widgets/twips.h"
#include "window_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

// Checks a started window's control tree, texts, time lists, tab order, colours, pictures, clock
// hands and accessible names. QTest calls the private slots in the order they stand, and a slot
// ending in _data fills the rows that the slot of the same name then fetches one at a time. The
// cases share one window through f, which initTestCase starts once, so whatever a case leaves
// changed is there for the next. Cases about the state right after the start build a WindowFixture
// of their own, and the one about the bare layout builds the controls on an empty host.
class TestWindowModel : public QObject {
    Q_OBJECT

    WindowFixture f;

    // Searches the whole tree below the window by object name, so controls nested in frames are
    // found too. The window itself is not among its own children, and an unknown name gives null,
    // which callers check before going on.
    QWidget* control(const QString& name) { return f.window->findChild<QWidget*>(name); }

private slots:
    // QTest runs this once before the first case, not before each one; every use of f.window or
    // f.c() depends on it.
    void initTestCase() { f.start(); }

    void window_has_the_layout_size() {
        QCOMPARE(f.window->objectName(), QStringLiteral("Velmo"));
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Velmo"));
        // That is 12 twips to a pixel: 6132 / 12 = 511 and 4488 / 12 = 374.
        QCOMPARE(f.window->size(), QSize(511, 374)); // 6132 × 4488 twips
        // Equal minimum and maximum sizes keep the user from resizing the window.
        QCOMPARE(f.window->minimumSize(), f.window->maximumSize());
    }

    void controls_stand_in_their_places_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        // Positions are relative to the parent named in the row, not to the window, as
        // QWidget::geometry() reports them.
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QByteArray>("kind");
        auto row = [](const char* name, const char* parent, QRect twips, const char* kind) {
            QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(parent) << twips
                                << QByteArray(kind);
        };
        // At 12 twips to a pixel, 1764 is 147, the side of the dial image that pictures_and_cursor
        // expects.
        row("imgClock", "Velmo", QRect(216, 2100, 1764, 1764), "ClickLabel");
        row("cmd_calc", "Velmo", QRect(105, 1470, 2415, 375), "QPushButton");
        row("Frame3", "Velmo", QRect(2835, 1560, 3135, 2775), "QFrame");
        row("Erklaer", "Velmo", QRect(2625, 360, 1485, 1185), "ClickLabel");
        row("kommt_h", "Frame1", QRect(840, 360, 615, 315), "QComboBox");
        row("geht_min", "Frame1", QRect(1560, 720, 735, 315), "QComboBox");
        row("Kalmor", "Frame2", QRect(1200, 720, 255, 285), "QLineEdit");
        row("txt_woche(4)", "Frame3", QRect(1200, 1920, 735, 285), "QLineEdit");
        row("lbl_Minuten(2)", "Frame3", QRect(2160, 1200, 735, 255), "QLabel");
        row("lblWoche(3)", "Frame3", QRect(210, 1560, 855, 225), "QLabel");
        row("gesamt", "Frame3", QRect(1200, 2385, 735, 285), "QLineEdit");
        row("Woche(2)", "Velmo", QRect(4410, 2715, 975, 255), "QPushButton");
    }
    void controls_stand_in_their_places() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, twips);
        QFETCH(QByteArray, kind);
        QWidget* widget = control(name);
        // QVERIFY2 leaves the case on null, so the lines below may dereference the widget.
        QVERIFY2(widget, qPrintable(name));
        // inherits() goes by the class name in the meta-object and accepts subclasses, so a row
        // names the least a control must be.
        QVERIFY(widget->inherits(kind));
        QCOMPARE(widget->parentWidget()->objectName(), parent);
        // Not every row divides evenly (1470 / 12 = 122.5), so the rounding to whole pixels is
        // left to pixel_rect and the rows stay in twips.
        QCOMPARE(widget->geometry(),
                 pixel_rect(twips.x(), twips.y(), twips.width(), twips.height()));
    }

    void initial_texts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // The runs of blanks belong to the text: the comparison is exact, so one blank more or
        // less fails the row.
        QTest::newRow("Label4") << "Label4" << QStringLiteral("[h]                  [min]");
        QTest::newRow("Label12") << "Label12" << QStringLiteral("in [h]:              in [min] :");
        QTest::newRow("Label1") << "Label1" << QStringLiteral("kommt-->");
        QTest::newRow("Label2") << "Label2" << QStringLiteral("geht-->");
        QTest::newRow("lblDel") << "lblDel" << QStringLiteral("löschen");
        QTest::newRow("Label3") << "Label3" << QStringLiteral("Pause [min]:");
        QTest::newRow("Label6") << "Label6" << QStringLiteral("Kalmor[h]:");
        QTest::newRow("lblWoche(3)") << "lblWoche(3)" << QStringLiteral("Donnerstag");
        QTest::newRow("Woche(4)") << "Woche(4)" << QStringLiteral("Freitag");
        QTest::newRow("cmd_calc") << "cmd_calc" << QStringLiteral("calc");
        QTest::newRow("cmd_addi") << "cmd_addi" << QStringLiteral("=");
        QTest::newRow("Erklaer") << "Erklaer" << QString();
    }
    void initial_texts() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QWidget* widget = control(name);
        QVERIFY(widget);
        // Reading the text as a property lets one case serve labels and buttons alike, without a
        // cast to each class.
        QCOMPARE(widget->property("text").toString(), text);
    }

    void banner_names_the_planner() {
        // Only the beginning is held fixed; what follows the blanks may vary.
        QVERIFY(f.c().banner_line->text().startsWith(QStringLiteral("Kalmorplaner      ")));
    }

    // Hours run from 1 to 23 without a zero, so an entry's index is the hour less one: index 8
    // holds "9". Minutes start at 00, have two digits, and their index is the minute itself.
    void time_inputs_have_fixed_lists() {
        for (QComboBox* box : {f.c().arrival_hour, f.c().leaving_hour}) {
            QCOMPARE(box->count(), 23);
            QCOMPARE(box->itemText(0), QStringLiteral("1"));
            QCOMPARE(box->itemText(8), QStringLiteral("9"));
            QCOMPARE(box->itemText(22), QStringLiteral("23"));
        }
        for (QComboBox* box : {f.c().arrival_minute, f.c().leaving_minute}) {
            QCOMPARE(box->count(), 60);
            QCOMPARE(box->itemText(0), QStringLiteral("00"));
            QCOMPARE(box->itemText(59), QStringLiteral("59"));
        }
    }

    void time_inputs_take_any_text_and_add_none() {
        QComboBox* box = f.c().leaving_hour;
        // Neither "07" nor "[h]" is an entry of the list, which has "7"; the box must keep such
        // text as it stands.
        box->setEditText(QStringLiteral("07"));
        QCOMPARE(box->currentText(), QStringLiteral("07"));
        box->setEditText(QStringLiteral("[h]"));
        QCOMPARE(box->currentText(), QStringLiteral("[h]"));
        // "1" is an entry and also the beginning of "10" to "19", so completion would show here.
        // Return is sent because an editable box may take typed text into its list at that key;
        // the count must stay 23. The case leaves "1" in the box.
        box->lineEdit()->setText(QStringLiteral("1"));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(box->count(), 23);
        QCOMPARE(box->currentText(), QStringLiteral("1")); // not completed to "10"
        // Nor is anything typed completed from the list: no box has a completer.
        for (QComboBox* time :
             {f.c().arrival_hour, f.c().arrival_minute, f.c().leaving_hour, f.c().leaving_minute})
            QVERIFY(!time->completer());
    }

    // A time box's list opens with its fixed entries; the entry chosen becomes the box's text.
    void time_lists_open_and_choose_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("chosen");
        // Row 6 is "7" because the hours begin at 1; in the next row 45 is "45" because the
        // minutes begin at 0.
        QTest::newRow("kommt_h") << "kommt_h" << 23 << 6 << QStringLiteral("7");
        QTest::newRow("geht_min") << "geht_min" << 60 << 45 << QStringLiteral("45");
    }
    void time_lists_open_and_choose() {
        QFETCH(QString, name);
        QFETCH(int, entries);
        QFETCH(int, row);
        QFETCH(QString, chosen);
        auto* box = f.window->findChild<QComboBox*>(name);
        QVERIFY(box);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // Kept for the last line, since the box belongs to the shared window.
        const QString before = box->currentText();
        box->showPopup();
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        // The open list lives in a popup window of its own, not inside Velmo's.
        QVERIFY(list->window() != f.window.get());
        QCOMPARE(list->model()->rowCount(), entries);
        // This only marks the entry in the view; the Return that follows chooses it and closes the
        // list.
        list->setCurrentIndex(list->model()->index(row, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(box->currentText(), chosen);
        QCOMPARE(box->count(), entries);
        // Puts back the text alone; the box's current index stays on the chosen row. A check
        // failing earlier leaves the case before this line.
        box->setEditText(before);
    }

    void data_holders_are_never_seen() {
        // A child of a hidden window is never visible, so without showing the window first the
        // checks below would prove nothing.
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QList<QWidget*> holders{f.c().day_balance, f.c().start_time};
        for (QPushButton* button : f.c().weekday_buttons)
            holders << button;
        for (QWidget* holder : holders) {
            QVERIFY2(!holder->isVisible(), qPrintable(holder->objectName()));
            QCOMPARE(holder->focusPolicy(), Qt::NoFocus);
        }
    }

    void tab_moves_through_the_inputs_in_order() {
        f.window->show();
        f.window->activateWindow();
        // Keyboard focus needs an active window; without this wait focusWidget() could still be
        // null.
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.c().arrival_hour->setFocus();
        // Hours come before minutes, and the week's fields run backwards from 4 to 0. The
        // fourteenth Tab must arrive at kommt_h, so an additional stop anywhere on the way breaks
        // a comparison.
        const QStringList order{QStringLiteral("geht_h"),       QStringLiteral("kommt_min"),
                                QStringLiteral("geht_min"),     QStringLiteral("pause_min"),
                                QStringLiteral("Kalmor"),       QStringLiteral("gesamt"),
                                QStringLiteral("txt_woche(4)"), QStringLiteral("txt_woche(3)"),
                                QStringLiteral("txt_woche(2)"), QStringLiteral("txt_woche(1)"),
                                QStringLiteral("txt_woche(0)"), QStringLiteral("cmd_addi"),
                                QStringLiteral("cmd_calc"),     QStringLiteral("kommt_h")};
        for (const QString& next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            // A combo box's edit field holds the focus on behalf of its box.
            if (focus && focus->parentWidget() && qobject_cast<QComboBox*>(focus->parentWidget()))
                focus = focus->parentWidget();
            QVERIFY(focus);
            QCOMPARE(focus->objectName(), next);
        }
    }

    void colours_and_borders() {
        const QColor yellow(255, 255, 0);
        QCOMPARE(f.c().clear_label->palette().color(QPalette::Window), yellow);
        QCOMPARE(f.c().clear_label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // A palette's Window colour is painted behind a child widget only when it fills its
        // background, so colour and flag are checked together.
        QVERIFY(f.c().clear_label->autoFillBackground());
        QCOMPARE(f.c().total_minutes->palette().color(QPalette::Window), QColor(128, 128, 128));
        QVERIFY(f.c().total_minutes->autoFillBackground());
        QCOMPARE(f.c().total_minutes->frameShape(), QFrame::Box);
        for (QLabel* minutes : f.c().week_minutes) {
            QVERIFY(!minutes->autoFillBackground()); // the black frame shows through
            QCOMPARE(minutes->frameShape(), QFrame::Box);
            QCOMPARE(minutes->palette().color(QPalette::WindowText), QColor(255, 255, 128));
        }
        QCOMPARE(f.window->palette().color(QPalette::Window), QColor(Qt::black));
    }

    void pictures_and_cursor() {
        QCOMPARE(dial_image().size(), QSize(147, 147));
        QCOMPARE(icon_image().size(), QSize(148, 147));
        // Asking for the picture's own size avoids scaling. The expected image is converted
        // because images of different formats do not compare equal.
        QCOMPARE(f.window->windowIcon().pixmap(QSize(148, 147)).toImage(),
                 icon_image().convertToFormat(QImage::Format_ARGB32_Premultiplied));
        const QCursor hand = hand_cursor();
        QCOMPARE(hand.hotSpot(), QPoint(0, 0));
        QCOMPARE(hand.bitmap().size(), QSize(32, 32));
        // The casts give the braced list a single element type, which the loop needs to deduce it.
        for (QWidget* aid :
             {static_cast<QWidget*>(f.c().clear_label), static_cast<QWidget*>(f.c().arrival_aid),
              static_cast<QWidget*>(f.c().leaving_aid), static_cast<QWidget*>(f.c().clock_face)})
            QCOMPARE(aid->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(f.c().calc_button->cursor().shape(), Qt::ArrowCursor);
    }

    // No window and no tick are involved here, so the hands are still as build_controls sets them.
    // The second hand, for example, is 3260 − 2310 = 950 long and vertical.
    void hands_as_laid_out() {
        QWidget host;
        const Controls c = build_controls(&host);
        QCOMPARE(c.clock_face->second_hand(), QLineF(1290, 3260, 1290, 2310));
        QCOMPARE(c.clock_face->hour_hand(), QLineF(1300, 3250, 630, 3250));
        QCOMPARE(c.clock_face->minute_hand(), QLineF(1300, 3260, 1300, 2310));
    }

    // The window is first drawn with the hands at the start time, where the first tick in the
    // same second would put them, not where the layout has them.
    void hands_start_at_the_start_time() {
        WindowFixture fresh;
        fresh.start();
        // Copies taken before the tick, in the order second, hour, minute; the comparisons after
        // it rely on that order.
        const QLineF hands[] = {fresh.c().clock_face->second_hand(),
                                fresh.c().clock_face->hour_hand(),
                                fresh.c().clock_face->minute_hand()};
        QVERIFY(hands[0] != QLineF(1290, 3260, 1290, 2310));
        QVERIFY(hands[1] != QLineF(1300, 3250, 630, 3250));
        fresh.window->tick();
        QCOMPARE(fresh.c().clock_face->second_hand(), hands[0]);
        QCOMPARE(fresh.c().clock_face->hour_hand(), hands[1]);
        QCOMPARE(fresh.c().clock_face->minute_hand(), hands[2]);
    }

    void inputs_and_buttons_have_distinct_accessible_names() {
        QStringList names;
        QList<QWidget*> inputs{f.c().arrival_hour,   f.c().arrival_minute, f.c().leaving_hour,
                               f.c().leaving_minute, f.c().break_minutes,  f.c().target_hours,
                               f.c().total_hours,    f.c().calc_button,    f.c().add_up_button};
        for (QLineEdit* row : f.c().week_hours)
            inputs << row;
        for (QWidget* input : inputs) {
            QVERIFY2(!input->accessibleName().isEmpty(), qPrintable(input->objectName()));
            names << input->accessibleName();
        }
        // Two inputs sharing a name would shorten the list, and the sizes would then differ.
        names.removeDuplicates();
        QCOMPARE(names.size(), inputs.size());
        QCOMPARE(f.c().week_hours[0]->accessibleName(), QStringLiteral("Montag, Saldo in Stunden"));
        QVERIFY(f.c().clear_label->accessibleName().isEmpty()); // a label is named by its text
    }

    // Uses a fresh window because earlier cases have already shown and operated the shared one.
    void uptime_and_alarm_count_start_at_zero() {
        WindowFixture fresh;
        fresh.start();
        const UptimeReading& uptime = fresh.window->uptime();
        QCOMPARE(uptime.uptime_ms, 0);
        QCOMPARE(uptime.uptime_h, 0);
        QCOMPARE(uptime.uptime_min, 0);
        QCOMPARE(fresh.window->alarm_clock().alarm_count(), qint16(0));
    }
};

// Supplies a main with a QApplication, which widgets need. The moc output is included below it
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestWindowModel)
#include "test_window_model.moc"
