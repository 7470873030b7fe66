// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own texts read German under any language of the computer: the context menu of a text
// field is the one a user meets first.
#include "dialogs/qt_texts.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <memory>

class TestQtTexts : public QObject {
    Q_OBJECT

private slots:
    void context_menu_in_german() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY2(load_german_qt_texts(*QCoreApplication::instance()),
                 "Qt's German translations are missing (Debian package qt6-translations-l10n)");
        QLineEdit field;
        field.setText(QStringLiteral("7"));
        const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text().section(u'\t', 0, 0);
        }
        QCOMPARE(texts.size(), 7);
        QCOMPARE(texts.first(), QStringLiteral("&Rückgängig"));
        QVERIFY2(texts.contains(QStringLiteral("Alles auswählen")), qPrintable(texts.join(u'|')));
        for (const char* english :
             {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"})
            QVERIFY2(!texts.contains(QString::fromLatin1(english)), english);
    }
};

QTEST_MAIN(TestQtTexts)
#include "test_qt_texts.moc"
