// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders Velmo's window as a user sees it on a Wednesday afternoon into a PNG file, for the
// README. The window is drawn off screen from a fixed clock, so the picture is the same on every
// machine.
#include "platform/platform.h"
#include "settings/settings_store.h"
#include "widgets/click_label.h"
#include "window/velmo_window.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <cstdio>

namespace {

class AfternoonPlatform : public Platform {
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 23), QTime(16, 12, 38)); }
    qint64 uptime_ms() const override { return (8 * 60 + 21) * 60 * 1000 + 17000; }
    qint16 key_state(int) override { return 0; }
    Desk monitors() const override { return {{QRect(0, 0, 1920, 1080), true}}; }
    void on_monitors_changed(QObject*, std::function<void()>) override {}
    // The picture is taken far from the leaving minute: nothing shakes, nothing is paced.
    qint64 steady_ns() const override { return 0; }
    void pause_ns(qint64) override {}
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: velmo_screenshot <file.png>\n", stderr);
        return 2;
    }
    QTemporaryDir folder;
    const QString ini = folder.filePath(QStringLiteral("Velmo.ini"));
    {
        SettingsStore week(ini);
        const char* const entries[][2] = {
            {"Pause_min", "45"},     {"Kalmor", "8"},           {"kommt_h", "07"},
            {"kommt_min", "30"},     {"geht_h", "16"},          {"geht_min", "30"},
            {"txt_woche(0)", "0,5"}, {"txt_woche(1)", "-0,25"}, {"txt_woche(2)", "0"},
            {"txt_woche(3)", "0"},   {"txt_woche(4)", "0"},
        };
        for (const auto& [key, text] : entries)
            week.write_setting(QStringLiteral("Optionen"), QString::fromUtf8(key),
                               QString::fromUtf8(text));
        if (week.commit())
            return 1;
    }
    AfternoonPlatform platform;
    SettingsStore store(ini);
    VelmoWindow window(platform, store);
    window.show();
    window.tick();
    window.controls().calc_button->click();
    // The pointer came to rest on the window: the uptime and switch-on lines.
    QMouseEvent move(QEvent::MouseMove, QPointF(480, 360), QPointF(480, 360), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
    QApplication::processEvents();
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "velmo_screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
