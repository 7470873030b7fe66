// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "expected_hints.h"
#include "hints/hint_texts.h"
#include "hints/start_time_fill.h"

#include <QTest>

// The two window-free building blocks of the entry aids: hint texts and the start-time fill-in.
class TestHintTexts : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs each _data() slot first and then calls the slot of the same name once per row.
    void hint_data();
    void hint();
    void start_time_fields_data();
    void start_time_fields();
};

void TestHintTexts::hint_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("has_hint");
    QTest::addColumn<QString>("text");

    for (const expected_hints::ControlHint& hinted : expected_hints::by_control)
        QTest::newRow(hinted.control) << QString::fromLatin1(hinted.control) << true << hinted.text;

    // The expected text stays empty in these rows and is not compared, as hint() looks at the text
    // only when has_hint is true.
    auto unhinted = [](const char* control) {
        QTest::newRow(control) << QString::fromLatin1(control) << false << QString();
    };
    unhinted("cmd_addi");
    unhinted("Frame3");
    unhinted("Erklaer");
    unhinted("kommt_h");
    // It differs from Label1, which shows the arrival hint in the window, by its case alone, so
    // the lookup has to be case-sensitive.
    unhinted("label1");
    QTest::newRow("empty name") << QString() << false << QString();
}

void TestHintTexts::hint() {
    QFETCH(QString, control);
    QFETCH(bool, has_hint);
    QFETCH(QString, text);

    const std::optional<QString> found = hint_for(control);
    // QCOMPARE leaves the function on a mismatch, so the optional is dereferenced below only when
    // it holds a text.
    QCOMPARE(found.has_value(), has_hint);
    if (has_hint)
        QCOMPARE(*found, text);
}

void TestHintTexts::start_time_fields_data() {
    QTest::addColumn<QString>("start_time");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");

    // The seconds are left out: 07:58:12 gives 07 and 58, not a minute rounded up or a longer
    // text.
    QTest::newRow("morning") << QStringLiteral("07:58:12") << QStringLiteral("07")
                             << QStringLiteral("58");
    QTest::newRow("afternoon") << QStringLiteral("16:05:59") << QStringLiteral("16")
                               << QStringLiteral("05");
    QTest::newRow("midnight") << QStringLiteral("00:00:00") << QStringLiteral("00")
                              << QStringLiteral("00");
    QTest::newRow("no seconds") << QStringLiteral("07:58") << QStringLiteral("07")
                                << QStringLiteral("58");
    // Short input is split as far as it goes, without padding: "07:5" gives the minute "5", and
    // "07:" or "7" leaves the minute empty.
    QTest::newRow("one minute digit")
        << QStringLiteral("07:5") << QStringLiteral("07") << QStringLiteral("5");
    QTest::newRow("hour and colon") << QStringLiteral("07:") << QStringLiteral("07") << QString();
    QTest::newRow("one character") << QStringLiteral("7") << QStringLiteral("7") << QString();
    QTest::newRow("empty") << QString() << QString() << QString();
}

void TestHintTexts::start_time_fields() {
    QFETCH(QString, start_time);
    QFETCH(QString, hour);
    QFETCH(QString, minute);

    // The leading :: is needed because the slot of the same name hides the free function inside
    // this class.
    const ClockFields fields = ::start_time_fields(start_time);
    QCOMPARE(fields.hour, hour);
    QCOMPARE(fields.minute, minute);
}

QTEST_GUILESS_MAIN(TestHintTexts)
#include "test_hint_texts.moc"
