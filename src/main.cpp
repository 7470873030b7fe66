// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/qt_texts.h"
#include "platform/session_bus_ahead.h"
#include "platform/system_platform.h"
#include "process/display_connection.h"
#include "process/display_setup.h"
#include "process/message_output.h"
#include "process/store_claim.h"
#include "process/termination_signals.h"
#include "process/user_notice.h"
#include "settings/settings_store.h"
#include "user_lines/velmo_lines.h"
#include "velmo_version.h"
#include "window/velmo_window.h"

#include <QApplication>
#include <cstdlib>
#include <memory>

namespace {

// When the X server goes away (at a shut-down it may end before Velmo has handled the signal
// that asks it to close), Qt ends the program at once with exit(); the entries are saved on
// the way out. Cleared once the event loop has returned.
VelmoWindow* window_to_save = nullptr;

void save_before_exit() {
    if (window_to_save)
        window_to_save->save_for_the_end();
}

} // namespace

int main(int argc, char** argv) {
    install_message_output();
    if (const QString problem = display_problem(); !problem.isEmpty())
        return tell_user_and_end(problem, 2);
    prepare_window_system();
    auto display_watch = std::make_unique<DisplayConnectionWatch>();
    QApplication app(argc, argv);
    display_watch.reset();
    const std::jthread session_bus = connect_session_bus_ahead();
    QApplication::setApplicationName(QStringLiteral("Velmo"));
    QApplication::setOrganizationName(QStringLiteral("Velmo"));
    QApplication::setApplicationVersion(QStringLiteral(VELMO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("de.velmo.velmo"));
    load_german_qt_texts(app);

    // One Velmo per store; a later start calls the running one's window back and ends. The
    // store is read only once it is claimed, so never while another copy still saves into it.
    StoreClaim claim(SettingsStore::current_user_path(), [](const QString& waiting) {
        qCWarning(velmo_lines, "%s", qUtf8Printable(waiting));
    });
    switch (claim.result()) {
    case StoreClaim::Result::handed_over:
        return 0;
    case StoreClaim::Result::unanswered:
        return tell_user_and_end(claim.problem(), 1);
    case StoreClaim::Result::unguarded:
        if (!claim.problem().isEmpty())
            tell_user(claim.problem());
        break;
    case StoreClaim::Result::claimed:
        break;
    }

    SystemPlatform platform;
    SettingsStore store = SettingsStore::for_current_user();
    VelmoWindow window(platform, store);
    QObject::connect(&claim, &StoreClaim::recall_requested, &window, &VelmoWindow::recall);

    // The entries are saved as on a close when the process is told to end or the desktop
    // session ends with Velmo still open.
    TerminationSignals signals_;
    QObject::connect(&signals_, &TerminationSignals::termination_requested, &window,
                     &VelmoWindow::close_for_the_system);
    // From the closing on, later starts wait for the store instead of calling for the window,
    // and further requests to end wait for nothing: the entries are being saved.
    QObject::connect(&window, &VelmoWindow::closing, &claim, &StoreClaim::stop_listening);
    QObject::connect(&window, &VelmoWindow::closing, &signals_,
                     &TerminationSignals::ignore_further_requests);
    // A hidden window closed (by a signal, say) would not end the program by itself.
    QObject::connect(&window, &VelmoWindow::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     &VelmoWindow::save_for_the_session);

    window_to_save = &window;
    std::atexit(save_before_exit);

    window.show();
    const int code = app.exec();
    window_to_save = nullptr;
    // Entries neither saved nor kept: whoever started Velmo learns that the end was no success.
    constexpr int entries_lost_status = 3;
    return code == 0 && window.entries_lost() ? entries_lost_status : code;
}
