// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// F12 on Windows: Windows' own key state, whichever program has the focus. The key goes in as
// input from outside (SendInput), not as a key event of Velmo's, so it counts as from any
// program.
#include "platform/system_platform.h"

#include <QCoreApplication>
#include <QTest>
#include <windows.h>

namespace {

bool send_f12(bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = VK_F12;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    return SendInput(1, &input, sizeof input) == 1;
}

} // namespace

class TestWindowsKeyState : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(VK_F12, virtual_key::f12); }

    void cleanup() {
        send_f12(false);
        platform_.key_state(virtual_key::f12);
    }

    // Each step: "press", "release", or "query=XXXX" (F12's state in hexadecimal). A query
    // without an answer only ends the interval before the case.
    void f12_state_data() {
        QTest::addColumn<QStringList>("steps");
        const auto row = [](const char* name, const char* steps) {
            QTest::newRow(name) << QString::fromLatin1(steps).split(QLatin1Char(' '));
        };
        row("pressed and released between queries", "query press release query=0001 query=0000");
        row("held over one query", "query press query=8001 release query=0000");
        row("held over two queries", "query press query=8001 query=8000 release query=0000");
        row("up", "query query=0000");
    }
    void f12_state() {
        QFETCH(QStringList, steps);
        for (const QString& step : std::as_const(steps)) {
            if (step == QStringLiteral("press")) {
                QVERIFY(send_f12(true));
            } else if (step == QStringLiteral("release")) {
                QVERIFY(send_f12(false));
            } else if (step == QStringLiteral("query")) {
                platform_.key_state(virtual_key::f12);
            } else {
                const QString expected = step.section(QLatin1Char('='), 1);
                const quint16 state = quint16(platform_.key_state(virtual_key::f12));
                QCOMPARE(QStringLiteral("%1").arg(state, 4, 16, QLatin1Char('0')), expected);
            }
        }
    }

private:
    SystemPlatform platform_;
};

QTEST_GUILESS_MAIN(TestWindowsKeyState)
#include "test_windows_key_state.moc"
