// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// A native Wayland window for the tests of the desktop session: it covers the screen, is titled
// "Fremdes Fenster", and tells on stdout, one line each, when it gains ("active") or loses
// ("inactive") the focus and which keys reach it ("key F12").
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <cstdio>

namespace {

class ReportingWindow : public QWidget {
protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::WindowActivate)
            say("active");
        else if (event->type() == QEvent::WindowDeactivate)
            say("inactive");
        return QWidget::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        say("key " + QKeySequence(event->key()).toString().toStdString());
    }

private:
    static void say(const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ReportingWindow window;
    window.setWindowTitle(QStringLiteral("Fremdes Fenster"));
    window.showMaximized();
    return app.exec();
}
