// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "expected_hints.h"
#include "hints/hint_texts.h"

#include <QTest>

// The hint each control writes into the status line, by its name.
class TestHintTexts : public QObject {
    Q_OBJECT

private slots:
    // Each row names a control, says whether it has a hint, and gives the hint's text.
    void hint_data();
    void hint();
};

void TestHintTexts::hint_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("has_hint");
    QTest::addColumn<QString>("text");

    // The expected texts come from the shared table, so a control added there gets its own row
    // here, named after the control.
    for (const expected_hints::ControlHint& hinted : expected_hints::by_control)
        QTest::newRow(hinted.control) << QString::fromLatin1(hinted.control) << true << hinted.text;

    // The empty text only fills the column: hint() compares texts just where has_hint is true.
    auto unhinted = [](const char* control) {
        QTest::newRow(control) << QString::fromLatin1(control) << false << QString();
    };
    unhinted("cmd_addi");
    unhinted("Frame3");
    unhinted("Erklaer");
    unhinted("kommt_h");
    unhinted("label1");
    QTest::newRow("empty name") << QString() << false << QString();
}

void TestHintTexts::hint() {
    QFETCH(QString, control);
    QFETCH(bool, has_hint);
    QFETCH(QString, text);

    // QCOMPARE leaves the function on a mismatch, so the optional is dereferenced only once it is
    // known to hold a text.
    const std::optional<QString> found = hint_for(control);
    QCOMPARE(found.has_value(), has_hint);
    if (has_hint)
        QCOMPARE(*found, text);
}

QTEST_GUILESS_MAIN(TestHintTexts)
#include "test_hint_texts.moc"
