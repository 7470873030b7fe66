// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/folder_watch_unix.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A watched folder "store" with one entry, "a", in a folder of its own.
struct WatchedFolder {
    // Declared first because folder and entry are built from it, and members are initialised in
    // the order they are declared. Its destructor removes the whole tree, also when a case has
    // renamed the folder inside it.
    QTemporaryDir place;
    QString folder = place.filePath(QStringLiteral("store"));
    QString entry = folder + QStringLiteral("/a");

    WatchedFolder() {
        QDir().mkdir(folder);
        QFile file(entry);
        file.open(QIODevice::WriteOnly);
    }
};

using Change = std::function<bool(const WatchedFolder&)>;

} // namespace

// Lets QTest carry a Change in a data column and QFETCH take it out again; it stands outside the
// namespaces because it specialises a Qt template.
Q_DECLARE_METATYPE(Change)

class TestFolderWatch : public QObject {
    Q_OBJECT

private slots:
    void tells_of_a_change_data() {
        QTest::addColumn<Change>("change");
        // Wrapped in Change because each lambda has a type of its own, which would not match the
        // column's type.
        QTest::newRow("entry made") << Change([](const WatchedFolder& w) {
            QFile file(w.folder + QStringLiteral("/b"));
            return file.open(QIODevice::WriteOnly);
        });
        QTest::newRow("entry removed")
            << Change([](const WatchedFolder& w) { return QFile::remove(w.entry); });
        QTest::newRow("entry renamed") << Change([](const WatchedFolder& w) {
            return QFile::rename(w.entry, w.folder + QStringLiteral("/b"));
        });
        QTest::newRow("folder's attributes") << Change([](const WatchedFolder& w) {
            // The owner keeps all three rights, so the folder can still be emptied and removed
            // afterwards.
            return QFile::setPermissions(w.folder,
                                         QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        QTest::newRow("folder removed")
            << Change([](const WatchedFolder& w) { return QDir(w.folder).removeRecursively(); });
        QTest::newRow("folder moved away") << Change([](const WatchedFolder& w) {
            return QDir().rename(w.folder, w.place.filePath(QStringLiteral("elsewhere")));
        });
    }
    void tells_of_a_change() {
        QFETCH(Change, change);
        WatchedFolder w;
        FolderWatch watch;
        watch.add(QFile::encodeName(w.folder));
        QSignalSpy changed(&watch, &FolderWatch::changed);
        // The change runs without the event loop, and wait() counts only signals that arrive while
        // it runs itself.
        QVERIFY(change(w));
        QVERIFY(changed.wait(2000));
    }

    void quiet_while_nothing_changes() {
        WatchedFolder w;
        FolderWatch watch;
        watch.add(QFile::encodeName(w.folder));
        QSignalSpy changed(&watch, &FolderWatch::changed);
        QFile file(w.entry);
        QVERIFY(file.open(QIODevice::ReadOnly)); // reading is no change
        QVERIFY(!changed.wait(300));
    }

    // A folder that is not there is not polled for either: nothing wakes the program for it.
    void missing_folder_stays_quiet() {
        QTemporaryDir place;
        FolderWatch watch;
        watch.add(QFile::encodeName(place.filePath(QStringLiteral("none"))));
        QSignalSpy changed(&watch, &FolderWatch::changed);
        // Longer than a second, so that a once-a-second signal as in without_inotify would fall
        // into the wait and fail the case.
        QVERIFY(!changed.wait(1500));
    }

    // The folder made anew at the path is watched once the path is added again.
    void folder_made_anew() {
        WatchedFolder w;
        FolderWatch watch;
        watch.add(QFile::encodeName(w.folder));
        QSignalSpy changed(&watch, &FolderWatch::changed);
        QVERIFY(QDir(w.folder).removeRecursively());
        QVERIFY(changed.wait(2000));
        QVERIFY(QDir().mkdir(w.folder));
        watch.add(QFile::encodeName(w.folder));
        // Signals still due from the removal and the new folder arrive here, so that the last wait
        // can end only on the write below.
        QTest::qWait(100);
        changed.clear();
        QFile file(w.entry);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(changed.wait(2000));
    }

    // With no descriptor left for inotify, the watch still tells, once a second.
    void without_inotify() {
        WatchedFolder w;
        rlimit limit{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &limit), 0);
        const rlimit before = limit;
        QList<int> taken;
        // Only the soft limit drops, which may be raised again later; 256 also keeps the loop
        // below short, as descriptor numbers then end at 255.
        limit.rlim_cur = 256;
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &limit), 0);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            taken.append(fd);
        // Made while every descriptor number is taken, so its constructor can open none. They are
        // given back before add(), so only the constructor meets the shortage.
        FolderWatch watch;
        for (const int fd : std::as_const(taken))
            ::close(fd);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &before), 0);
        watch.add(QFile::encodeName(w.folder));
        QSignalSpy changed(&watch, &FolderWatch::changed);
        // Nothing has touched the folder, so the signal comes from the timing alone; 2500 ms
        // leaves room for two rounds of a second.
        QVERIFY(changed.wait(2500));
    }
};

QTEST_GUILESS_MAIN(TestFolderWatch)
#include "test_folder_watch_unix.moc"
