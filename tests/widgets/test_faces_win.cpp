// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// On Windows the face that draws a control is one its font names, never one left to chance:
// the layout's MS faces are bitmap fonts that Qt does not draw.
#include "widgets/controls.h"

#include <QFontInfo>
#include <QTest>

class TestFaces : public QObject {
    Q_OBJECT

    QWidget window_;

private slots:
    void initTestCase() {
        build_controls(&window_);
        window_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window_));
    }

    void faces_drawn_are_named_data() {
        QTest::addColumn<QString>("name");
        const QList<QWidget*> widgets = window_.findChildren<QWidget*>();
        for (const QWidget* widget : widgets) {
            if (!widget->objectName().isEmpty())
                QTest::newRow(qPrintable(widget->objectName())) << widget->objectName();
        }
    }
    void faces_drawn_are_named() {
        QFETCH(QString, name);
        const QFont font = window_.findChild<QWidget*>(name)->font();
        const QFontInfo drawn(font);
        QVERIFY2(font.families().contains(drawn.family()),
                 qPrintable(QStringLiteral("drawn in %1, not one of %2")
                                .arg(drawn.family(), font.families().join(u", "))));
    }
};

QTEST_MAIN(TestFaces)
#include "test_faces_win.moc"
