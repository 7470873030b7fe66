// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QString>

class Failure;
class QMessageBox;
class QWidget;

// Tells the user of the failures of the window's steps, in one message box over the window.
// Before the window is seen, the first failure waits until it is shown; later ones replace the
// text of a box still open.
class FailureReport {
public:
    explicit FailureReport(QWidget* window)
        : window_(window) {}

    void report(const Failure& failure);
    // The window was shown: a waiting failure is told as soon as the event loop runs.
    void window_shown();

private:
    void show_pending();
    void show(const QString& text);

    QWidget* window_;
    QString pending_;
    QPointer<QMessageBox> box_;
};
