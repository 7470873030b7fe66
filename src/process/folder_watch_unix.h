// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QObject>

class QSocketNotifier;
class QTimer;

// Tells when an entry is made, removed, renamed or changed in one of a few folders, or a folder
// itself is removed or moved away: the kernel's inotify, read on the event loop. A path stands
// for the folder that lies there when it is added; one made anew there is watched once its path
// is added again. QFileSystemWatcher does the same through parts of Qt that Velmo otherwise
// never loads, at a cost in memory from the start. Where the system gives no inotify, or no
// watch for a folder (the user's are all in use), it tells once a second instead, as
// QFileSystemWatcher's polling does.
class FolderWatch : public QObject {
    Q_OBJECT

public:
    explicit FolderWatch(QObject* parent = nullptr);
    ~FolderWatch() override;

    // Watches the folder at this path, as the system names it, from now on.
    void add(const QByteArray& path);

signals:
    void changed();

private:
    void read_events();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* poll_ = nullptr; // where inotify cannot watch
};
