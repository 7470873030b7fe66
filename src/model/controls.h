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

// Every control of the window, by the name it carries (also its objectName).
struct Controls {
    ClickLabel* lblInfo2;
    QLabel* lbl_startzeit;
    ClickLabel* Erklaer;
    QFrame* Frame1;
    QFrame* Frame2;
    QPushButton* cmd_calc;
    QFrame* Frame3;
    QLineEdit* diff_h;
    Row<QPushButton> Woche;
    ClockFace* imgClock;

    // Frame1: arrival and leaving
    QLabel* Label4;
    ClickLabel* Label1;
    QComboBox* kommt_h;
    QLabel* Label7;
    QComboBox* kommt_min;
    ClickLabel* Label2;
    QComboBox* geht_h;
    QLabel* Label8;
    QComboBox* geht_min;

    // Frame2: break and target
    QLabel* Label3;
    QLineEdit* pause_min;
    QLabel* Label6;
    QLineEdit* Kalmor;

    // Frame3: week table
    ClickLabel* lblDel;
    QLabel* Label12;
    Row<QLabel> lblWoche;
    Row<QLineEdit> txt_woche;
    Row<QLabel> lbl_Minuten;
    QPushButton* cmd_addi;
    QLineEdit* gesamt;
    QLabel* lbl_gesamtmin;

    // Lines: the rules over the window and the week table, and the clock hands on the clock
    LineLayer* window_lines;
    LineLayer* week_lines;
    LineShape* Line1;
    LineShape* Line2;
    LineShape* Line3;
    LineShape* SecZ;
    LineShape* StdZ;
    LineShape* MinZ;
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
