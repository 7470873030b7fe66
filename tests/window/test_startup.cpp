// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modal_answer.h"
#include "widgets/click_label.h"
#include "widgets/control_colours.h"
#include "widgets/twips.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// The text colour expected for a week entry below zero: −2 gets it, while 0 and 0,5 keep the
// normal colour.
const QColor red(255, 0, 0);

QColor text_colour(const QLineEdit* box) {
    return box->palette().color(QPalette::Text);
}

// Taken from the application's palette for line edits, so the comparison holds under a dark or
// light theme alike.
QColor window_text() {
    return QApplication::palette("QLineEdit").color(QPalette::Text);
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void first_start_on_a_wednesday() {
        WindowFixture f;
        f.start();
        const Controls& c = f.c();
        QCOMPARE(c.break_minutes->text(), QStringLiteral("49"));
        QCOMPARE(c.target_hours->text(), QStringLiteral("7"));
        for (QComboBox* box : {c.arrival_hour, c.arrival_minute, c.leaving_hour, c.leaving_minute})
            QCOMPARE(box->currentText(), QStringLiteral("7"));
        QCOMPARE(c.day_balance->text(), QStringLiteral("-7,81666666666667"));
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(c.week_hours[i]->text(), QStringLiteral("1"));
            QCOMPARE(c.week_minutes[i]->text(), QStringLiteral("60"));
            QCOMPARE(text_colour(c.week_hours[i]), window_text());
            QCOMPARE(back_colour(c.weekday_buttons[i]),
                     i == 2 ? colours::today : colours::button_face);
        }
        QCOMPARE(c.total_hours->text(), QStringLiteral("5"));
        QCOMPARE(c.total_minutes->text(), QStringLiteral("300"));
        QCOMPARE(c.start_time->text(), QStringLiteral("07:58:12"));
        QVERIFY(c.status_line->text().isEmpty());
        QVERIFY(c.banner_line->text().startsWith(QStringLiteral("Kalmorplaner")));
    }

    void weekday_marks_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("marked");
        QTest::newRow("Monday") << QDate(2026, 12, 21) << 0;
        QTest::newRow("Friday") << QDate(2026, 12, 25) << 4;
        QTest::newRow("Saturday") << QDate(2026, 12, 26) << -1;
        QTest::newRow("Sunday") << QDate(2026, 12, 27) << -1;
    }
    void weekday_marks() {
        QFETCH(QDate, date);
        QFETCH(int, marked);
        WindowFixture f;
        f.platform.current_time = QDateTime(date, QTime(8, 0));
        f.start();
        for (int i = 0; i < 5; ++i)
            QCOMPARE(back_colour(f.c().weekday_buttons[i]),
                     i == marked ? colours::today : colours::button_face);
    }

    // The fit to the screen: the bottom and right edges pulled onto it, but on a screen smaller
    // than the window (a projector, 800 × 600 at scale 2) never the title bar off its top. On a
    // desk of several monitors the window, which Qt puts at 0,0 here, comes wholly onto the
    // monitor that holds most of it.
    void fit_to_the_screen_data() {
        QTest::addColumn<Desk>("desk");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("large screen: where the window system puts it")
            << FakePlatform::one_monitor(QSize(2400, 1600)) << QPoint(0, 0);
        QTest::newRow("a little narrower than the window: left edge on the screen")
            << FakePlatform::one_monitor(QSize(500, 1600)) << QPoint(0, 0);
        QTest::newRow("smaller than the window: top and left on the screen")
            << FakePlatform::one_monitor(QSize(400, 300)) << QPoint(0, 0);
        QTest::newRow("primary left and lower: off the gap above it")
            << Desk{{QRect(0, 56, 1280, 1024), true}, {QRect(1280, 0, 1920, 1080), false}}
            << QPoint(0, 56);
        QTest::newRow("across a narrow left monitor: onto the primary, which holds more")
            << Desk{{QRect(0, 0, 200, 1080), false}, {QRect(200, 0, 1920, 1080), true}}
            << QPoint(200, 0);
    }
    void fit_to_the_screen() {
        QFETCH(Desk, desk);
        QFETCH(QPoint, place);
        WindowFixture f;
        f.platform.desk = desk;
        f.start();
        QCOMPARE(f.window->pos(), place);
    }

    // A monitor taken away from under the window: shown, the window comes onto the monitor left
    // at once; hidden, it comes back there.
    void monitor_taken_away_data() {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("shown") << false;
        QTest::newRow("hidden") << true;
    }
    void monitor_taken_away() {
        QFETCH(bool, hidden);
        WindowFixture f;
        f.platform.desk = {{QRect(0, 0, 1920, 1080), true}, {QRect(1920, 0, 1280, 1024), false}};
        f.start().show();
        WindowPlacement& placement = f.window->placement();
        placement.move_to(2200 * 12, 100 * 12);
        if (hidden)
            placement.make_invisible();
        f.platform.desk = FakePlatform::one_monitor(QSize(1920, 1080));
        f.platform.tell_monitors_changed();
        // Wholly on the monitor left, at its right edge.
        const float left = 1920 * 12 - placement.outer_width();
        QCOMPARE(placement.left(), left);
        QCOMPARE(placement.top(), float(100 * 12));
        QCOMPARE(f.window->isVisible(), !hidden);
        placement.make_visible();
        QCOMPARE(f.window->pos(), QPoint(to_pixels(left), 100));
    }

    void stored_entries_come_back_with_their_colours() {
        WindowFixture f;
        f.prepare_store("[Optionen]\nPause_min=30\nKalmor=\"7,5\"\nkommt_h=07\ngeht_h=16\n"
                        "geht_min=30\nkommt_min=00\n"
                        "txt_woche%280%29=-2\ntxt_woche%281%29=0\ntxt_woche%282%29=\"0,5\"\n"
                        "txt_woche%283%29=\ntxt_woche%284%29=3\n");
        f.start();
        const Controls& c = f.c();
        QCOMPARE(c.break_minutes->text(), QStringLiteral("30"));
        QCOMPARE(c.target_hours->text(), QStringLiteral("7,5"));
        QCOMPARE(c.arrival_hour->currentText(), QStringLiteral("07"));
        QCOMPARE(c.week_hours[3]->text(), QString()); // empty stays empty, not the default
        QCOMPARE(text_colour(c.week_hours[0]), red);
        QCOMPARE(text_colour(c.week_hours[1]), window_text());
        QCOMPARE(text_colour(c.week_hours[2]), window_text());
        QCOMPARE(c.day_balance->text(), QStringLiteral("1,5"));
    }

    void a_stored_text_that_is_no_number() {
        WindowFixture f;
        f.prepare_store("[Optionen]\npause_min=abc\ntxt_woche%280%29=-2\n");
        f.start();
        const Controls& c = f.c();
        // The entries show as stored; the balance was not computed.
        QCOMPARE(c.break_minutes->text(), QStringLiteral("abc"));
        QCOMPARE(c.day_balance->text(), QString());
        // Today is still marked and the rows still coloured, so "calc" finds Wednesday.
        QCOMPARE(back_colour(c.weekday_buttons[2]), colours::today);
        QCOMPARE(text_colour(c.week_hours[0]), red);

        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = f.window->findChild<QMessageBox*>(QStringLiteral("failure_box"))) &&
                    box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("„abc“ in „Pause [min]“ ist keine Zahl."));
        box->accept();

        // Once the break is mended, "calc" writes Wednesday's row.
        c.break_minutes->setText(QStringLiteral("49"));
        c.calc_button->click();
        QCOMPARE(c.week_hours[2]->text(), QStringLiteral("-7,81666666666667"));
        QCOMPARE(c.week_hours[0]->text(), QStringLiteral("-2"));
    }

    // A stored entry of 40 000 characters: the message quotes its start and fits on the screen.
    void a_very_long_stored_text() {
        WindowFixture f;
        f.prepare_store("[Optionen]\npause_min=" + QByteArray(40000, 'x') + "\n");
        f.start();
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = f.window->findChild<QMessageBox*>(QStringLiteral("failure_box"))) &&
                    box->isVisible());
        // Of the 40 000 characters the first 40 are quoted, followed by an ellipsis.
        QCOMPARE(box->text(),
                 u'„' + QString(40, u'x') + QStringLiteral("…“ in „Pause [min]“ ist keine Zahl."));
        // frameGeometry() counts the title bar and borders too, so the whole box has to fit, not
        // just its contents.
        const QRect screen = box->screen()->availableGeometry();
        QVERIFY2(box->frameGeometry().width() <= screen.width() &&
                     box->frameGeometry().height() <= screen.height(),
                 qPrintable(QStringLiteral("%1 × %2").arg(box->width()).arg(box->height())));
        box->accept();
    }

    // A store that cannot be read is told of when the window shows, without holding it up; the
    // defaults stand in the fields, and the close leaves the store as it is.
    void a_store_that_cannot_be_read() {
        WindowFixture f;
        QVERIFY(QDir().mkdir(f.store_path()));
        f.store = SettingsStore(f.store_path());
        f.start();
        QCOMPARE(f.c().break_minutes->text(), QStringLiteral("49"));
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = f.window->findChild<QMessageBox*>(QStringLiteral("store_unreadable"))) &&
                    box->isVisible());
        QCOMPARE(box->text(), *f.store.read_failure());
        QVERIFY(box->text().contains(QDir::toNativeSeparators(f.store_path())));
        QCOMPARE(box->windowTitle(), QStringLiteral("Velmo"));
        box->accept();
        QTRY_VERIFY(!f.window->findChild<QMessageBox*>(QStringLiteral("store_unreadable")));
        // Shown again later (after a hide, say), it says nothing more.
        f.window->hide();
        f.window->show();
        QTest::qWait(50);
        QVERIFY(!f.window->findChild<QMessageBox*>(QStringLiteral("store_unreadable")));

        // The close asks nothing more: the user knows.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("gespeichert")));
        f.window->close();
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(QFileInfo(f.store_path()).isDir());
        QCOMPARE(QDir(f.store_path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
    }

    // The close asks nothing, also with the window in sight: it may be the system's shut-down,
    // which does not wait. What the store refuses is kept elsewhere; the next start shows it
    // again and tells of it, and its save puts it into the store.
    void a_save_refused_at_the_close() {
        WindowFixture f;
        const QString folder = f.folder.filePath(QStringLiteral("config"));
        const QString path = folder + QStringLiteral("/Velmo.ini");
        const QString unsaved = f.folder.filePath(QStringLiteral("state/nicht-gespeichert.ini"));
        QVERIFY(write_file(folder, "kein Ordner")); // refused to root as well
        f.store = SettingsStore(path, unsaved);
        f.start();
        f.c().break_minutes->setText(QStringLiteral("30"));
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QSignalSpy closed(f.window.get(), &VelmoWindow::closed);
        {
            const ModalAnswer answer(QStringLiteral("OK"));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("aufbewahrt")));
            f.window->close();
            QVERIFY2(!answer.answered(), qPrintable(answer.seen().text));
        }
        QCOMPARE(closed.count(), 1);
        QVERIFY(QFileInfo::exists(unsaved));

        QVERIFY(QFile::remove(folder));
        f.store = SettingsStore(path, unsaved);
        f.start();
        QCOMPARE(f.c().break_minutes->text(), QStringLiteral("30"));
        f.window->show();
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = f.window->findChild<QMessageBox*>(QStringLiteral("entries_kept"))) &&
                    box->isVisible());
        QCOMPARE(box->text(), *f.store.kept_from_before());
        box->accept();
        f.window->close();
        QCOMPARE(QSettings(path, QSettings::IniFormat).value(QStringLiteral("Optionen/Pause_min")),
                 QVariant(QStringLiteral("30")));
        QVERIFY(!QFileInfo::exists(unsaved));
    }

    // Where neither the store nor the file for kept entries takes them (one full disk under
    // both), the user's close says so and offers to try again; "Verwerfen" ends without them,
    // as does an end for the system or the session, which asks nothing.
    void entries_kept_nowhere_at_the_close_data() {
        QTest::addColumn<QString>("close");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("lost");
        QTest::newRow("the user tries again") << QStringLiteral("retry") << true << false;
        QTest::newRow("the user gives them up") << QStringLiteral("discard") << true << true;
        QTest::newRow("the system ends Velmo") << QStringLiteral("system") << false << true;
        QTest::newRow("the session ends") << QStringLiteral("session") << false << true;
    }
    void entries_kept_nowhere_at_the_close() {
        QFETCH(QString, close);
        QFETCH(bool, asked);
        QFETCH(bool, lost);
        WindowFixture f;
        const QString folder = f.folder.filePath(QStringLiteral("config"));
        const QString path = folder + QStringLiteral("/Velmo.ini");
        const QString state = f.folder.filePath(QStringLiteral("state"));
        // Files in the folders' places: refused to root as well.
        QVERIFY(write_file(folder, "kein Ordner"));
        QVERIFY(write_file(state, "kein Ordner"));
        f.store = SettingsStore(path, state + QStringLiteral("/nicht-gespeichert.ini"));
        f.start();
        f.c().break_minutes->setText(QStringLiteral("30"));
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));

        // The user makes room while the question is up, then answers it.
        QString question;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            answer.stop();
            question = box->text();
            QVERIFY(QFile::remove(folder));
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == (close == QLatin1String("retry")
                                           ? QStringLiteral("Wiederholen")
                                           : QStringLiteral("Verwerfen")))
                    button->click();
            }
        });
        answer.start(10);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("aufbewahren")));
        if (close == QLatin1String("system")) {
            f.window->close_for_the_system();
        } else if (close == QLatin1String("session")) {
            f.window->save_for_the_session();
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("aufbewahren")));
            f.window->close();
        } else {
            f.window->close();
        }
        QCOMPARE(!question.isEmpty(), asked);
        if (asked)
            QVERIFY2(question.startsWith(QStringLiteral("Die Einträge konnten nicht in „") +
                                         QDir::toNativeSeparators(path)),
                     qPrintable(question));
        QVERIFY(!f.window->isVisible());
        QCOMPARE(f.window->entries_lost(), lost);
        QCOMPARE(QSettings(path, QSettings::IniFormat).value(QStringLiteral("Optionen/Pause_min")),
                 lost ? QVariant() : QVariant(QStringLiteral("30")));
    }

    void close_stores_the_eleven_entries() {
        WindowFixture f;
        // The window is never shown here; QWidget::close() sends the close event to a hidden
        // window as well, and that is enough to save.
        f.start().close();
        QSettings ini(f.store_path(), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Optionen"));
        QStringList expected_keys{QStringLiteral("Pause_min"), QStringLiteral("Kalmor"),
                                  QStringLiteral("kommt_h"),   QStringLiteral("kommt_min"),
                                  QStringLiteral("geht_h"),    QStringLiteral("geht_min")};
        for (int i = 0; i < 5; ++i)
            expected_keys << QStringLiteral("txt_woche(%1)").arg(i);
        QStringList keys = ini.childKeys();
        keys.sort();
        expected_keys.sort();
        // Comparing the whole sorted lists finds a missing key as well as one too many, whatever
        // order the file has.
        QCOMPARE(keys, expected_keys);
        QCOMPARE(ini.value(QStringLiteral("Pause_min")).toString(), QStringLiteral("49"));
        QCOMPARE(ini.value(QStringLiteral("Kalmor")).toString(), QStringLiteral("7"));
        QCOMPARE(ini.value(QStringLiteral("geht_min")).toString(), QStringLiteral("7"));
        QCOMPARE(ini.value(QStringLiteral("txt_woche(4)")).toString(), QStringLiteral("1"));
    }

    void a_week_survives_many_runs() {
        WindowFixture f;
        f.prepare_store("[Optionen]\nPause_min=30\ntxt_woche%280%29=\"0,383333333333333\"\n"
                        "txt_woche%281%29=-2\nkommt_h=07\n");
        const QByteArray before = [&] {
            f.start().close();
            QFile file(f.store_path());
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        for (int run = 0; run < 3; ++run) {
            f.store = SettingsStore(f.store_path());
            f.start().close();
        }
        QFile file(f.store_path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QCOMPARE(f.c().week_hours[0]->text(), QStringLiteral("0,383333333333333"));
    }
};

// Widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(TestStartup)
#include "test_startup.moc"
