// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>

// The cases of the F12 key state tests, each a line of steps: "query" asks for F12's state and
// drops the answer (it only ends the interval before the case), "query=XXXX" asks and expects
// XXXX, the state in hexadecimal (bit 15: down now, bit 0: pressed since the previous query);
// every other step is one of the test's own actions ("press", "release", ...).
namespace key_steps {

// What an action does; false when it could not be done (a key that could not be sent).
using Actions = QHash<QString, std::function<bool()>>;

// The column "steps" of a test's data table, and a row of it written as one line of words.
inline void add_column() {
    QTest::addColumn<QStringList>("steps");
}
inline void row(const char* name, const char* steps) {
    QTest::newRow(name) << QString::fromLatin1(steps).split(QLatin1Char(' '));
}

// The rows every watch of F12 passes whose actions "press" and "release" reach it at once.
inline void add_press_rows() {
    row("pressed and released between queries", "query press release query=0001 query=0000");
    row("held over one query", "query press query=8001 release query=0000");
    row("held over two queries", "query press query=8001 query=8000 release query=0000");
}

// Runs the steps in order and gives what went wrong at the first step that went wrong, or an
// empty text when every step went as expected.
inline QString run(const QStringList& steps, const Actions& actions,
                   const std::function<quint16()>& query) {
    const QString query_step = QStringLiteral("query");
    const QString expecting = QStringLiteral("query=");
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString& step = steps.at(i);
        const QString where = QStringLiteral("step %1 \"%2\"").arg(i + 1).arg(step);
        if (step == query_step) {
            query();
        } else if (step.startsWith(expecting)) {
            const QString state = QStringLiteral("%1").arg(query(), 4, 16, QLatin1Char('0'));
            if (state.compare(step.mid(expecting.size()), Qt::CaseInsensitive) != 0)
                return where + QStringLiteral(": F12's state is ") + state;
        } else if (const auto action = actions.constFind(step); action == actions.cend()) {
            return where + QStringLiteral(": no such step");
        } else if (!(*action)()) {
            return where + QStringLiteral(": could not be done");
        }
    }
    return {};
}

} // namespace key_steps
