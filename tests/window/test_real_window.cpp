#include "real_velmo.h"

#include <QSettings>
#include <QTest>
#include <csignal>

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

        RealVelmo::close(window.id);
        QVERIFY(velmo.wait_for_end());
        QCOMPARE(velmo.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(velmo.process.exitCode(), 0);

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

    // At a shut-down the X server may end before velmo has handled the signal to close; Qt then
    // ends the program at once, and the entries must still be saved.
    void x_server_going_away_saves() {
        QProcess server;
        QString display;
        for (int number = 180; number < 200 && display.isEmpty(); ++number) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
                continue;
            server.start(QStringLiteral("Xvfb"),
                         {QStringLiteral(":%1").arg(number), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp")});
            QVERIFY(server.waitForStarted(10000));
            QTRY_VERIFY_WITH_TIMEOUT(
                QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) ||
                    server.state() == QProcess::NotRunning,
                20000);
            if (server.state() == QProcess::Running)
                display = QStringLiteral(":%1").arg(number);
        }
        QVERIFY2(!display.isEmpty(), "no X server of its own could be started");

        RealVelmo velmo;
        QVERIFY(velmo.prepare_store("[Optionen]\nPause_min=30\n"));
        QProcessEnvironment env;
        env.insert(QStringLiteral("DISPLAY"), display);
        QVERIFY(velmo.start(env));
        QVERIFY(velmo.wait_for_window(QStringLiteral("Velmo"), display).mapped);
        server.kill();
        QVERIFY(server.waitForFinished(10000));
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
