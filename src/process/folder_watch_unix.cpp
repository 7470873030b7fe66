// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/folder_watch_unix.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// What changes a folder: its entries, its own attributes, and its removal or move.
constexpr uint32_t folder_events = IN_ONLYDIR | IN_ATTRIB | IN_MOVE | IN_CREATE | IN_DELETE |
                                   IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT;

constexpr int poll_interval_ms = 1000;

} // namespace

FolderWatch::FolderWatch(QObject* parent)
    : QObject(parent)
    , fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) {
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &FolderWatch::read_events);
    }
}

FolderWatch::~FolderWatch() {
    delete notifier_;
    if (fd_ >= 0)
        ::close(fd_);
}

// Where inotify watches, a folder that is not there is not watched, and one it has no watch left
// for is polled; without inotify, each folder is.
void FolderWatch::add(const QByteArray& path) {
    if (fd_ >= 0 && (::inotify_add_watch(fd_, path.constData(), folder_events) >= 0 ||
                     errno == ENOENT || errno == ENOTDIR))
        return;
    if (!poll_) {
        poll_ = new QTimer(this);
        connect(poll_, &QTimer::timeout, this, &FolderWatch::changed);
        poll_->start(poll_interval_ms);
    }
}

// All events waiting are read at once; one signal stands for them.
void FolderWatch::read_events() {
    alignas(inotify_event) char buffer[4096];
    bool any = false;
    while (::read(fd_, buffer, sizeof buffer) > 0)
        any = true;
    if (any)
        emit changed();
}
