// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// On Linux the layout's faces are asked of fontconfig by their kind. Windows brings the MS faces
// or its own substitutes for them (test_faces_win), and Qt's offscreen platform there knows no
// generic families to fall back to.
#include "widgets/controls.h"

#include <QFontInfo>
#include <QTest>

class TestFontFallback : public QObject {
    Q_OBJECT

    QWidget window_;

    QWidget* control(const QString& name) { return window_.findChild<QWidget*>(name); }

private slots:
    void initTestCase() { build_controls(&window_); }

    // Where a face of the layout is missing, the one drawn in its place is of the same kind.
    void fonts_fall_back_to_their_kind_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("generic");
        QTest::newRow("Label1, MS Serif") << QStringLiteral("Label1") << QStringLiteral("serif");
        QTest::newRow("Label2, MS Serif") << QStringLiteral("Label2") << QStringLiteral("serif");
        QTest::newRow("cmd_calc, MS Sans Serif")
            << QStringLiteral("cmd_calc") << QStringLiteral("sans-serif");
    }
    void fonts_fall_back_to_their_kind() {
        QFETCH(QString, name);
        QFETCH(QString, generic);
        const QFont font = control(name)->font();
        if (QFontInfo(font).family() == font.family())
            QSKIP("The face of the layout is installed here.");
        // The two kinds are told apart here, or the comparison below would prove nothing.
        QVERIFY(QFontInfo(QFont(QStringLiteral("serif"))).family() !=
                QFontInfo(QFont(QStringLiteral("sans-serif"))).family());
        QCOMPARE(QFontInfo(font).family(), QFontInfo(QFont(generic)).family());
    }
};

QTEST_MAIN(TestFontFallback)
#include "test_font_fallback_unix.moc"
