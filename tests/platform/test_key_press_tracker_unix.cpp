// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_steps.h"
#include "platform/key_press_tracker_unix.h"

#include <QTest>

// Drives a KeyPressTracker through scripted reports from three watchers and checks the word each
// query returns. A row's text is split into steps by key_steps; states() maps the watcher steps to
// set_down and hands run() a callback for the queries. In the expected words 8000 means the key is
// down and 0001 that a press came since the last query, so 8001 is both. Every row gets a fresh
// tracker, so no hold or press carries over.
class TestKeyPressTracker : public QObject {
    Q_OBJECT

private slots:
    // Steps besides the queries: a watcher ("x11", "portal", "focus") followed by "+" (reports
    // the key down) or "-" (up).
    void states_data() {
        key_steps::add_column();
        using key_steps::row;
        row("up stays up", "query=0000 query=0000");
        row("held over one query", "x11+ query=8001 x11- query=0000");
        row("held over two queries", "x11+ query=8001 query=8000 x11- query=0000");
        row("pressed and released between queries", "x11+ x11- query=0001 query=0000");
        row("released and pressed again between queries", "x11+ query=8001 x11- x11+ query=8001");
        row("repeats of a held key", "portal+ query=8001 portal+ portal+ query=8000");
        // The desktop's report of a press comes after the X server's, a tick later.
        row("one press two watchers see counts once",
            "x11+ query=8001 portal+ query=8000 x11- query=8000 portal- query=0000");
        row("two watchers at once", "x11+ portal+ query=8001 portal- x11- query=0000");
        // Releasing focus must not end the hold x11 still has: the key stays down, and with no new
        // press the low bit is clear, hence 8000.
        row("a release from a watcher that saw no press", "x11+ query=8001 focus- query=8000");
        row("each watcher in turn", "focus+ focus- query=0001 portal+ query=8001 portal- "
                                    "query=0000 x11+ query=8001");
        row("the X server's hold lasts as long as the key",
            "x11+ query=8001 query=8000 query=8000 query=8000 x11- query=0000");
        // The desktop's release never came: its hold lapses and blocks no later press.
        row("lost release, next press from the X server",
            "portal+ query=8001 query=8000 query=0000 x11+ query=8001");
        row("lost release, next press from the desktop",
            "portal+ query=8001 query=8000 query=0000 portal+ query=8001");
        // Without the repeats the third query would read 0000, as in the rows above; each repeat
        // keeps the hold alive but is not counted as a press.
        row("a key repeat from the desktop renews its hold",
            "portal+ query=8001 portal+ query=8000 portal+ query=8000 portal- query=0000");
    }
    void states() {
        QFETCH(QStringList, steps);
        KeyPressTracker tracker;
        key_steps::Actions actions;
        const QHash<QString, KeyWatch::Kind> watchers = {
            {QStringLiteral("x11"), KeyWatch::x11},
            {QStringLiteral("portal"), KeyWatch::portal},
            {QStringLiteral("focus"), KeyWatch::focus},
        };
        for (auto watcher = watchers.cbegin(); watcher != watchers.cend(); ++watcher) {
            for (const bool down : {true, false}) {
                // The watcher and direction are captured by value because both change with the
                // loops, while the tracker is shared by all steps of the row.
                actions.insert(watcher.key() + (down ? u'+' : u'-'),
                               [&tracker, which = watcher.value(), down] {
                                   tracker.set_down(which, down);
                                   return true;
                               });
            }
        }
        const QString fault =
            key_steps::run(steps, actions, [&tracker] { return quint16(tracker.query()); });
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

QTEST_GUILESS_MAIN(TestKeyPressTracker)
#include "test_key_press_tracker_unix.moc"
