// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A headless desktop session as the desktop suite drives and reads it: a keyboard and a mouse
// for the whole desktop, what the desktop shows of the windows, and the ways in which desktops
// differ where velmo comes back. KdeDesktop and GnomeDesktop are the desktops.
#include "real_velmo.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

// The title of the native Wayland window (native_window.cpp).
inline const QString native_title = QStringLiteral("Fremdes Fenster");

// What the desktop shows of the windows, by their titles: their stacking, bottom to top, which
// has the focus and which ask for attention.
struct Desk {
    QStringList bottom_to_top;
    QString focus;
    QStringList asking_for_attention;

    bool velmo_above_native() const {
        const qsizetype velmo_at = bottom_to_top.lastIndexOf(QStringLiteral("Velmo"));
        const qsizetype native_at = bottom_to_top.lastIndexOf(native_title);
        return native_at >= 0 && velmo_at > native_at;
    }
    QString seen() const {
        return bottom_to_top.join(QLatin1Char('|')) + QStringLiteral(", focus: ") + focus +
               QStringLiteral(", asking: ") + asking_for_attention.join(QLatin1Char('|'));
    }
};

// Where a desktop lets a window that asks for the top right of the screen be.
struct TopRight {
    int lowest_top; // the top at most this far down, below a bar the desktop keeps at the top
    int left_slack; // the left edge at most this many pixels from where velmo puts it
};

class Desktop {
public:
    enum class Key { f12, a };

    virtual ~Desktop() = default;

    // What the tests say when they run outside the session: "the KDE session of …".
    virtual QString session() const = 0;
    // The environment variables of the session that the tests need, beyond those of every one.
    virtual QStringList session_variables() const = 0;
    // Connects the keyboard and the mouse.
    virtual bool start() = 0;
    // Undoes what a case gave the desktop (keys, settings); false when it cannot.
    virtual bool forget_settings() { return true; }

    virtual bool key(Key key, bool down) = 0;
    // A click of the left button at a point of the whole desktop.
    virtual bool click(QPoint at) = 0;
    // How many clicks on the clock it may take to hide velmo, where the desktop now and then
    // takes a click for the start of a drag or gives it to the window below.
    virtual int clicks_to_hide() const { return 1; }

    virtual std::optional<Desk> look() = 0;
    // Velmo's window as the desktop shows it on the screen.
    virtual QRect velmo_frame(const RealVelmo::Seen& window) = 0;
    virtual TopRight top_right() const = 0;

    // Whether the desktop gives programs keys through the global shortcuts portal.
    virtual bool offers_global_shortcuts() const = 0;
    // The user's answer, given beforehand, to the question a desktop may ask when velmo asks
    // for F12 there, so that no dialog of the desktop's own takes the focus.
    virtual bool give_f12_through_the_portal() { return true; }
};
