// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

class ClickLabel;
class ClockFace;
class LineShape;
class LineLayer;

template <typename T> using Row = std::array<T*, 5>; // Monday to Friday

// Every control of the window. Each carries the layout's name as its objectName, by which the
// hints and the tests find it.
struct Controls {
    ClickLabel* banner_line;          // `lblInfo2`: the title banner, later the switch-on time
    QLabel* start_time;               // `lbl_startzeit`, hidden: the time of day at start-up
    ClickLabel* status_line;          // `Erklaer`: hints and the uptime
    QFrame* times_frame;              // `Frame1`
    QFrame* break_frame;              // `Frame2`
    QPushButton* calc_button;         // `cmd_calc`: "calc"
    QFrame* week_frame;               // `Frame3`
    QLineEdit* day_balance;           // `diff_h`, hidden: the last day balance in hours
    Row<QPushButton> weekday_buttons; // `Woche`, hidden: their back colour marks today
    ClockFace* clock_face;            // `imgClock`

    // The times frame: arrival and leaving
    QLabel* times_heading;     // `Label4`: "[h]  [min]"
    ClickLabel* arrival_aid;   // `Label1`: "kommt-->"
    QComboBox* arrival_hour;   // `kommt_h`
    QLabel* arrival_colon;     // `Label7`
    QComboBox* arrival_minute; // `kommt_min`
    ClickLabel* leaving_aid;   // `Label2`: "geht-->"
    QComboBox* leaving_hour;   // `geht_h`
    QLabel* leaving_colon;     // `Label8`
    QComboBox* leaving_minute; // `geht_min`

    // The break frame: break and daily target
    QLabel* break_label;      // `Label3`
    QLineEdit* break_minutes; // `pause_min`
    QLabel* target_label;     // `Label6`
    QLineEdit* target_hours;  // `Kalmor`

    // The week frame: the week table
    ClickLabel* clear_label;    // `lblDel`: "löschen"
    QLabel* week_heading;       // `Label12`: "in [h]:  in [min] :"
    Row<QLabel> weekday_labels; // `lblWoche`
    Row<QLineEdit> week_hours;  // `txt_woche`: each day's balance in hours
    Row<QLabel> week_minutes;   // `lbl_Minuten`: the same in minutes
    QPushButton* add_up_button; // `cmd_addi`: "="
    QLineEdit* total_hours;     // `gesamt`
    QLabel* total_minutes;      // `lbl_gesamtmin`

    // The rules over the window and the week table
    LineLayer* window_lines;
    LineLayer* week_lines;
    LineShape* window_rule; // `Line1`: under the day's inputs
    LineShape* totals_rule; // `Line2`: above the totals row
    LineShape* column_rule; // `Line3`: between the hours and the minutes column
};

// Creates every control on `window` with its place, size, texts, colours and fonts, and the
// tab order. Nothing is connected yet.
Controls build_controls(QWidget* window);

// The hour list ("1" … "23") and the minute list ("00" … "59") of the time inputs.
QStringList hour_list();
QStringList minute_list();

// Sets a text box's text the program computed or restored, shown from its first character.
inline void show_text(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->setCursorPosition(0);
}
