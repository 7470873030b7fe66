// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/system_errors.h"

#include <QTest>
#include <cerrno>

// Checks that german_reason gives the expected wording for a system error, whether it gets the
// errno value or its text. Qt Test runs reasons_in_german once for each row of
// reasons_in_german_data, so covering another error takes only another row.
class TestSystemErrors : public QObject {
    Q_OBJECT

private slots:
    // By error number and by the system's text for it, as Qt's file classes pass it on.
    void reasons_in_german_data() {
        QTest::addColumn<int>("error_number");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no permission") << EACCES << QStringLiteral("keine Berechtigung");
        QTest::newRow("not permitted") << EPERM << QStringLiteral("keine Berechtigung");
        QTest::newRow("disk full") << ENOSPC << QStringLiteral("der Datenträger ist voll");
        QTest::newRow("read-only")
            << EROFS << QStringLiteral("der Datenträger ist schreibgeschützt");
        QTest::newRow("not found") << ENOENT << QStringLiteral("nicht gefunden");
        QTest::newRow("a folder") << EISDIR << QStringLiteral("das ist ein Ordner, keine Datei");
        // EXDEV stands for errors without German wording: number and text must both come back as
        // the system's text, computed here because it varies by platform and locale.
        QTest::newRow("rare: the system's text") << EXDEV << qt_error_string(EXDEV);
    }
    void reasons_in_german() {
        QFETCH(int, error_number);
        QFETCH(QString, reason);
        QCOMPARE(german_reason(error_number), reason);
        // Runs only if the number matched, since a failed QCOMPARE leaves the function.
        QCOMPARE(german_reason(qt_error_string(error_number)), reason);
    }
};

QTEST_GUILESS_MAIN(TestSystemErrors)
#include "test_system_errors_unix.moc"
