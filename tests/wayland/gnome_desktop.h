// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// GNOME's desktop in the session of gnome_session.py: gnome-shell on outputs of 1920 × 1080 (one,
// or two side by side), keys from mutter's remote desktop as from a real keyboard, clicks from a
// virtual pointer of the shell's, what the shell shows of the windows through its Eval, and the
// settings of dconf.
#include "desktop.h"

#include <QDBusMessage>

class GnomeDesktop : public Desktop {
public:
    QString session() const override {
        return QStringLiteral("the GNOME session of gnome_session.py");
    }
    QStringList session_variables() const override {
        return {QStringLiteral("VELMO_GNOME_VERSION")};
    }
    bool start() override;
    // The F12 of the custom key bindings and of the portal, which the cases give.
    bool forget_settings() override;

    bool key(Key key, bool down) override;
    bool click(QPoint at) override;
    int clicks_to_hide() const override { return 3; }

    std::optional<Desk> look() override;
    QRect velmo_frame(const RealVelmo::Seen& window) override;
    // The shell keeps a window's top below its top bar; its frame may lie a pixel beside
    // velmo's place.
    TopRight top_right() const override { return {40, 1}; }

    // GNOME offers them from 48 on.
    bool offers_global_shortcuts() const override;
    bool give_f12_through_the_portal() override;

    // Settings → Keyboard → Custom Shortcuts: F12 starts velmo (on `velmo`'s store).
    bool give_f12_to_the_command(const RealVelmo& velmo);

private:
    bool send_key(uint keysym, bool down);
    QDBusMessage session_call(const QString& method, const QVariantList& arguments);

    QString remote_desktop_session_;
};
