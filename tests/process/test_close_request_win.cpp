// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// The installer's request to end on Windows: the named event it finds Velmo by and sets.
#include "process/close_request_win.h"
#include "process/termination_signals.h"
#include "process/user_sid_win.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <windows.h>

namespace {

// Opens the event as the installer does; null when nobody holds it.
HANDLE open_close_request(DWORD access) {
    return OpenEventW(access, FALSE, close_request_name(user_sid()).toStdWString().c_str());
}

} // namespace

class TestWindowsCloseRequest : public QObject {
    Q_OBJECT

private slots:
    void name_is_the_users() {
        const QString sid = user_sid();
        QVERIFY2(sid.startsWith(QStringLiteral("S-1-")), qPrintable(sid));
        QCOMPARE(close_request_name(sid), QStringLiteral("Local\\Velmo-close-") + sid);
    }

    // The installer finds a running Velmo by the event, and no longer once Velmo has ended.
    void event_lives_as_long_as_velmo() {
        QVERIFY(!open_close_request(SYNCHRONIZE));
        {
            const TerminationSignals termination;
            const HANDLE found = open_close_request(SYNCHRONIZE);
            QVERIFY(found);
            CloseHandle(found);
        }
        QVERIFY(!open_close_request(SYNCHRONIZE));
    }

    // Set once, the event asks once, although it stays set until Velmo has ended.
    void setting_it_asks_for_the_end_once() {
        TerminationSignals termination;
        QSignalSpy requests(&termination, &TerminationSignals::termination_requested);
        const HANDLE request = open_close_request(EVENT_MODIFY_STATE);
        QVERIFY(request);
        QVERIFY(SetEvent(request));
        CloseHandle(request);
        QVERIFY(requests.wait(2000));
        QTest::qWait(300);
        QCOMPARE(requests.count(), 1);
    }

    // An event held set before Velmo starts (made so by another program) asks for nothing: it
    // would end every start at once without a word. The start says so instead.
    void event_set_beforehand_asks_nothing() {
        const HANDLE squatted = CreateEventW(nullptr, TRUE, TRUE,
                                             close_request_name(user_sid()).toStdWString().c_str());
        QVERIFY(squatted);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("schon gesetzt")));
        TerminationSignals termination;
        QSignalSpy requests(&termination, &TerminationSignals::termination_requested);
        QTest::qWait(300);
        QCOMPARE(requests.count(), 0);
        CloseHandle(squatted);
    }
};

QTEST_GUILESS_MAIN(TestWindowsCloseRequest)
#include "test_close_request_win.moc"
