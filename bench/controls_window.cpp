// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

namespace {

// A clock drawn by the widget itself: a dial and three hands.
class PaintedClock : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const QPointF centre = QRectF(rect()).center();
        painter.drawEllipse(centre, width() / 2.0 - 2, height() / 2.0 - 2);
        painter.drawLine(centre, centre + QPointF(0, -height() / 2.5));
        painter.drawLine(centre, centre + QPointF(width() / 3.0, 0));
        painter.setPen(Qt::red);
        painter.drawLine(centre, centre + QPointF(-width() / 3.0, height() / 3.0));
    }
};

} // namespace

// A window of Velmo's client size and title holding one control of each kind Velmo shows: a
// label, a frame, a text box, an editable combo box, a push button and a clock drawn by
// itself, each in Qt's own font and look. It is the floor of what a window of such controls
// costs to start and to keep, against which Velmo's start-up and memory are measured.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Velmo"));
    window.setFixedSize(511, 374);

    auto* frame = new QFrame(&window);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(8, 16, 160, 73);
    auto* label = new QLabel(QStringLiteral("kommt"), frame);
    label->setGeometry(4, 24, 60, 17);
    auto* box = new QComboBox(frame);
    box->setEditable(true);
    box->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    box->setEditText(QStringLiteral("[h]"));
    box->setGeometry(64, 24, 60, 21);
    auto* text = new QLineEdit(QStringLiteral("49"), &window);
    text->setGeometry(330, 32, 40, 19);
    auto* button = new QPushButton(QStringLiteral("calc"), &window);
    button->setGeometry(8, 98, 160, 25);
    auto* clock = new PaintedClock(&window);
    clock->setGeometry(18, 175, 147, 147);

    window.show();
    return app.exec();
}
