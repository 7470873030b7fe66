// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_user.h"
#include "real_velmo.h"
#include "widgets/pictures.h"

#include <QDeadlineTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstring>
#include <sys/stat.h>

// The real program in a real X server (no window manager, so the outer size is the client size).
class TestRealWindow : public QObject {
    Q_OBJECT

private slots:
    void opens_as_laid_out_and_closes_cleanly() {
        RealVelmo velmo;
        QVERIFY(velmo.start());
        const RealVelmo::Seen window = velmo.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY2(window.mapped, "no window titled Velmo appeared");
        QCOMPARE(window.geometry.size(), QSize(511, 374)); // 6132 × 4488 twips

        velmo.close_cleanly(window.id);
        if (QTest::currentTestFailed())
            return;

        // A first start and a close leave the eleven defaults.
        QSettings store(velmo.store_path(), QSettings::IniFormat);
        store.beginGroup(QStringLiteral("Optionen"));
        QCOMPARE(store.childKeys().size(), 11);
        QCOMPARE(store.value(QStringLiteral("Pause_min")).toString(), QStringLiteral("49"));
        for (const char* key : {"Kalmor", "kommt_h", "kommt_min", "geht_h", "geht_min"})
            QCOMPARE(store.value(QString::fromLatin1(key)).toString(), QStringLiteral("7"));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(store.value(QStringLiteral("txt_woche(%1)").arg(i)).toString(),
                     QStringLiteral("1"));
        QCOMPARE(QFile(velmo.store_path()).permissions() & 0x0077, QFileDevice::Permissions());
    }

    // Qt's own warnings, English and nothing the user can act on, stay off the error output:
    // here a runtime folder that others may read, which Qt complains of.
    void qt_warnings_stay_off_the_error_output() {
        RealVelmo velmo;
        QVERIFY(QFile::setPermissions(velmo.runtime.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                                QFile::ExeOwner | QFile::ReadGroup |
                                                                QFile::ExeGroup | QFile::ReadOther |
                                                                QFile::ExeOther));
        QVERIFY(velmo.start({}, QProcess::SeparateChannels));
        const RealVelmo::Seen window = velmo.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY(window.mapped);
        velmo.close_cleanly(window.id);
        QCOMPARE(QString::fromUtf8(velmo.process.readAllStandardError()), QString());
    }

    // What a desktop reads from the window: the class its desktop entry names, so a panel puts
    // the window under Velmo's launcher, and the icon, Velmo's own picture with its transparency.
    void desktop_knows_the_window() {
        RealVelmo velmo;
        QVERIFY(velmo.start());
        const RealVelmo::Seen window = velmo.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY2(window.mapped, "no window titled Velmo appeared");

        const QSettings entry(QStringLiteral(VELMO_DESKTOP_ENTRY), QSettings::IniFormat);
        const QString startup_class =
            entry.value(QStringLiteral("Desktop Entry/StartupWMClass")).toString();
        QVERIFY(!startup_class.isEmpty());
        const QStringList names =
            RealVelmo::x11({QStringLiteral("class"), QString::number(window.id)});
        QCOMPARE(names.size(), 2);
        QCOMPARE(names[1].trimmed(), startup_class);

        QTemporaryDir scratch;
        const QString raw = scratch.filePath(QStringLiteral("icon"));
        const QStringList size =
            RealVelmo::x11({QStringLiteral("icon"), QString::number(window.id), raw});
        QCOMPARE(size.size(), 2);
        QImage icon(size[0].toInt(), size[1].trimmed().toInt(), QImage::Format_ARGB32);
        QFile file(raw);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pixels = file.readAll();
        QCOMPARE(pixels.size(), icon.sizeInBytes());
        std::memcpy(icon.bits(), pixels.constData(), pixels.size());
        QCOMPARE(icon, icon_image().convertToFormat(QImage::Format_ARGB32));

        velmo.close_cleanly(window.id);
    }

    // The title the X server shows is the box's own, with nothing appended.
    void message_box_titles_data() {
        QTest::addColumn<QPoint>("click_at");
        QTest::addColumn<QString>("title");
        QTest::newRow("löschen") << QPoint(285, 156) << QStringLiteral("Kalmor");
        QTest::newRow("status line") << QPoint(280, 80) << QStringLiteral("PC Start...");
    }
    void message_box_titles() {
        QFETCH(QPoint, click_at);
        QFETCH(QString, title);
        RealVelmo velmo;
        QVERIFY(velmo.start());
        const RealVelmo::Seen window = velmo.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY(window.mapped);
        QVERIFY(DesktopUser::click(window.id, click_at));
        QVERIFY2(velmo.wait_for_window(title, {}, 10).mapped, qPrintable(title));
        velmo.process.kill();
        QVERIFY(velmo.wait_for_end());
    }

