// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "account/time_account.h"
#include "clock/alarm_clock.h"
#include "uptime/computer_time.h"
#include "widgets/controls.h"
#include "widgets/drawn_ahead.h"
#include "window/failure_report.h"
#include "window/twip_placement.h"

#include <QWidget>

class Platform;
class SecondTicker;
class SettingsStore;

// The one window of Velmo. It lays out the controls, wires their events to the time account,
// the clock, the uptime and the hints, restores the entries at start-up and saves them when it
// closes.
class VelmoWindow : public QWidget {
    Q_OBJECT

public:
    VelmoWindow(Platform& platform, SettingsStore& store, QWidget* parent = nullptr);
    ~VelmoWindow() override;

    const Controls& controls() const { return controls_; }
    // The uptime as the pointer last read it; all 0 before.
    const UptimeReading& uptime() const { return uptime_; }
    const AlarmClock& alarm_clock() const { return alarm_clock_; }

    // The second ticker's tick; public so that tests can tick with a fake clock.
    void tick();
    // Calls the window back as F12 does: visible, at the top near the right edge of the primary
    // monitor.
    void recall();

    // Writes the eleven entries to the store. Returns false, after a line on the error output, if
    // the store could not be written; the store then keeps them for the next start, which tells
    // the user. Asks nothing, so it never holds up the end of the program.
    bool save_entries();

    // For the end of the desktop session, which does not wait: saves the entries, and from now
    // on the close asks nothing.
    void save_for_the_session();
    // Closes the window for the system (a request to end the process), asking nothing.
    void close_for_the_system();
    // Whether the entries of this session could be neither saved nor kept at the close.
    bool entries_lost() const { return entries_lost_; }

    // Saves the entries once for the end of the program, unless a close has saved them already.
    // Also for an end the window never sees, such as the X server going away.
    void save_for_the_end();

    // The window's place in twips of the screen, as the clock moves it.
    WindowPlacement& placement() { return placement_; }

signals:
    // The window is closing; its entries are saved next.
    void closing();
    // The window was closed and its entries saved; the program ends, hidden or not.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void load();
    void mark_today(const QString& weekday);
    // The fit of start-up: the window onto the monitor that holds most of it.
    void keep_on_desk();
    void wire_account();
    void wire_clock();
    void show_uptime();
    void show_uptime_message();
    void delete_clicked();
    // Saves at the close; what could be kept nowhere the user may try again to save, unless the
    // system or the session is ending.
    void save_at_the_close();

    // Runs one handler step; a Failure stops it there and is reported to the user.
    template <typename Step> bool guarded(Step&& step);

    Platform& platform_;
    SettingsStore& store_;
    DrawnAhead icon_; // drawn while the controls are built
    Controls controls_;
    UptimeReading uptime_;
    TimeAccount account_;
    TwipPlacement placement_;
    AlarmClock alarm_clock_;
    SecondTicker* ticker_ = nullptr;
    FailureReport failures_;
    bool saved_on_close_ = false;
    bool may_ask_at_close_ = true; // false once the system or the session ends the program
    bool entries_lost_ = false;
    QString last_failure_; // what the last save could not do, for the user
    bool store_failure_told_ = false;
    bool frame_counted_ = false;
};
