// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/velmo_window.h"

#include "account/week_totals.h"
#include "clock/desk_places.h"
#include "clock/second_ticker.h"
#include "conversions/conversions.h"
#include "conversions/failure.h"
#include "dialogs/message_boxes.h"
#include "hints/window_hints.h"
#include "platform/platform.h"
#include "platform/window_system.h"
#include "settings/settings_store.h"
#include "uptime/computer_time.h"
#include "user_lines/velmo_lines.h"
#include "widgets/click_label.h"
#include "widgets/clock_face.h"
#include "widgets/control_colours.h"
#include "widgets/pictures.h"
#include "widgets/twips.h"
#include "window/start_time_fill.h"
#include "window/stored_entries.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMoveEvent>
#include <QTimer>

VelmoWindow::VelmoWindow(Platform& platform, SettingsStore& store, QWidget* parent)
    : QWidget(parent)
    , platform_(platform)
    , store_(store)
    , icon_(icon_image)
    , controls_(build_controls(this))
    , account_(controls_)
    , placement_(*this)
    , alarm_clock_(controls_, placement_, platform_)
    , failures_(this) {
    setObjectName(QStringLiteral("Velmo"));
    setWindowTitle(QStringLiteral("Velmo"));
    setWindowIcon(QIcon(QPixmap::fromImage(icon_.take())));
    setFixedSize(to_pixels(6132), to_pixels(4488));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint);

    wire_account();
    wire_clock();
    wire_hints(this, controls_, [this] { show_uptime(); });
    wire_start_time_fill(this, controls_);
    connect(controls_.status_line, &ClickLabel::clicked, this, &VelmoWindow::show_uptime_message);
    load();
    // A monitor taken away from under the window, shown or hidden, no longer holds it.
    platform_.on_monitors_changed(this, [this] { keep_on_desk(); });

    ticker_ = new SecondTicker(platform_, this);
    ticker_->setObjectName(QStringLiteral("Zeitgeber"));
    connect(ticker_, &SecondTicker::tick, this, &VelmoWindow::tick);
    ticker_->start();
    controls_.arrival_hour->setFocus();
}

VelmoWindow::~VelmoWindow() = default;

// Start-up: today, the start time, the stored entries, the computations, today's row and the
// fit to the monitors. A stored text that is no number stops the computation it meets and is
// reported once the window is seen; today's row is still marked and the window still fitted,
// so that a later "calc" cannot write into the wrong day.
void VelmoWindow::load() {
    const QDateTime now = platform_.now();
    const QString weekday = weekday_name(now.date());
    controls_.start_time->setText(time_text(now.time()));
    restore_entries(store_, controls_);
    guarded([this] {
        account_.compute_day_balance();
        account_.add_up_week();
    });
    mark_today(weekday);
    keep_on_desk();
    // The clock shows the time from its first frame on, not the hands of the layout.
    guarded([&] { controls_.clock_face->show_time(time_text(now.time())); });
}

void VelmoWindow::mark_today(const QString& weekday) {
    for (int i = 0; i < 5; ++i) {
        set_back_colour(controls_.weekday_buttons[i],
                        controls_.weekday_buttons[i]->text() == weekday ? colours::today
                                                                        : colours::button_face);
        guarded([&] { account_.colour_balance(controls_.week_hours[i], hours_field(i)); });
    }
}

void VelmoWindow::keep_on_desk() {
    const QPointF place(placement_.left(), placement_.top());
    const QPointF fitted =
        fitted_on_desk(platform_.monitors(),
                       QRectF(place, QSizeF(placement_.outer_width(), placement_.outer_height())));
    if (fitted != place)
        placement_.move_to(float(fitted.x()), float(fitted.y()));
}

// The window manager's frame is known only once the window is on the screen; the fit then
// counts it, once. Without a frame there is nothing to count.
void VelmoWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!frame_counted_ && isVisible() && placement_.frame_reported()) {
        frame_counted_ = true;
        keep_on_desk();
    }
}

