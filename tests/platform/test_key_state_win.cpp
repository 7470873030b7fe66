// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// F12 on Windows: Windows' own key state, whichever program has the focus. The key goes in as
// input from outside (SendInput), not as a key event of Velmo's, so it counts as from any
// program.
#include "key_steps.h"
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

    // Steps besides the queries: "press" and "release".
    void f12_state_data() {
        key_steps::add_column();
        using key_steps::row;
        key_steps::add_press_rows();
        row("up", "query query=0000");
    }
    void f12_state() {
        QFETCH(QStringList, steps);
        const key_steps::Actions actions = {
            {QStringLiteral("press"), [] { return send_f12(true); }},
            {QStringLiteral("release"), [] { return send_f12(false); }},
        };
        const QString fault = key_steps::run(
            steps, actions, [this] { return quint16(platform_.key_state(virtual_key::f12)); });
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

private:
    SystemPlatform platform_;
};

QTEST_GUILESS_MAIN(TestWindowsKeyState)
#include "test_key_state_win.moc"
