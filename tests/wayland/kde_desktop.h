// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// KDE Plasma's desktop in the session of kde_session.py: KWin on outputs of 1920 × 1080 (one, or
// two side by side), keys and clicks from KWin's fake input as from a real keyboard and mouse, and
// what KWin knows of the windows from a script that KWin runs.
#include "desktop.h"
#include "session_programs.h"

class KdeDesktop : public Desktop {
public:
    QString session() const override { return QStringLiteral("the KDE session of kde_session.py"); }
    QStringList session_variables() const override {
        return {QStringLiteral("VELMO_FAKE_INPUT"), QStringLiteral("VELMO_KWIN_LOG")};
    }
    bool start() override;

    bool key(Key key, bool down) override;
    bool click(QPoint at) override;

    std::optional<Desk> look() override;
    // KWin shows the window where the X server has it.
    QRect velmo_frame(const RealVelmo::Seen& window) override { return window.geometry; }
    // Velmo's place exactly, at the very top.
    TopRight top_right() const override { return {0, 0}; }

    bool offers_global_shortcuts() const override { return true; }

private:
    LineProgram fake_input_;
};