// No question here: the program may be ending for the system or the session, which do not wait.
// What could not be saved the store keeps elsewhere and tells of at the next start.
bool VelmoWindow::save_entries() {
    write_entries(store_, controls_);
    const std::optional<QString> failure = store_.commit();
    last_failure_ = failure.value_or(QString());
    if (!failure)
        return true;
    qCWarning(velmo_lines, "%s", qUtf8Printable(*failure));
    return false;
}

void VelmoWindow::save_for_the_session() {
    may_ask_at_close_ = false;
    save_entries();
}

void VelmoWindow::close_for_the_system() {
    may_ask_at_close_ = false;
    close();
}

void VelmoWindow::save_for_the_end() {
    if (saved_on_close_)
        return;
    saved_on_close_ = true;
    entries_lost_ = !save_entries() && store_.entries_kept_nowhere();
}

// A full disk may refuse the store and the file for kept entries alike: then only the user can
// help, by making room, and is asked before the entries are given up.
void VelmoWindow::save_at_the_close() {
    save_for_the_end();
    while (entries_lost_ && may_ask_at_close_ && ask_to_retry_save(this, last_failure_))
        entries_lost_ = !save_entries() && store_.entries_kept_nowhere();
}

void VelmoWindow::closeEvent(QCloseEvent* event) {
    emit closing();
    save_at_the_close();
    event->accept();
    emit closed();
}

// Once the user turns to the window, it no longer asks for attention.
void VelmoWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        set_urgency_hint(windowHandle(), false);
}

void VelmoWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    failures_.window_shown();
    // Said once the window is first seen; the entries shown are the defaults, all of them when
    // the store could not be read, those of values that hold no text otherwise, or ones that
    // were not saved before.
    if (!store_failure_told_) {
        store_failure_told_ = true;
        std::optional<QString> failure = store_.read_failure();
        if (!failure)
            failure = store_.read_notice();
        if (failure)
            QTimer::singleShot(0, this,
                               [this, text = *failure] { open_store_unreadable(this, text); });
        if (const std::optional<QString> kept = store_.kept_from_before())
            QTimer::singleShot(0, this, [this, text = *kept] { open_entries_kept(this, text); });
    }
}

void VelmoWindow::tick() {
    guarded([this] { alarm_clock_.tick(); });
}

void VelmoWindow::recall() {
    alarm_clock_.recall();
    flush_window_system();
}

void VelmoWindow::wire_account() {
    connect(controls_.calc_button, &QPushButton::clicked, this,
            [this] { guarded([this] { account_.calc_clicked(); }); });
    connect(controls_.add_up_button, &QPushButton::clicked, this,
            [this] { guarded([this] { account_.add_up_clicked(); }); });
    connect(controls_.clear_label, &ClickLabel::clicked, this, &VelmoWindow::delete_clicked);
}

void VelmoWindow::delete_clicked() {
    if (confirm_delete_all(this))
        account_.clear_week();
}

void VelmoWindow::wire_clock() {
    connect(controls_.clock_face, &ClickLabel::clicked, this,
            [this] { alarm_clock_.clock_clicked(); });
}

void VelmoWindow::show_uptime() {
    guarded([this] {
        const UptimeReading reading = computer_time(platform_.uptime_ms(), platform_.now());
        uptime_ = reading;
        controls_.status_line->setText(reading.uptime_line);
        controls_.banner_line->setText(reading.switch_on_line);
    });
}

void VelmoWindow::show_uptime_message() {
    show_information(this, uptime_message(uptime_.uptime_h, uptime_.uptime_min),
                     uptime_message_title());
}

template <typename Step> bool VelmoWindow::guarded(Step&& step) {
    try {
        step();
        return true;
    } catch (const Failure& failure) {
        failures_.report(failure);
        return false;
    }
}
