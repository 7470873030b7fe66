// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QSemaphore>
#include <memory>

// A picture drawn on a thread of Qt's pool while the caller goes on building the window; take()
// waits for it if it is not done yet, and hands it over once. Drawn there, its large fills also
// stay on that one thread: on the thread that builds the window, Qt hands them out to several more
// threads of the pool, which it starts for them.
class DrawnAhead {
public:
    explicit DrawnAhead(QImage (*draw)());
    DrawnAhead(const DrawnAhead&) = delete;
    DrawnAhead& operator=(const DrawnAhead&) = delete;

    QImage take();

private:
    struct Drawing {
        QSemaphore done;
        QImage picture;
    };
    // Shared with the drawing thread, which may outlive this if the picture is never asked for.
    std::shared_ptr<Drawing> drawing_;
};
