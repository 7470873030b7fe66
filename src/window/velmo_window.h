#pragma once

#include "account/time_account.h"
#include "clock/alarm_clock.h"
#include "clock/window_state.h"
#include "model/controls.h"
#include "window/failure_report.h"

#include <QWidget>

class Platform;
class SecondTicker;
class SettingsStore;

// The one window of Velmo. It lays out the controls, wires their events to the time account,
// the clock, the uptime and the hints, restores the entries at start-up and saves them when it
// closes.
class VelmoWindow : public QWidget, public WindowPlacement {
    Q_OBJECT

public:
    VelmoWindow(Platform& platform, SettingsStore& store, QWidget* parent = nullptr);
    ~VelmoWindow() override;

    const Controls& controls() const { return c_; }
    const WindowVariables& variables() const { return vars_; }

    // The tick of `Zeitgeber`; public so that tests can tick with a fake clock.
    void tick();

    // Writes the eleven entries to the store. Returns false, after telling the user when
    // `tell_user` is set, if the store could not be written.
    bool save_entries(bool tell_user);

    // Saves the entries once for the end of the program, unless a close has saved them already.
    // Also for an end the window never sees, such as the X server going away.
    void save_for_the_end(bool tell_user);

    // WindowPlacement: the window's place in twips of the screen.
    float left() const override;
    float top() const override;
    void set_left(float twips) override;
    void set_top(float twips) override;
    void move_to(float left, float top) override;
    float outer_width() const override;
    float outer_height() const override;
    void make_visible() override;
    void show_in_front() override;
    void make_invisible() override;

signals:
    // The window was closed and its entries saved; the program ends, hidden or not.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void mark_today(const QString& weekday);
    void keep_on_screen();
    void wire_account();
    void wire_clock();
    void ComputerZeit();
    void show_uptime_message();
    void delete_clicked();

    // Runs one handler step; a Failure stops it there and is reported to the user.
    template <typename Step> bool guarded(Step&& step);

    void apply_position();

    Platform& platform_;
    SettingsStore& store_;
    Controls c_;
    WindowVariables vars_;
    TimeAccount account_;
    AlarmClock clock_;
    SecondTicker* Zeitgeber = nullptr;

    // The place in twips as last set; the pixels follow from it, so rounding never makes it drift.
    float left_twips_ = 0;
    float top_twips_ = 0;
    QPoint placed_at_;
    bool placed_ = false;

    FailureReport failures_;
    bool saved_on_close_ = false;
};
