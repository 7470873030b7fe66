// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Every text of the window fits its control in the faces that draw it here: on Linux those
// fontconfig gives for the layout's kinds, under Wine the faces Windows names (Arial and Times
// New Roman there being Liberation's faces of their measure).
#include "widgets/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QTest>

class TestTextFit : public QObject {
    Q_OBJECT

    QWidget window_;

    QWidget* control(const QString& name) { return window_.findChild<QWidget*>(name); }

    static QString text_of(const QWidget* widget) {
        if (auto* label = qobject_cast<const QLabel*>(widget))
            return label->text();
        if (auto* button = qobject_cast<const QAbstractButton*>(widget))
            return button->text();
        return {};
    }

private slots:
    void initTestCase() {
        build_controls(&window_);
        window_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window_));
    }

    // Each label and button with a text, the names the program puts in included.
    void texts_fit_their_controls_data() {
        QTest::addColumn<QString>("name");
        const QList<QWidget*> widgets = window_.findChildren<QWidget*>();
        for (const QWidget* widget : widgets) {
            if (!text_of(widget).isEmpty())
                QTest::newRow(qPrintable(widget->objectName())) << widget->objectName();
        }
    }
    void texts_fit_their_controls() {
        QFETCH(QString, name);
        QWidget* widget = control(name);
        const QString text = text_of(widget);
        const QFont font = widget->font();
        const QFontInfo drawn(font);
        QRect room = widget->contentsRect();
        if (auto* label = qobject_cast<const QLabel*>(widget))
            room = room.marginsRemoved(
                QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(text);
        QVERIFY2(width <= room.width() && metrics.height() <= room.height(),
                 qPrintable(QStringLiteral("„%1“ in %2 %3 pt takes %4 × %5 px, has %6 × %7")
                                .arg(text, drawn.family())
                                .arg(drawn.pointSizeF())
                                .arg(width)
                                .arg(metrics.height())
                                .arg(room.width())
                                .arg(room.height())));
    }

    // The serif labels keep their kind: they are drawn in another face than the rest.
    void serif_labels_keep_their_kind() {
        const QString serif = QFontInfo(control(QStringLiteral("Label1"))->font()).family();
        QCOMPARE(QFontInfo(control(QStringLiteral("Label2"))->font()).family(), serif);
        QVERIFY2(QFontInfo(control(QStringLiteral("cmd_calc"))->font()).family() != serif,
                 qPrintable(serif));
        QVERIFY2(QFontInfo(control(QStringLiteral("Label12"))->font()).family() != serif,
                 qPrintable(serif));
    }
};

QTEST_MAIN(TestTextFit)
#include "test_text_fit.moc"
