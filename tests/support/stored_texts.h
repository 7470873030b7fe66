// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QTest>

// A text with a NUL character inside, which QSettings writes in its "@String(...)" form.
inline QString text_with_nul() {
    return QStringLiteral("a") + QChar(u'\0') + QStringLiteral("12");
}

// Texts a control can hold, with everything the INI format has to escape or quote; the rows of
// every test that stores a text and reads it back.
inline void add_stored_text_rows() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("decimal comma") << QStringLiteral("7,5");
    QTest::newRow("commas") << QStringLiteral("1,2, 3");
    QTest::newRow("negative balance") << QStringLiteral("-8,31666666666667");
    QTest::newRow("quotes") << QStringLiteral("a\"b\"");
    QTest::newRow("backslashes") << QStringLiteral("C:\\x\\");
    QTest::newRow("backslash x") << QStringLiteral("\\x41");
    QTest::newRow("leading blank") << QStringLiteral(" 7");
    QTest::newRow("trailing blank") << QStringLiteral("7 ");
    QTest::newRow("only a blank") << QStringLiteral(" ");
    QTest::newRow("umlaut") << QStringLiteral("ä");
    QTest::newRow("euro and emoji") << QStringLiteral("€ \U0001F600");
    QTest::newRow("brackets") << QStringLiteral("[h]");
    QTest::newRow("leading zero") << QStringLiteral("07");
    QTest::newRow("semicolon") << QStringLiteral("a;b");
    QTest::newRow("equals sign") << QStringLiteral("a=b");
    QTest::newRow("hash") << QStringLiteral("#x");
    QTest::newRow("at sign first") << QStringLiteral("@Invalid()");
    QTest::newRow("tab and line break") << QStringLiteral("a\tb\nc\r");
    QTest::newRow("control before hex digits") << QStringLiteral("\x01"
                                                                 "1a");
    QTest::newRow("quoted number") << QStringLiteral("\"7\"");
    QTest::newRow("leading and trailing blanks") << QStringLiteral("  7 ");
    QTest::newRow("at sign before a number") << QStringLiteral("@7");
    QTest::newRow("NUL") << text_with_nul();
    QTest::newRow("byte order mark after an escape") << QStringLiteral("a\n\uFEFFb");
}
