// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Without an X connection (Wayland, offscreen) F12 counts while Velmo has the focus.
#include "platform/system_platform.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>

class TestFocusKeyState : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        window_.show();
        QVERIFY(QTest::qWaitForWindowActive(&window_));
        platform_ = std::make_unique<SystemPlatform>();
    }

    // Each step: "press", "release", "repeat" (a key repeat of a held key), "other" (F11
    // pressed and released), "deactivate" (the focus leaves Velmo), or "query=XXXX" (F12's
    // state in hexadecimal). A query without an answer only ends the interval before the case.
    void f12_state_data() {
        QTest::addColumn<QStringList>("steps");
        const auto row = [](const char* name, const char* steps) {
            QTest::newRow(name) << QString::fromLatin1(steps).split(QLatin1Char(' '));
        };
        row("pressed and released between queries", "query press release query=0001 query=0000");
        row("held over one query", "query press query=8001 release query=0000");
        row("held over two queries", "query press query=8001 query=8000 release query=0000");
        row("repeats of a held key", "query press query=8001 repeat repeat query=8000 release");
        row("other keys", "query other query=0000");
        row("focus lost while held", "query press query=8001 deactivate query=0000");
    }
    void f12_state() {
        QFETCH(QStringList, steps);
        for (const QString& step : std::as_const(steps)) {
            if (step == QStringLiteral("press")) {
                QTest::keyPress(&window_, Qt::Key_F12);
            } else if (step == QStringLiteral("release")) {
                QTest::keyRelease(&window_, Qt::Key_F12);
            } else if (step == QStringLiteral("repeat")) {
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_F12, Qt::NoModifier, QString(), true);
                QKeyEvent press(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier, QString(), true);
                QCoreApplication::sendEvent(&window_, &release);
                QCoreApplication::sendEvent(&window_, &press);
            } else if (step == QStringLiteral("other")) {
                QTest::keyClick(&window_, Qt::Key_F11);
            } else if (step == QStringLiteral("deactivate")) {
                QEvent deactivate(QEvent::ApplicationDeactivate);
                QCoreApplication::sendEvent(qApp, &deactivate);
            } else if (step == QStringLiteral("query")) {
                platform_->key_state(virtual_key::f12);
            } else {
                const QString expected = step.section(QLatin1Char('='), 1);
                const quint16 state = quint16(platform_->key_state(virtual_key::f12));
                QCOMPARE(QStringLiteral("%1").arg(state, 4, 16, QLatin1Char('0')), expected);
            }
        }
    }

private:
    QWidget window_;
    // Held by pointer so that it can be made in initTestCase, once the window is active.
    std::unique_ptr<SystemPlatform> platform_;
};

QTEST_MAIN(TestFocusKeyState)
#include "test_focus_key_state.moc"
