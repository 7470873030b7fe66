// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QLabel>
#include <QWidget>

// An empty window of Velmo's client size with Velmo's title: what any Qt Widgets program costs
// to start and to keep. With --text it shows one label as well, so that the cost of Qt's font
// system, which any window with text pays once, can be told apart from that of the controls
// (bench/controls_window).
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Velmo"));
    window.setFixedSize(511, 374);
    if (QApplication::arguments().contains(QStringLiteral("--text")))
        new QLabel(QStringLiteral("Velmo"), &window);
    window.show();
    return app.exec();
}
