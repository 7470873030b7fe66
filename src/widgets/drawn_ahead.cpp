// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/drawn_ahead.h"

#include <QThreadPool>
#include <utility>

// A pool thread stores the picture, then releases the semaphore that take() waits on.
DrawnAhead::DrawnAhead(QImage (*draw)())
    : drawing_(std::make_shared<Drawing>()) {
    QThreadPool::globalInstance()->start([drawing = drawing_, draw] {
        drawing->picture = draw();
        drawing->done.release();
    });
}

QImage DrawnAhead::take() {
    // A second call would wait forever, as the one release is used up.
    drawing_->done.acquire();
    return std::exchange(drawing_->picture, QImage());
}
