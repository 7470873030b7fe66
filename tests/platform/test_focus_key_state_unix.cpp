// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Without an X connection (Wayland, offscreen) F12 counts while Velmo has the focus.
#include "key_steps.h"
#include "platform/system_platform.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>

// Sends key events to a focused window and compares the F12 state that SystemPlatform reports with
// the one each row expects. Rows are lists of steps: key_steps::run() gets the actions for the
// named steps and a function for the queries. Window and platform object serve all rows, so a row
// begins with a bare "query" to use up what the row before left behind.
class TestFocusKeyState : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        window_.show();
        // The keys count only with the focus, so the window has to be active before any row runs.
        QVERIFY(QTest::qWaitForWindowActive(&window_));
        platform_ = std::make_unique<SystemPlatform>();
    }

    // Steps besides the queries: "press", "release", "repeat" (a key repeat of a held key),
    // "other" (F11 pressed and released), "deactivate" (the focus leaves Velmo).
    void f12_state_data() {
        key_steps::add_column();
        using key_steps::row;
        key_steps::add_press_rows();
        // The press shows once as 8001, down and newly pressed. The two repeats after it must not
        // count as presses, so the next query gives 8000, still down.
        row("repeats of a held key", "query press query=8001 repeat repeat query=8000 release");
        row("other keys", "query other query=0000");
        // No release is sent here: losing the focus alone has to end the hold.
        row("focus lost while held", "query press query=8001 deactivate query=0000");
    }
    void f12_state() {
        QFETCH(QStringList, steps);
        const key_steps::Actions actions = {
            {QStringLiteral("press"),
             [this] {
                 QTest::keyPress(&window_, Qt::Key_F12);
                 return true;
             }},
            {QStringLiteral("release"),
             [this] {
                 QTest::keyRelease(&window_, Qt::Key_F12);
                 return true;
             }},
            {QStringLiteral("repeat"),
             [this] {
                 // A key repeat comes as a release and a press, both with the auto-repeat flag set
                 // (the last argument). The events are built by hand to set that flag.
                 QKeyEvent release(QEvent::KeyRelease, Qt::Key_F12, Qt::NoModifier, QString(),
                                   true);
                 QKeyEvent press(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier, QString(), true);
                 QCoreApplication::sendEvent(&window_, &release);
                 QCoreApplication::sendEvent(&window_, &press);
                 return true;
             }},
            {QStringLiteral("other"),
             [this] {
                 QTest::keyClick(&window_, Qt::Key_F11);
                 return true;
             }},
            {QStringLiteral("deactivate"),
             [] {
                 QEvent deactivate(QEvent::ApplicationDeactivate);
                 // Goes to the application object, as this event concerns the whole application
                 // and not one window.
                 QCoreApplication::sendEvent(qApp, &deactivate);
                 return true;
             }},
        };
        const QString fault = key_steps::run(
            steps, actions, [this] { return quint16(platform_->key_state(virtual_key::f12)); });
        // An empty text means that all steps went as expected; otherwise it is the failure
        // message.
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

private:
    QWidget window_;
    std::unique_ptr<SystemPlatform> platform_;
};

QTEST_MAIN(TestFocusKeyState)
#include "test_focus_key_state_unix.moc"
