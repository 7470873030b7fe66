// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Answers the next message box that opens modally, as the user would, and notes what it showed.
// Made before the action that opens the box: the box is answered from within its own event loop,
// so the action returns once the box is closed.
class ModalAnswer : public QObject {
public:
    // What the box showed when it was answered.
    struct Seen {
        QString object_name;
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons; // the button texts, sorted (their order on screen is the style's)
        QString default_button;
    };

    // Clicks the button with this text.
    explicit ModalAnswer(const QString& button_text)
        : button_(button_text) {
        start();
    }
    // Presses this key on the box (Escape, Return).
    explicit ModalAnswer(Qt::Key key)
        : key_(key) {
        start();
    }

    bool answered() const { return answered_; }
    const Seen& seen() const { return seen_; }

private:
    void start() {
        connect(&poll_, &QTimer::timeout, this, &ModalAnswer::answer_if_open);
        poll_.start(10);
    }

    void answer_if_open() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll_.stop();
        note(box);
        answered_ = true;
        if (key_ != Qt::Key_unknown) {
            QTest::keyClick(box, key_);
            return;
        }
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == button_)
                button->click();
        }
    }

    void note(const QMessageBox* box) {
        seen_.object_name = box->objectName();
        seen_.title = box->windowTitle();
        seen_.text = box->text();
        seen_.icon = box->icon();
        for (const QAbstractButton* button : box->buttons())
            seen_.buttons << button->text();
        seen_.buttons.sort();
        if (box->defaultButton())
            seen_.default_button = box->defaultButton()->text();
    }

    QString button_;
    Qt::Key key_ = Qt::Key_unknown;
    QTimer poll_;
    bool answered_ = false;
    Seen seen_;
};
