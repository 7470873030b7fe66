// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display_connection.h"
#include "platform/store_claim.h"
#include "platform/system_platform.h"
#include "platform/termination_signals.h"
#include "platform/window_system.h"
#include "runtime/message_boxes.h"
#include "runtime/qt_texts.h"
#include "settings/settings_store.h"
#include "velmo_version.h"
#include "window/velmo_window.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// When the X server goes away (at a shut-down it may end before Velmo has handled the signal
// that asks it to close), Qt ends the program at once with exit(); the entries are saved on
// the way out. Cleared once the event loop has returned.
VelmoWindow* window_to_save = nullptr;

void save_before_exit() {
    if (window_to_save)
        window_to_save->save_for_the_end(false);
}

// Velmo is a window; without a display to show it on, say how to get one instead of letting the
// toolkit fail with its own words.
bool has_display() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

// On a Wayland desktop with Xwayland, Velmo runs as an X11 program: only there may a program
// place its own window, as the recall to the top right and the shake do. Native Wayland stays
// the fallback where Xwayland fails, and the user's own choice of platform is kept.
void prefer_xwayland() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
#endif
}

} // namespace

int main(int argc, char** argv) {
    if (!has_display()) {
        std::fputs("velmo: Keine grafische Anzeige gefunden (weder DISPLAY noch WAYLAND_DISPLAY "
                   "ist gesetzt) – starten Sie Velmo in einer Desktop-Sitzung oder mit "
                   "„xvfb-run build/velmo“.\n",
                   stderr);
        return 2;
    }
    prefer_xwayland();
    prepare_window_system();
    auto display_watch = std::make_unique<DisplayConnectionWatch>();
    QApplication app(argc, argv);
    display_watch.reset();
    QApplication::setApplicationName(QStringLiteral("Velmo"));
    QApplication::setOrganizationName(QStringLiteral("Velmo"));
    QApplication::setApplicationVersion(QStringLiteral(VELMO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("de.velmo.velmo"));
    load_german_qt_texts(app);

    // One Velmo per store; a later start calls the running one's window back and ends. The
    // store is read only once it is claimed, so never while another copy still saves into it.
    StoreClaim claim(SettingsStore::current_user_path());
    switch (claim.result()) {
    case StoreClaim::Result::handed_over:
        return 0;
    case StoreClaim::Result::unanswered:
        std::fprintf(stderr, "velmo: %s\n", qUtf8Printable(claim.problem()));
#ifdef Q_OS_WIN
        // Started from the Start menu, the user would otherwise see nothing happen at all.
        show_start_refused(claim.problem());
#endif
        return 1;
    case StoreClaim::Result::unguarded:
        if (!claim.problem().isEmpty())
            std::fprintf(stderr, "velmo: %s\n", qUtf8Printable(claim.problem()));
        break;
    case StoreClaim::Result::claimed:
        break;
    }

    SystemPlatform platform;
    SettingsStore store = SettingsStore::for_current_user();
    VelmoWindow window(platform, store);
    QObject::connect(&claim, &StoreClaim::recallRequested, &window, &VelmoWindow::recall);

    // The entries are saved as on a close when the process is told to end or the desktop
    // session ends with Velmo still open.
    TerminationSignals signals_;
    QObject::connect(&signals_, &TerminationSignals::terminationRequested, &window,
                     &QWidget::close);
    // A hidden window closed (by a signal, say) would not end the program by itself.
    QObject::connect(&window, &VelmoWindow::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window] { window.save_entries(false); });

    window_to_save = &window;
    std::atexit(save_before_exit);

    window.show();
    const int code = app.exec();
    window_to_save = nullptr;
    return code;
}
