// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/controls.h"

#include "conversions/conversions.h"
#include "widgets/click_label.h"
#include "widgets/clock_face.h"
#include "widgets/control_colours.h"
#include "widgets/drawn_ahead.h"
#include "widgets/layout_faces.h"
#include "widgets/line_shape.h"
#include "widgets/pictures.h"
#include "widgets/time_key_filter.h"
#include "widgets/twips.h"

#include <QApplication>
#include <QCompleter>
#include <QFontMetrics>
#include <QVariant>

namespace {

// Fonts name the face the layout was drawn with, or the faces that draw it (layout_faces());
// where none is there, a face of the same kind serves: a serif one for "MS Serif", a sans-serif
// one for "MS Sans Serif".
QFont layout_font(const QString& family, qreal points, bool bold) {
    QFont font;
    font.setFamilies(layout_faces(family));
    font.setStyleHint(family == QLatin1String("MS Serif") ? QFont::Serif : QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The layout's four faces: the window's own, which its controls take on, the bold one of the
// "calc" button, the delete label and the week's total, and the two of the time aids.
QFont window_face() {
    return layout_font(QStringLiteral("MS Sans Serif"), 8, false);
}

QFont bold_face() {
    return layout_font(QStringLiteral("MS Sans Serif"), 7.8, true);
}

QFont arrival_aid_face() {
    return layout_font(QStringLiteral("MS Serif"), 6.6, true);
}

QFont leaving_aid_face() {
    return layout_font(QStringLiteral("MS Serif"), 7.8, true);
}

// Qt loads a face where a text is first laid out in it, and learns the system's fonts at the
// first. Loaded before any control is made, they are ready for the edit fields and for the
// labels of the first frame; meanwhile the session bus, which Qt's accessibility bridge needs at
// the first label's text, is being connected on a thread of its own.
void load_layout_faces() {
    for (const QFont& face : {window_face(), bold_face(), arrival_aid_face(), leaving_aid_face()})
        QFontMetrics(face).height();
}

template <typename Control>
Control* place(Control* control, const QString& name, int left, int top, int width, int height) {
    control->setObjectName(name);
    control->setGeometry(pixel_rect(left, top, width, height));
    return control;
}

// A label draws no background unless it is given a back colour.
template <typename Label = QLabel>
Label* label(QWidget* parent, const QString& name, int left, int top, int width, int height,
             const QString& text, LayoutColour fore) {
    auto* control = place(new Label(text, parent), name, left, top, width, height);
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    set_fore_colour(control, fore);
    return control;
}

QLineEdit* text_box(QWidget* parent, const QString& name, int left, int top, int width, int height,
                    const QString& text) {
    auto* box = place(new QLineEdit(text, parent), name, left, top, width, height);
    set_fore_colour(box, colours::window_text);
    return box;
}

QComboBox* time_box(QWidget* parent, const QString& name, int left, int top, int width,
                    const QStringList& list, const QString& text) {
    auto* box = place(new QComboBox(parent), name, left, top, width, 315);
    // The list first, while the box has no edit field: the entry it makes current meanwhile is
    // not laid out as the field's text only to be cleared again.
    box->addItems(list);
    box->setCurrentIndex(-1);
    // Made editable by handing it its edit field: setEditable() would also build the popup list
    // at once, which the box otherwise builds, alike, when the list first opens. Four lists built
    // ahead cost memory and start-up time that the first frame does not need.
    // The box makes a completer on the list for a field that has none, which nothing here would
    // use: the field comes with an empty one instead, dropped once the box has taken it.
    auto* field = new QLineEdit(box);
    field->setCompleter(new QCompleter(field));
    box->setLineEdit(field);
    delete field->completer();                 // nothing typed is completed from the list
    box->setInsertPolicy(QComboBox::NoInsert); // nor joins it
    box->setEditText(text);
    // Typed keys reach the box first, which hands them to its edit field; both are watched.
    auto* filter = new TimeKeyFilter(box);
    box->installEventFilter(filter);
    box->lineEdit()->installEventFilter(filter);
    return box;
}

QFrame* frame(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* control = place(new QFrame(parent), name, left, top, width, height);
    control->setFrameStyle(QFrame::Box | QFrame::Sunken);
    set_back_colour(control, 0x00000000);
    return control;
}

void thin_border(QLabel* label) {
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
}

struct TimeRow {
    ClickLabel* aid;
    QComboBox* hour;
    QLabel* colon;
    QComboBox* minute;
};

// One row of the times frame: the aid that fills in the time, the hour box, a colon and the
// minute box, the boxes named after the row's stem ("kommt_h", "kommt_min").
TimeRow time_row(QWidget* frame, int top, const QString& aid_name, const QString& aid_text,
                 const QString& colon_name, const QString& stem) {
    TimeRow row;
    row.aid = label<ClickLabel>(frame, aid_name, 60, top + 45, 825, 255, aid_text, 0x00000000);
    set_back_colour(row.aid, 0x0000FFFF);
    row.aid->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    row.hour = time_box(frame, stem + QStringLiteral("_h"), 840, top, 615, hour_list(),
                        QStringLiteral("[h]"));
    row.colon =
        label(frame, colon_name, 1440, top, 255, 255, QStringLiteral(":"), colours::button_text);
    row.minute = time_box(frame, stem + QStringLiteral("_min"), 1560, top, 735, minute_list(),
                          QStringLiteral("[min]"));
    return row;
}

void build_times_frame(Controls& c) {
    QWidget* f = c.times_frame;
    c.times_heading = label(f, QStringLiteral("Label4"), 945, 120, 1365, 255,
                            QStringLiteral("[h]                  [min]"), 0x00E0E0E0);
    const TimeRow arrival = time_row(f, 360, QStringLiteral("Label1"), QStringLiteral("kommt-->"),
                                     QStringLiteral("Label7"), QStringLiteral("kommt"));
    c.arrival_aid = arrival.aid;
    c.arrival_hour = arrival.hour;
    c.arrival_colon = arrival.colon;
    c.arrival_minute = arrival.minute;
    const TimeRow leaving = time_row(f, 720, QStringLiteral("Label2"), QStringLiteral("geht-->"),
                                     QStringLiteral("Label8"), QStringLiteral("geht"));
    c.leaving_aid = leaving.aid;
    c.leaving_hour = leaving.hour;
    c.leaving_colon = leaving.colon;
    c.leaving_minute = leaving.minute;
    c.arrival_aid->setFont(arrival_aid_face());
    c.leaving_aid->setFont(leaving_aid_face());
}

void build_break_frame(Controls& c) {
    QWidget* f = c.break_frame;
    c.break_label = label(f, QStringLiteral("Label3"), 120, 240, 1095, 255,
                          QStringLiteral("Pause [min]:"), 0x00E0E0E0);
    c.break_minutes =
        text_box(f, QStringLiteral("pause_min"), 1200, 240, 375, 285, QStringLiteral("49"));
    c.target_label = label(f, QStringLiteral("Label6"), 120, 720, 975, 255,
                           QStringLiteral("Kalmor[h]:"), 0x00E0E0E0);
    c.target_hours =
        text_box(f, QStringLiteral("Kalmor"), 1200, 720, 255, 285, QStringLiteral("8"));
}

void build_week_frame(Controls& c) {
    QWidget* f = c.week_frame;
    c.clear_label = label<ClickLabel>(f, QStringLiteral("lblDel"), 120, 210, 945, 210,
                                      QStringLiteral("löschen"), colours::red);
    set_back_colour(c.clear_label, 0x0000FFFF);
    c.clear_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    c.clear_label->setFont(bold_face());
    c.week_heading = label(f, QStringLiteral("Label12"), 1200, 120, 1815, 255,
                           QStringLiteral("in [h]:              in [min] :"), 0x00E0E0E0);

    static constexpr int weekday_left[] = {315, 315, 315, 210, 315};
    static constexpr int weekday_top[] = {525, 840, 1200, 1560, 1920};
    static constexpr int weekday_width[] = {750, 750, 750, 855, 750};
    for (int i = 0; i < 5; ++i) {
        const QString day = QStringLiteral("(%1)").arg(i);
        c.weekday_labels[i] =
            label(f, QStringLiteral("lblWoche") + day, weekday_left[i], weekday_top[i],
                  weekday_width[i], 225, weekday_names()[i], 0x0000FFFF);
        c.weekday_labels[i]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        c.week_hours[i] = text_box(f, QStringLiteral("txt_woche") + day, 1200, 480 + 360 * i, 735,
                                   285, QStringLiteral("0"));
        c.week_minutes[i] = label(f, QStringLiteral("lbl_Minuten") + day, 2160, 480 + 360 * i, 735,
                                  255, QString(), 0x0080FFFF);
        thin_border(c.week_minutes[i]);
    }
    c.add_up_button = place(new QPushButton(QStringLiteral("="), f), QStringLiteral("cmd_addi"),
                            720, 2400, 375, 255);
    c.total_hours = text_box(f, QStringLiteral("gesamt"), 1200, 2385, 735, 285, QString());
    c.total_hours->setFont(bold_face());
    c.total_minutes =
        label(f, QStringLiteral("lbl_gesamtmin"), 2160, 2400, 735, 255, QString(), 0x0080FFFF);
    set_back_colour(c.total_minutes, 0x00808080);
    thin_border(c.total_minutes);

    c.week_lines = new LineLayer(f);
    c.week_lines->setObjectName(QStringLiteral("week_lines"));
    c.totals_rule = new LineShape(c.week_lines, QStringLiteral("Line2"),
                                  QLineF(960, 2280, 3000, 2280), 1, colours::window_text);
    c.column_rule = new LineShape(c.week_lines, QStringLiteral("Line3"),
                                  QLineF(2040, 120, 2040, 2640), 1, colours::window_text);
}

void build_window_level(Controls& c, QWidget* w) {
    c.banner_line =
        label<ClickLabel>(w, QStringLiteral("lblInfo2"), 90, 0, 5790, 255,
                          QStringLiteral("Kalmorplaner      Velmo 1.0, Dezember 2026"), 0x00E0E0E0);
    c.start_time =
        label(w, QStringLiteral("lbl_startzeit"), 105, 315, 1455, 255, QString(), 0x00C0C0C0);
    set_back_colour(c.start_time, colours::red);
    c.status_line = label<ClickLabel>(w, QStringLiteral("Erklaer"), 2625, 360, 1485, 1185,
                                      QString(), 0x0000FFFF);
    c.status_line->setWordWrap(true);
    c.times_frame = frame(w, QStringLiteral("Frame1"), 105, 240, 2415, 1095);
    c.break_frame = frame(w, QStringLiteral("Frame2"), 4200, 240, 1815, 1095);
    c.calc_button = place(new QPushButton(QStringLiteral("calc"), w), QStringLiteral("cmd_calc"),
                          105, 1470, 2415, 375);
    c.calc_button->setFont(bold_face());
    c.week_frame = frame(w, QStringLiteral("Frame3"), 2835, 1560, 3135, 2775);
    c.day_balance = text_box(w, QStringLiteral("diff_h"), 1575, 1995, 855, 285, QString());
    c.day_balance->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 5; ++i) {
        c.weekday_buttons[i] =
            place(new QPushButton(weekday_names()[i], w), QStringLiteral("Woche(%1)").arg(i), 4410,
                  1995 + 360 * i, 975, 255);
        set_back_colour(c.weekday_buttons[i], 0x00FFFFFF);
    }
    c.clock_face = place(new ClockFace(w), QStringLiteral("imgClock"), 216, 2100, 1764, 1764);
    c.clock_face->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    build_times_frame(c);
    build_break_frame(c);
    build_week_frame(c);

    // The line layer is made last, so that its rule lies above the other controls.
    c.window_lines = new LineLayer(w);
    c.window_lines->setObjectName(QStringLiteral("window_lines"));
    c.window_rule = new LineShape(c.window_lines, QStringLiteral("Line1"),
                                  QLineF(105, 1440, 5865, 1440), 1, colours::window_text);
}

// Data holders are never seen and never take the focus.
void hide_data_holders(const Controls& c) {
    QList<QWidget*> holders{c.day_balance, c.start_time};
    for (QPushButton* button : c.weekday_buttons)
        holders << button;
    for (QWidget* holder : holders) {
        holder->setFocusPolicy(Qt::NoFocus);
        holder->hide();
    }
}

void set_tab_order(const Controls& c) {
    const QList<QWidget*> order{
        c.arrival_hour,  c.leaving_hour,  c.arrival_minute, c.leaving_minute, c.break_minutes,
        c.target_hours,  c.total_hours,   c.week_hours[4],  c.week_hours[3],  c.week_hours[2],
        c.week_hours[1], c.week_hours[0], c.add_up_button,  c.calc_button};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

// Names a screen reader tells the inputs and buttons by; labels keep their text as their name.
void set_accessible_names(const Controls& c) {
    const std::pair<QWidget*, QString> names[] = {
        {c.arrival_hour, QStringLiteral("Ankunft, Stunde")},
        {c.arrival_minute, QStringLiteral("Ankunft, Minute")},
        {c.leaving_hour, QStringLiteral("Verlassen, Stunde")},
        {c.leaving_minute, QStringLiteral("Verlassen, Minute")},
        {c.break_minutes, QStringLiteral("Pause in Minuten")},
        {c.target_hours, QStringLiteral("Sollstunden pro Tag")},
        {c.calc_button,
         QStringLiteral("Tagessaldo berechnen und beim heutigen Wochentag eintragen")},
        {c.add_up_button, QStringLiteral("Wochensummen berechnen")},
        {c.total_hours, QStringLiteral("Wochensumme in Stunden")},
        {c.clock_face, QStringLiteral("Uhr: ein Klick blendet Velmo aus, F12 blendet es ein")},
    };
    for (const auto& [control, name] : names) {
        control->setAccessibleName(name);
        // On Linux a combo box tells its text as its name; its edit field carries the name.
        if (auto* box = qobject_cast<QComboBox*>(control))
            box->lineEdit()->setAccessibleName(name);
    }
    for (int i = 0; i < 5; ++i)
        c.week_hours[i]->setAccessibleName(weekday_names()[i] +
                                           QStringLiteral(", Saldo in Stunden"));
}

void set_hand_cursor(const Controls& c) {
    const QCursor hand = hand_cursor();
    for (QWidget* control :
         {static_cast<QWidget*>(c.clear_label), static_cast<QWidget*>(c.arrival_aid),
          static_cast<QWidget*>(c.leaving_aid), static_cast<QWidget*>(c.clock_face)})
        control->setCursor(hand);
}

QStringList numbered(int from, int to, int width) {
    QStringList list;
    for (int n = from; n <= to; ++n)
        list << QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
    return list;
}

} // namespace

QStringList hour_list() {
    return numbered(1, 23, 1);
}

QStringList minute_list() {
    return numbered(0, 59, 2);
}

Controls build_controls(QWidget* window) {
    // The dial is drawn meanwhile on another thread.
    DrawnAhead dial(dial_image);
    load_layout_faces();
    Controls c{};
    window->setFont(window_face());
    set_back_colour(window, 0x00000000);
    build_window_level(c, window);
    hide_data_holders(c);
    set_tab_order(c);
    set_hand_cursor(c);
    set_accessible_names(c);
    c.clock_face->setPixmap(QPixmap::fromImage(dial.take()));
    return c;
}
