// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// The line Velmo writes when the desktop gives no F12: what still works and what the user can
// do on that desktop.
#include "platform/f12_texts_unix.h"

#include <QTest>

// Checks the wording of the line by fragments: one that must appear and, where given, one that
// must not. Each row pairs an outcome of the portal with whether the desktop is GNOME, and
// problem_line() builds the line from both. The fragments are German and must match the program's
// texts to the letter.
class TestF12Texts : public QObject {
    Q_OBJECT

private slots:
    void problem_line_data() {
        QTest::addColumn<PortalKeyState::Outcome>("outcome");
        QTest::addColumn<bool>("on_gnome");
        QTest::addColumn<QString>("says");
        QTest::addColumn<QString>("never_says");
        using O = PortalKeyState::Outcome;
        // Required on GNOME and forbidden on another desktop without the portal, so the same
        // advice is tested from both sides.
        const QString command = QStringLiteral("Befehl „velmo“");
        QTest::newRow("GNOME without the portal")
            << O::no_portal << true << command << QStringLiteral("Kurzbefehl-Einstellungen");
        // The empty last column means that no text is ruled out.
        QTest::newRow("GNOME, binding refused") << O::refused << true << command << QString();
        QTest::newRow("other desktop without the portal")
            << O::no_portal << false << QStringLiteral("ein X11-Programm") << command;
        QTest::newRow("F12 held by another program")
            << O::no_key << false << QStringLiteral("„Velmo oben rechts einblenden“")
            << QStringLiteral("wirkt nur");
    }
    void problem_line() {
        QFETCH(PortalKeyState::Outcome, outcome);
        QFETCH(bool, on_gnome);
        QFETCH(QString, says);
        QFETCH(QString, never_says);
        // portal_problem() first turns the outcome into a problem, which then goes into the line
        // together with the same outcome.
        const QString line =
            portal_problem_line(outcome, portal_problem(outcome, {}), true, on_gnome);
        QVERIFY2(line.contains(says), qPrintable(line));
        // Every string contains the empty one, so without this condition the row with an empty
        // column would fail.
        if (!never_says.isEmpty())
            QVERIFY2(!line.contains(never_says), qPrintable(line));
    }
};

QTEST_APPLESS_MAIN(TestF12Texts)
#include "test_f12_texts_unix.moc"
