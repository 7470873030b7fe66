// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/key_press_tracker.h"

#include <QTest>

// Plays reports from three watchers of the same key into a KeyPressTracker and checks what each
// query returns. In the answers 8000 stands for a key that is down and 0001 for a press since the
// last query, so 8001 is both. A query uses up the press, which makes the order of reports and
// queries the point of every row.
class TestKeyPressTracker : public QObject {
    Q_OBJECT

private slots:
    // Each step: a watcher ("x11", "portal", "focus") followed by "+" (reports the key down)
    // or "-" (up), or "query=XXXX", the state a query gives, in hexadecimal.
    void states_data() {
        QTest::addColumn<QStringList>("steps");
        const auto row = [](const char* name, const char* steps) {
            QTest::newRow(name) << QString::fromLatin1(steps).split(QLatin1Char(' '));
        };
        row("up stays up", "query=0000 query=0000");
        row("held over one query", "x11+ query=8001 x11- query=0000");
        row("held over two queries", "x11+ query=8001 query=8000 x11- query=0000");
        // The key is up again by the time of the query, but the press is still reported, once.
        row("pressed and released between queries", "x11+ x11- query=0001 query=0000");
        // Down at both queries, yet the second gives 8001 again because a new press lies between
        // them.
        row("released and pressed again between queries", "x11+ query=8001 x11- x11+ query=8001");
        row("repeats of a held key", "portal+ query=8001 portal+ portal+ query=8000");
        // The desktop's report of a press comes after the X server's, a tick later.
        row("one press two watchers see counts once",
            "x11+ query=8001 portal+ query=8000 x11- query=8000 portal- query=0000");
        // Both report before the first query, and this still counts as one press: after both
        // releases nothing is left to report.
        row("two watchers at once", "x11+ portal+ query=8001 portal- x11- query=0000");
        // The release from focus must not end the hold that x11 reported.
        row("a release from a watcher that saw no press", "x11+ query=8001 focus- query=8000");
        row("each watcher in turn", "focus+ focus- query=0001 portal+ query=8001 portal- "
                                    "query=0000 x11+ query=8001");
        // Queries alone do not wear out a hold from x11, while one from portal without a new
        // report is gone at the third query, as the rows below show.
        row("the X server's hold lasts as long as the key",
            "x11+ query=8001 query=8000 query=8000 query=8000 x11- query=0000");
        // The desktop's release never came: its hold lapses and blocks no later press.
        row("lost release, next press from the X server",
            "portal+ query=8001 query=8000 query=0000 x11+ query=8001");
        row("lost release, next press from the desktop",
            "portal+ query=8001 query=8000 query=0000 portal+ query=8001");
        // Each further report keeps the hold alive past the query where it would have lapsed,
        // without counting as a new press.
        row("a key repeat from the desktop renews its hold",
            "portal+ query=8001 portal+ query=8000 portal+ query=8000 portal- query=0000");
    }
    void states() {
        QFETCH(QStringList, steps);
        const QHash<QString, KeyPressTracker::Watcher> watchers = {
            {QStringLiteral("x11"), KeyPressTracker::x11},
            {QStringLiteral("portal"), KeyPressTracker::portal},
            {QStringLiteral("focus"), KeyPressTracker::focus},
        };
        // A new tracker for each row, so the rows need no query to clear earlier presses.
        KeyPressTracker tracker;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const QString& step = steps.at(i);
            if (!step.startsWith(QStringLiteral("query="))) {
                // "portal+" gives the watcher "portal", and the sign tells down from up.
                const QString watcher = step.chopped(1);
                // value() would return a default watcher for an unknown name, so a typing error in
                // the table has to fail here.
                QVERIFY2(watchers.contains(watcher), qPrintable(step));
                tracker.set_down(watchers.value(watcher), step.endsWith(QLatin1Char('+')));
                continue;
            }
            const quint16 state = quint16(tracker.query());
            // The state is written as four hexadecimal digits with leading zeros, 1 as
            // "query=0001", so it can be compared with the whole step.
            QVERIFY2(QStringLiteral("query=%1").arg(state, 4, 16, QLatin1Char('0')) == step,
                     qPrintable(QStringLiteral("step %1: 0x%2, expected %3")
                                    .arg(i)
                                    .arg(state, 4, 16, QLatin1Char('0'))
                                    .arg(step)));
        }
    }
};

QTEST_GUILESS_MAIN(TestKeyPressTracker)
#include "test_key_press_tracker.moc"
