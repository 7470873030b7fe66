// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/termination_signals.h"

#include <QSignalSpy>
#include <QTest>
#include <csignal>

// Raises real signals in the test process and checks that TerminationSignals turns them into
// termination_requested while it lives, and that the handling found before it returns once it is
// destroyed.
class TestTerminationSignals : public QObject {
    Q_OBJECT

private slots:
    void signal_becomes_request_data() {
        QTest::addColumn<int>("signal_number");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void signal_becomes_request() {
        QFETCH(int, signal_number);
        TerminationSignals termination;
        QSignalSpy requests(&termination, &TerminationSignals::termination_requested);

        QCOMPARE(std::raise(signal_number), 0);
        QVERIFY(requests.wait(2000));
        // wait() returns at the first request, so this pause gives a surplus one time to arrive
        // before the count.
        QTest::qWait(100);
        QCOMPARE(requests.count(), 1);

        // Two signals before the event loop runs make one request, and nothing is left over.
        QCOMPARE(std::raise(signal_number), 0);
        QCOMPARE(std::raise(signal_number), 0);
        QVERIFY(requests.wait(2000));
        QTest::qWait(100);
        // The spy's count runs on: one from the first part plus one for the pair.
        QCOMPARE(requests.count(), 2);
    }

    void earlier_handling_comes_back() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        struct sigaction before {};
        QCOMPARE(sigaction(SIGHUP, &ignore, &before), 0);
        { TerminationSignals termination; }
        struct sigaction after {};
        QCOMPARE(sigaction(SIGHUP, nullptr, &after), 0);
        // Restored before the check, since a failing QVERIFY leaves the method at once and SIGHUP
        // would stay ignored.
        sigaction(SIGHUP, &before, nullptr);
        QVERIFY(after.sa_handler == SIG_IGN);
    }
};

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "test_termination_signals_unix.moc"