    // No display, or one that is named but not there: one German line and the status of a
    // missing one.
    void unreachable_display_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("line");
        QTest::newRow("none") << QString() << QString() << QString()
                              << QStringLiteral("Keine grafische Anzeige gefunden (weder DISPLAY "
                                                "noch WAYLAND_DISPLAY ist gesetzt) – starten Sie "
                                                "Velmo in einer Desktop-Sitzung oder mit "
                                                "„xvfb-run velmo“.");
        QTest::newRow("X11") << QStringLiteral(":987") << QString() << QString()
                             << QStringLiteral(
                                    "Die grafische Anzeige „:987“ ist nicht erreichbar.");
        QTest::newRow("X11, then Wayland")
            << QStringLiteral(":987") << QStringLiteral("xcb;wayland")
            << QStringLiteral("nowhere-0")
            << QStringLiteral(
                   "Weder die grafische Anzeige „:987“ noch „nowhere-0“ ist erreichbar.");
    }
    void unreachable_display() {
        QFETCH(QString, display);
        QFETCH(QString, platform);
        QFETCH(QString, wayland);
        QFETCH(QString, line);
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/.X11-unix/X987")));
        QTemporaryDir config;
        QTemporaryDir runtime;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (display.isEmpty())
            env.remove(QStringLiteral("DISPLAY"));
        else
            env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        if (wayland.isEmpty())
            env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        else
            env.insert(QStringLiteral("WAYLAND_DISPLAY"), wayland);
        QProcess velmo;
        velmo.setProcessEnvironment(env);
        velmo.start(qEnvironmentVariable("VELMO_BINARY"), {});
        QVERIFY(velmo.waitForFinished(30000));
        QCOMPARE(velmo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(velmo.exitCode(), 2);
        QCOMPARE(QString::fromUtf8(velmo.readAllStandardError()),
                 QStringLiteral("velmo: ") + line + u'\n');
        QVERIFY(!QFile::exists(config.filePath(QStringLiteral("Velmo"))));
    }

    // A FIFO in the store's place neither holds up the start nor is written at the end; why
    // not is Velmo's one line on the error output.
    void fifo_as_store() {
        RealVelmo velmo;
        QVERIFY(velmo.prepare_store(""));
        QVERIFY(QFile::remove(velmo.store_path()));
        QCOMPARE(::mkfifo(QFile::encodeName(velmo.store_path()).constData(), 0600), 0);
        QVERIFY(velmo.start({}, QProcess::SeparateChannels));
        QVERIFY(velmo.wait_for_window(QStringLiteral("Velmo"), {}, 20).mapped);
        velmo.process.terminate();
        QVERIFY(velmo.wait_for_end());
        QCOMPARE(velmo.process.exitCode(), 0);
        const QString errors = QString::fromUtf8(velmo.process.readAllStandardError());
        QVERIFY2(errors.startsWith(QStringLiteral("velmo: ")) && errors.count(u'\n') == 1 &&
                     errors.contains(QStringLiteral("Velmo lässt sie deshalb, wie sie ist")),
                 qPrintable(errors));
        struct stat info {};
        QCOMPARE(::lstat(QFile::encodeName(velmo.store_path()).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
    }

    void end_signal_saves_like_a_close_data() {
        QTest::addColumn<int>("signal_number");
        QTest::newRow("SIGTERM, as at a shut-down") << SIGTERM;
        QTest::newRow("SIGINT, Ctrl+C in the terminal") << SIGINT;
    }
    void end_signal_saves_like_a_close() {
        QFETCH(int, signal_number);
        RealVelmo velmo;
        QVERIFY(velmo.prepare_store("[Optionen]\nPause_min=30\n"));
        QVERIFY(velmo.start());
        QVERIFY(velmo.wait_for_window(QStringLiteral("Velmo")).mapped);
        QCOMPARE(::kill(pid_t(velmo.process.processId()), signal_number), 0);
        QVERIFY(velmo.wait_for_end());
        QCOMPARE(velmo.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(velmo.process.exitCode(), 0);
        QSettings store(velmo.store_path(), QSettings::IniFormat);
        QCOMPARE(store.value(QStringLiteral("Optionen/Pause_min")).toString(),
                 QStringLiteral("30"));
        QCOMPARE(store.value(QStringLiteral("Optionen/txt_woche(0)")).toString(),
                 QStringLiteral("1"));
    }

    // Requests to end that keep coming while velmo ends (a shut-down sends SIGTERM again, an
    // impatient Ctrl+C, a session's SIGHUP) change nothing: the entries are saved, and the exit
    // status says so. Each case runs a few times, as the signals meet velmo at other steps.
    void further_end_signals_while_ending_data() {
        QTest::addColumn<int>("first_signal");
        QTest::addColumn<int>("further_signal");
        QTest::newRow("SIGTERM, then more") << SIGTERM << SIGTERM;
        QTest::newRow("SIGINT, then more") << SIGINT << SIGINT;
        QTest::newRow("SIGTERM, then SIGHUP") << SIGTERM << SIGHUP;
    }
    void further_end_signals_while_ending() {
        QFETCH(int, first_signal);
        QFETCH(int, further_signal);
        for (int run = 0; run < 3; ++run) {
            RealVelmo velmo;
            QVERIFY(velmo.prepare_store("[Optionen]\nPause_min=30\n"));
            QVERIFY(velmo.start());
            const RealVelmo::Seen window = velmo.wait_for_window(QStringLiteral("Velmo"));
            QVERIFY(window.mapped);
            // Changed behind velmo's back, so that only its save brings 30 back.
            QVERIFY(write_file(velmo.store_path(), "[Optionen]\nPause_min=10\n"));
            const pid_t pid = pid_t(velmo.process.processId());
            QCOMPARE(::kill(pid, first_signal), 0);
            const QDeadlineTimer deadline(60000);
            while (!velmo.process.waitForFinished(1) && !deadline.hasExpired())
                ::kill(pid, further_signal);
            QCOMPARE(velmo.process.state(), QProcess::NotRunning);
            QCOMPARE(velmo.process.exitStatus(), QProcess::NormalExit);
            QCOMPARE(velmo.process.exitCode(), 0);
            QCOMPARE(QSettings(velmo.store_path(), QSettings::IniFormat)
                         .value(QStringLiteral("Optionen/Pause_min"))
                         .toString(),
                     QStringLiteral("30"));
        }
    }

    // A save refused at a shut-down, with the window in sight: velmo ends at once, asking
    // nothing, and keeps the entries in the user's state folder; the next start shows them
    // again, with a message, and its save puts them into the store.
    void refused_save_at_a_shut_down() {
        RealVelmo velmo;
        // A file in the place of the store's folder: refused to root as well.
        QVERIFY(write_file(velmo.config.filePath(QStringLiteral("Velmo")), "kein Ordner"));
        QVERIFY(velmo.start({}, QProcess::SeparateChannels));
        QVERIFY(velmo.wait_for_window(QStringLiteral("Velmo")).mapped);
        QCOMPARE(::kill(pid_t(velmo.process.processId()), SIGTERM), 0);
        QVERIFY2(velmo.wait_for_end(), "velmo did not end at SIGTERM");
        QCOMPARE(velmo.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(velmo.process.exitCode(), 0);
        const QString said = QString::fromUtf8(velmo.process.readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("Velmo hat sie in „") + velmo.unsaved_path() +
                               QStringLiteral("“ aufbewahrt")),
                 qPrintable(said));
        {
            QSettings kept(velmo.unsaved_path(), QSettings::IniFormat);
            kept.beginGroup(QStringLiteral("Optionen"));
            QCOMPARE(kept.childKeys().size(), 11);
            QCOMPARE(kept.value(QStringLiteral("Pause_min")).toString(), QStringLiteral("49"));
        }

        QVERIFY(QFile::remove(velmo.config.filePath(QStringLiteral("Velmo"))));
        QVERIFY(velmo.prepare_store("[Optionen]\nPause_min=30\n"));
        QVERIFY(velmo.start());
        QVERIFY(velmo.wait_for_window(QStringLiteral("Velmo")).mapped);
        // The window and, over it, the message about the kept entries.
        QTRY_COMPARE_WITH_TIMEOUT(
            RealVelmo::x11({QStringLiteral("titled"), QStringLiteral("Velmo")}).size(), 2, 20000);
        QCOMPARE(::kill(pid_t(velmo.process.processId()), SIGTERM), 0);
        QVERIFY(velmo.wait_for_end());
        QCOMPARE(velmo.process.exitCode(), 0);
        QCOMPARE(QSettings(velmo.store_path(), QSettings::IniFormat)
                     .value(QStringLiteral("Optionen/Pause_min"))
                     .toString(),
                 QStringLiteral("49"));
        QVERIFY(!QFileInfo::exists(velmo.unsaved_path()));
    }

    // Where the entries could be kept nowhere either, velmo still ends at a shut-down, asking
    // nothing, but not with status 0.
    void entries_kept_nowhere_at_a_shut_down() {
        RealVelmo velmo;
        QVERIFY(write_file(velmo.config.filePath(QStringLiteral("Velmo")), "kein Ordner"));
        QVERIFY(write_file(velmo.state.filePath(QStringLiteral("Velmo")), "kein Ordner"));
        QVERIFY(velmo.start({}, QProcess::SeparateChannels));
        QVERIFY(velmo.wait_for_window(QStringLiteral("Velmo")).mapped);
        QCOMPARE(::kill(pid_t(velmo.process.processId()), SIGTERM), 0);
        QVERIFY2(velmo.wait_for_end(), "velmo did not end at SIGTERM");
        QCOMPARE(velmo.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(velmo.process.exitCode(), 3);
        const QString said = QString::fromUtf8(velmo.process.readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("ließen sie sich nicht aufbewahren")),
                 qPrintable(said));
    }

    // The end of the desktop session: the session manager asks Velmo to save, with no question
    // allowed, and the entries are in the store once Velmo says it is done, before it is told
    // to end.
    void saved_at_the_end_of_the_session() {
        if (QStringLiteral(VELMO_SESSION_MANAGER).isEmpty())
            QFAIL("needs libsm-dev (scripts/install-packages test)");
        QProcess manager;
        manager.start(QStringLiteral(VELMO_SESSION_MANAGER), {});
        QVERIFY(manager.waitForStarted(10000));
        const auto said = [&manager](const QByteArray& line) {
            QDeadlineTimer deadline(30000);
            while (!manager.canReadLine() && !deadline.hasExpired())
                manager.waitForReadyRead(100);
            return manager.readLine().trimmed() == line;
        };
        QVERIFY(manager.waitForReadyRead(10000));
        const QString address = QString::fromUtf8(manager.readLine().trimmed());
        QVERIFY(!address.isEmpty());

        RealVelmo velmo;
        QVERIFY(velmo.prepare_store("[Optionen]\nPause_min=30\n"));
        QProcessEnvironment session;
        session.insert(QStringLiteral("SESSION_MANAGER"), address);
        QVERIFY(velmo.start(session));
        const RealVelmo::Seen window = velmo.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY(window.mapped);
        QVERIFY(said("registered"));
        // Changed behind velmo's back, so that only its save brings 30 back.
        QVERIFY(write_file(velmo.store_path(), "[Optionen]\nPause_min=10\n"));
        manager.write("save\n");
        QVERIFY(manager.waitForBytesWritten(10000));
        QVERIFY(said("saved 1"));
        QCOMPARE(QSettings(velmo.store_path(), QSettings::IniFormat)
                     .value(QStringLiteral("Optionen/Pause_min"))
                     .toString(),
                 QStringLiteral("30"));
        QCOMPARE(velmo.process.state(), QProcess::Running);

        manager.write("die\n");
        QVERIFY(manager.waitForBytesWritten(10000));
        QVERIFY(velmo.wait_for_end());
        QCOMPARE(velmo.process.exitCode(), 0);
        QVERIFY(manager.waitForFinished(10000));
    }

    // At a shut-down the X server may end before velmo has handled the signal to close; Qt then
    // ends the program at once, and the entries must still be saved.
    void x_server_going_away_saves() {
        // The server picks a free display itself and names it on its output once it is ready;
        // fixed numbers run out, as a killed server leaves its socket file behind.
        QProcess server;
        server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                              QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QVERIFY(server.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine() || server.state() == QProcess::NotRunning,
                                 20000);
        const QString number = QString::fromLatin1(server.readLine()).trimmed();
        const QString display = number.isEmpty() ? QString() : u':' + number;
        QVERIFY2(!display.isEmpty(), "no X server of its own could be started");

        RealVelmo velmo;
        QVERIFY(velmo.prepare_store("[Optionen]\nPause_min=30\n"));
        QProcessEnvironment env;
        env.insert(QStringLiteral("DISPLAY"), display);
        QVERIFY(velmo.start(env));
        QVERIFY(velmo.wait_for_window(QStringLiteral("Velmo"), display).mapped);
        server.kill();
        QVERIFY(server.waitForFinished(10000));
        // Killed, the server leaves its socket and lock file behind.
        QFile::remove(QStringLiteral("/tmp/.X11-unix/X") + number);
        QFile::remove(QStringLiteral("/tmp/.X%1-lock").arg(number));
        QVERIFY(velmo.wait_for_end());

        QSettings store(velmo.store_path(), QSettings::IniFormat);
        store.beginGroup(QStringLiteral("Optionen"));
        QCOMPARE(store.childKeys().size(), 11);
        QCOMPARE(store.value(QStringLiteral("Pause_min")).toString(), QStringLiteral("30"));
        QCOMPARE(store.value(QStringLiteral("geht_h")).toString(), QStringLiteral("7"));
    }
};

QTEST_GUILESS_MAIN(TestRealWindow)
#include "test_real_window.moc"
