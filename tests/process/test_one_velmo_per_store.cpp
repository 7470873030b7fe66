// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// One Velmo per store, in a real X server (no window manager, a 2400 × 1600 screen): a second
// start on the same store calls the first one's window back and ends, whatever shell it was
// started from; another store, or a copy that crashed, keeps nobody from starting; a start
// while the first one saves at its end waits for it; a flood of callers costs the running copy
// neither its time nor its entries.
#include "desktop_user.h"
#include "later_start.h"
#include "real_velmo.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <cstddef>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Where the recall puts the window: 2400 − 1.05 × 511 = 1863.45 pixels from the left, at the top.
const QRect recalled(1863, 0, 511, 374);

QString pause_min_in(const QString& store) {
    return QSettings(store, QSettings::IniFormat)
        .value(QStringLiteral("Optionen/Pause_min"))
        .toString();
}

// The user velmo runs as where folder permissions count: as root, which passes every one, the
// ordinary user nobody; otherwise the user running the test.
struct TestUser {
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    bool other = false; // velmo runs as another user than the test

    static TestUser get() {
        TestUser user;
        if (user.uid != 0)
            return user;
        if (const passwd* nobody = ::getpwnam("nobody")) {
            user.uid = nobody->pw_uid;
            user.gid = nobody->pw_gid;
            user.other = true;
        }
        return user;
    }
};

// The folders a shell hands velmo; runtime or temporary empty where the shell has none.
struct Shell {
    QString config;
    QString runtime;
    QString temporary;
};

// Folders for velmo as the test user, and velmo started from shells naming them.
class Shells {
public:
    const TestUser user = TestUser::get();

    Shells() {
        ::chmod(QFile::encodeName(base_.path()).constData(), 0755);
        make(QStringLiteral("home"), 0700);
        // The build may lie where the user cannot reach it (a clone in root's home folder): the
        // program alone suffices, as Velmo's libraries are linked into it.
        velmo_ = qEnvironmentVariable("VELMO_BINARY");
        if (user.other) {
            const QString copy = make(QStringLiteral("bin"), 0755) + QStringLiteral("/velmo");
            if (QFile::copy(velmo_, copy))
                velmo_ = copy;
        }
    }

    // A folder below the test's own: made for the test user with this mode, its path returned.
    QString make(const QString& name, mode_t mode, std::optional<uid_t> owner = {}) {
        const QString path = base_.filePath(name);
        QDir().mkpath(path);
        const QByteArray bytes = QFile::encodeName(path);
        // Folders on the way to it are open to pass, so that the user reaches it.
        for (QString up = QFileInfo(path).path(); up.startsWith(base_.path()) && up != base_.path();
             up = QFileInfo(up).path()) {
            ::chmod(QFile::encodeName(up).constData(), 0755);
            [[maybe_unused]] const int changed =
                ::chown(QFile::encodeName(up).constData(), user.uid, user.gid);
        }
        [[maybe_unused]] const int changed =
            ::chown(bytes.constData(), owner.value_or(user.uid), user.gid);
        ::chmod(bytes.constData(), mode);
        return path;
    }

    QString store_in(const QString& config) const {
        return config + QStringLiteral("/Velmo/Velmo.ini");
    }

    // Writes the store in `config` as the test user's file.
    bool prepare_store(const QString& config, const QByteArray& ini_text) {
        make(QFileInfo(store_in(config)).path().mid(base_.path().size() + 1), 0700);
        return write_file(store_in(config), ini_text) &&
               ::chown(QFile::encodeName(store_in(config)).constData(), user.uid, user.gid) == 0;
    }

    void start(QProcess& process, const Shell& shell) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.remove(QStringLiteral("TMPDIR"));
        const QString home = base_.filePath(QStringLiteral("home"));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), shell.config);
        if (!shell.runtime.isEmpty())
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), shell.runtime);
        if (!shell.temporary.isEmpty())
            env.insert(QStringLiteral("TMPDIR"), shell.temporary);
        const QProcessEnvironment noon =
            RealVelmo::clock_starting_at(QStringLiteral("2026-12-23 12:00:00"));
        for (const QString& name : noon.keys())
            env.insert(name, noon.value(name));
        const QString& velmo = velmo_;
        start_in_a_terminal(process);
        if (!user.other) {
            process.setProcessEnvironment(env);
            process.start(velmo, {});
            process.waitForStarted(10000);
            return;
        }
        // The faked clock for velmo alone: under setpriv, still root, it would keep its state in
        // memory of root's that the user may not open.
        const QString preload =
            QStringLiteral("LD_PRELOAD=") + env.value(QStringLiteral("LD_PRELOAD"));
        env.remove(QStringLiteral("LD_PRELOAD"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("setpriv"),
                      {QStringLiteral("--reuid=%1").arg(user.uid),
                       QStringLiteral("--regid=%1").arg(user.gid), QStringLiteral("--clear-groups"),
                       QStringLiteral("env"), preload, velmo});
        process.waitForStarted(10000);
    }

private:
    QTemporaryDir base_;
    QString velmo_;
};

// Ends a velmo that a failed check left running.
struct Stopper {
    QProcess& process;
    ~Stopper() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
};

// The addresses of the Unix sockets a process listens on, as /proc tells them ("@name" for a
// name outside the file system).
QStringList listening_sockets(qint64 pid) {
    QSet<QString> inodes;
    QDirIterator fds(QStringLiteral("/proc/%1/fd").arg(pid), QDir::System | QDir::NoDotAndDotDot);
    while (fds.hasNext()) {
        char target[64] = {};
        const ssize_t size =
            ::readlink(QFile::encodeName(fds.next()).constData(), target, sizeof target - 1);
        const QByteArray link(target, size > 0 ? size : 0);
        if (link.startsWith("socket:["))
            inodes.insert(QString::fromLatin1(link.mid(8).chopped(1)));
    }
    QStringList addresses;
    QFile table(QStringLiteral("/proc/net/unix"));
    if (!table.open(QIODevice::ReadOnly))
        return addresses;
    table.readLine();
    while (!table.atEnd()) {
        const QStringList fields =
            QString::fromLocal8Bit(table.readLine()).split(u' ', Qt::SkipEmptyParts);
        // Num RefCount Protocol Flags Type St Inode Path; the flag 0x10000 marks a listener.
        if (fields.size() >= 8 && (fields[3].toUInt(nullptr, 16) & 0x10000) &&
            inodes.contains(fields[6]))
            addresses.append(fields[7].trimmed());
    }
    return addresses;
}

// The descriptors a process has open, and the lowest number free for the next one.
struct Descriptors {
    int count = 0;
    int lowest_free = 0;
};

Descriptors descriptors_of(qint64 pid) {
    Descriptors open;
    DIR* folder = ::opendir(QStringLiteral("/proc/%1/fd").arg(pid).toLatin1().constData());
    if (!folder)
        return open;
    QSet<int> numbers;
    while (const dirent* entry = ::readdir(folder)) {
        bool number = false;
        const int fd = QByteArray(entry->d_name).toInt(&number);
        if (number)
            numbers.insert(fd);
    }
    ::closedir(folder);
    open.count = int(numbers.size());
    while (numbers.contains(open.lowest_free))
        ++open.lowest_free;
    return open;
}

// The CPU time a process has used, in clock ticks.
qint64 cpu_ticks(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QString line = QString::fromLatin1(stat.readAll());
    const QStringList fields = line.mid(line.lastIndexOf(u')') + 2).split(u' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

// Connections to a listening Unix socket, opened and held as a flood of callers would.
class Flood {
public:
    explicit Flood(QString address)
        : address_(std::move(address)) {}
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;
    ~Flood() { release(); }

    // Opens connections up to `count` and holds them, for `ms` milliseconds; every quarter of a
    // second the oldest few are closed and opened anew. Returns how many were opened.
    int run(std::size_t count, int ms) {
        int opened = 0;
        QElapsedTimer time;
        time.start();
        qint64 renewed = 0;
        while (time.elapsed() < ms) {
            while (held_.size() < count && open_one())
                ++opened;
            if (time.elapsed() - renewed >= 250) {
                renewed = time.elapsed();
                for (int i = 0; i < 20 && !held_.empty(); ++i) {
                    ::close(held_.front());
                    held_.erase(held_.begin());
                }
            }
            QTest::qWait(5);
        }
        while (held_.size() < count && open_one())
            ++opened;
        return opened;
    }

    void release() {
        for (const int fd : held_)
            ::close(fd);
        held_.clear();
    }

private:
    bool open_one() {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        QByteArray name = QFile::encodeName(address_);
        if (name.startsWith('@'))
            name[0] = '\0';
        if (name.size() >= qsizetype(sizeof address.sun_path))
            return false;
        std::copy(name.begin(), name.end(), address.sun_path);
        const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + name.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
            ::close(fd);
            return false;
        }
        held_.push_back(fd);
        return true;
    }

    QString address_;
    std::vector<int> held_;
};

// The names outside the file system a copy of the user `uid` listened under before its sockets
// lay in the store's folder, for the folder or file at `path`: anyone who may stat it can work
// them out.
QByteArray former_address(uid_t uid, const QString& path) {
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    const QByteArray identity = QByteArray::number(quint64(uid)) + ':' +
                                QByteArray::number(quint64(info.st_dev)) + ':' +
                                QByteArray::number(quint64(info.st_ino));
    return "velmo-" +
           QCryptographicHash::hash(identity, QCryptographicHash::Sha256).first(16).toHex();
}

// A socket that listens under a name outside the file system and answers nobody.
int squat(const QByteArray& name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::copy(name.begin(), name.end(), address.sun_path + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address),
               socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size())) != 0 ||
        ::listen(fd, 8) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Connects for `ms` milliseconds, as the user `uid`, to every one of the sockets, over and over;
// how many connects succeeded (at most 255).
int connects_as(uid_t uid, const QStringList& sockets, int ms) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(uid) != 0 || ::setuid(uid) != 0)
            ::_exit(255);
        int connected = 0;
        QElapsedTimer time;
        time.start();
        while (time.elapsed() < ms) {
            for (const QString& socket : sockets) {
                Flood one(socket);
                connected += one.run(1, 0);
            }
        }
        ::_exit(std::min(connected, 254));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// An environment in which velmo's locks work as on NFS. The wall clock starts at noon.
QProcessEnvironment nfs_locks() {
    QProcessEnvironment env = RealVelmo::clock_starting_at(QStringLiteral("2026-12-23 12:00:00"));
    env.insert(QStringLiteral("LD_PRELOAD"),
               env.value(QStringLiteral("LD_PRELOAD")) + u' ' + QStringLiteral(VELMO_NFS_LOCKS));
    return env;
}

// An environment in which velmo's closing save is slow, as on a slow disk: the save marks
// `mark` as it begins and then takes `ms` milliseconds. The wall clock starts at noon.
QProcessEnvironment slow_save(const QString& mark, int ms) {
    QProcessEnvironment env = RealVelmo::clock_starting_at(QStringLiteral("2026-12-23 12:00:00"));
    env.insert(QStringLiteral("LD_PRELOAD"),
               env.value(QStringLiteral("LD_PRELOAD")) + u' ' + QStringLiteral(VELMO_SLOW_SYNC));
    env.insert(QStringLiteral("VELMO_SLOW_SYNC_MARK"), mark);
    env.insert(QStringLiteral("VELMO_SLOW_SYNC_MS"), QString::number(ms));
    return env;
}

// Whether the process is stopped (as by SIGSTOP), as /proc shows it; false once it has ended.
bool stopped(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype state = line.lastIndexOf(')') + 2;
    return state < line.size() && line[state] == 'T';
}

} // namespace

class TestOneVelmoPerStore : public QObject {
    Q_OBJECT

private slots:
    void second_start_calls_the_window_back_data() {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("window shown elsewhere") << false;
        QTest::newRow("window hidden by a click on the clock") << true;
    }
    void second_start_calls_the_window_back() {
        QFETCH(bool, hidden);
        RealVelmo first;
        QVERIFY(first.prepare_store("[Optionen]\nPause_min=30\n"));
        QVERIFY(first.start());
        const RealVelmo::Seen window = first.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY(window.mapped);
        QVERIFY(window.geometry != recalled);
        if (hidden) {
            QVERIFY(DesktopUser::click(window.id, dial_centre));
            QTRY_VERIFY_WITH_TIMEOUT(!RealVelmo::look_at(window.id).mapped, 5000);
        }

        LaterStart second(first);
        QVERIFY(second.process.waitForFinished(30000));
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 0);
        QCOMPARE(second.errors(), QString());
        // The first one's window is back, without waiting for F12 or a tick.
        QTRY_VERIFY_WITH_TIMEOUT(RealVelmo::look_at(window.id).mapped, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(RealVelmo::look_at(window.id).geometry, recalled, 3000);
        QCOMPARE(first.process.state(), QProcess::Running);

        RealVelmo::close(window.id);
        QVERIFY(first.wait_for_end());
        QCOMPARE(first.process.exitCode(), 0);
        QCOMPARE(pause_min_in(first.store_path()), QStringLiteral("30"));
    }

    void other_store_is_independent() {
        RealVelmo first;
        QVERIFY(first.start());
        QVERIFY(first.wait_for_window(QStringLiteral("Velmo")).mapped);
        RealVelmo other;
        QVERIFY(other.prepare_store("[Optionen]\nPause_min=25\n"));
        QProcessEnvironment same_session;
        same_session.insert(QStringLiteral("XDG_RUNTIME_DIR"), first.runtime.path());
        QVERIFY(other.start(same_session));
        QVERIFY(!other.process.waitForFinished(3000));

        other.process.terminate();
        QVERIFY(other.wait_for_end());
        QCOMPARE(other.process.exitCode(), 0);
        QCOMPARE(pause_min_in(other.store_path()), QStringLiteral("25"));
        QCOMPARE(first.process.state(), QProcess::Running);
        first.process.terminate();
        QVERIFY(first.wait_for_end());
        QCOMPARE(pause_min_in(first.store_path()), QStringLiteral("49"));
    }

    void crashed_copy_blocks_nothing() {
        RealVelmo crashed;
        QVERIFY(crashed.prepare_store("[Optionen]\nPause_min=30\n"));
        QVERIFY(crashed.start());
        QVERIFY(crashed.wait_for_window(QStringLiteral("Velmo")).mapped);
        crashed.process.kill();
        QVERIFY(crashed.wait_for_end());

        LaterStart next(crashed);
        const RealVelmo::Seen window = crashed.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY2(window.mapped, qPrintable(next.errors()));
        QCOMPARE(next.process.state(), QProcess::Running);
        RealVelmo::close(window.id);
        QVERIFY(next.process.waitForFinished(60000));
        QCOMPARE(next.process.exitCode(), 0);
        QCOMPARE(pause_min_in(crashed.store_path()), QStringLiteral("30"));
    }

    // A copy that holds the store but does not answer (stopped here) is never run over: a later
    // start refuses, without touching the store, with one line on the error output and ends
    // with 1; started from the desktop's menu, where no terminal shows the line, it says so in a
    // German box as well, and ends once the box is closed.
    void copy_that_does_not_answer_data() {
        QTest::addColumn<bool>("in_a_terminal");
        QTest::newRow("in a terminal") << true;
        QTest::newRow("from the desktop's menu") << false;
    }
    void copy_that_does_not_answer() {
        QFETCH(bool, in_a_terminal);
        RealVelmo stopped;
        QVERIFY(stopped.prepare_store("[Optionen]\nPause_min=30\n"));
        QVERIFY(stopped.start());
        const RealVelmo::Seen window = stopped.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY(window.mapped);
        QCOMPARE(::kill(pid_t(stopped.process.processId()), SIGSTOP), 0);

        LaterStart second(stopped, {}, in_a_terminal);
        if (!in_a_terminal) {
            QStringList boxes;
            QTRY_VERIFY_WITH_TIMEOUT(
                !(boxes = RealVelmo::x11({QStringLiteral("titled"), QStringLiteral("Velmo")}))
                     .filter(QRegularExpression(QStringLiteral("^(?!%1$)").arg(window.id)))
                     .isEmpty(),
                30000);
            for (const QString& box : boxes) {
                if (box.trimmed().toUInt() != window.id)
                    RealVelmo::close(box.trimmed().toUInt());
            }
        }
        const bool ended = second.process.waitForFinished(30000);
        ::kill(pid_t(stopped.process.processId()), SIGCONT);
        QVERIFY(ended);
        QCOMPARE(second.process.exitCode(), 1);
        const QString errors = second.errors();
        QVERIFY2(
            errors.startsWith(QStringLiteral("velmo: Velmo läuft schon mit den Einträgen aus „") +
                              stopped.store_path() + QStringLiteral("“, antwortet aber nicht")),
            qPrintable(errors));
        QCOMPARE(errors.count(u'\n'), 1);
        stopped.process.terminate();
        QVERIFY(stopped.wait_for_end());
    }

    // Two starts on one store from shells that differ (su and ssh -X bring no runtime folder, a
    // shell may set another temporary folder, a hard link gives the store a second name), or
    // with a runtime folder no lock or socket can be made in: the second start still hands
    // over to the first.
    void second_start_from_another_shell_data() {
        QTest::addColumn<QString>("first_runtime");
        QTest::addColumn<QString>("second_runtime");
        QTest::addColumn<QString>("first_temporary");
        QTest::addColumn<QString>("second_temporary");
        QTest::addColumn<bool>("hard_link");
        const QString a = QStringLiteral("a");
        const QString b = QStringLiteral("b");
        const QString none;
        QTest::newRow("another runtime folder") << a << b << a << a << false;
        QTest::newRow("no runtime folder, another temporary folder")
            << a << none << a << b << false;
        QTest::newRow("the store through a hard link") << a << a << a << a << true;
        QTest::newRow("a runtime folder the user may only read")
            << QStringLiteral("read-only") << QStringLiteral("read-only") << a << a << false;
        QTest::newRow("a runtime folder too long a path for a socket")
            << QStringLiteral("long") << QStringLiteral("long") << a << a << false;
        QTest::newRow("a temporary folder with velmo's folder made by another user")
            << none << none << QStringLiteral("planted") << QStringLiteral("planted") << false;
    }
    void second_start_from_another_shell() {
        QFETCH(QString, first_runtime);
        QFETCH(QString, second_runtime);
        QFETCH(QString, first_temporary);
        QFETCH(QString, second_temporary);
        QFETCH(bool, hard_link);
        Shells shells;
        if ((first_temporary == QLatin1String("planted")) && !shells.user.other)
            QSKIP("a folder of another user's is made only by root, for the user nobody");
        const auto runtime = [&](const QString& name) -> QString {
            if (name.isEmpty())
                return {};
            if (name == QLatin1String("read-only"))
                return shells.make(QStringLiteral("run-read-only"), 0500);
            if (name == QLatin1String("long"))
                return shells.make(
                    QStringLiteral("run-") + QString(60, u'l') + u'/' + QString(60, u'l'), 0700);
            return shells.make(QStringLiteral("run-") + name, 0700);
        };
        const auto temporary = [&](const QString& name) -> QString {
            if (name.isEmpty())
                return {};
            const QString path = shells.make(QStringLiteral("tmp-") + name, 0700);
            if (name == QLatin1String("planted"))
                shells.make(QStringLiteral("tmp-planted/velmo-%1").arg(shells.user.uid), 0700,
                            ::geteuid());
            return path;
        };
        const QString config = shells.make(QStringLiteral("config"), 0700);
        QVERIFY(shells.prepare_store(config, "[Optionen]\nPause_min=30\n"));
        Shell second_shell{config, runtime(second_runtime), temporary(second_temporary)};
        if (hard_link) {
            second_shell.config = shells.make(QStringLiteral("config-linked"), 0700);
            shells.make(QStringLiteral("config-linked/Velmo"), 0700);
            QCOMPARE(::link(QFile::encodeName(shells.store_in(config)).constData(),
                            QFile::encodeName(shells.store_in(second_shell.config)).constData()),
                     0);
        }

        QProcess first;
        const Stopper stop_first{first};
        first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        shells.start(first, Shell{config, runtime(first_runtime), temporary(first_temporary)});
        const RealVelmo::Seen window = RealVelmo().wait_for_window(QStringLiteral("Velmo"));
        QVERIFY(window.mapped);
        QVERIFY(window.geometry != recalled);

        QProcess second;
        const Stopper stop_second{second};
        shells.start(second, second_shell);
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromUtf8(second.readAllStandardError()), QString());
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(RealVelmo::look_at(window.id).geometry, recalled, 3000);
        QCOMPARE(first.state(), QProcess::Running);

        RealVelmo::close(window.id);
        QVERIFY(first.waitForFinished(60000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(pause_min_in(shells.store_in(config)), QStringLiteral("30"));
    }

    // Another user can neither keep Velmo from starting nor take the names it listens under
    // before it, nor flood it: what decides which copy owns the store, and where it listens, is
    // the user's alone, also in a folder of mode 755 (made by mkdir -p under umask 022).
    void another_user_kept_out_data() {
        QTest::addColumn<QString>("attack");
        QTest::newRow("flock on the folder") << QStringLiteral("flock");
        QTest::newRow("names taken beforehand") << QStringLiteral("names");
        QTest::newRow("connect flood") << QStringLiteral("flood");
    }
    void another_user_kept_out() {
        QFETCH(QString, attack);
        Shells shells;
        if (!shells.user.other)
            QSKIP("another user is there only for root, with velmo as the user nobody");
        const QString config = shells.make(QStringLiteral("config"), 0755);
        const QString folder = shells.make(QStringLiteral("config/Velmo"), 0755);
        QVERIFY(write_file(shells.store_in(config), "[Optionen]\nPause_min=30\n"));
        QCOMPARE(::chown(QFile::encodeName(shells.store_in(config)).constData(), shells.user.uid,
                         shells.user.gid),
                 0);
        const int folder_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
        QVERIFY(folder_fd >= 0);
        std::vector<int> squatted;
        if (attack == QLatin1String("flock"))
            QCOMPARE(::flock(folder_fd, LOCK_EX | LOCK_NB), 0);
        if (attack == QLatin1String("names")) {
            for (const QString& path : {folder, shells.store_in(config)})
                squatted.push_back(squat(former_address(shells.user.uid, path)));
            QVERIFY(squatted[0] >= 0 && squatted[1] >= 0);
        }

        QProcess first;
        const Stopper stop_first{first};
        first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        shells.start(first, Shell{config, {}, {}});
        const RealVelmo::Seen window = RealVelmo().wait_for_window(QStringLiteral("Velmo"), {}, 20);
        QVERIFY(window.mapped);
        if (attack == QLatin1String("flood")) {
            const QStringList sockets = listening_sockets(first.processId());
            QVERIFY(!sockets.isEmpty());
            const qint64 cpu_before = cpu_ticks(first.processId());
            // The user daemon: neither root nor velmo's user.
            QCOMPARE(connects_as(1, sockets, 2000), 0);
            QVERIFY(cpu_ticks(first.processId()) - cpu_before < ::sysconf(_SC_CLK_TCK) / 10);
        }

        QProcess second;
        const Stopper stop_second{second};
        shells.start(second, Shell{config, {}, {}});
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(second.readAllStandardError()), QString());
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(RealVelmo::look_at(window.id).geometry, recalled, 3000);

        RealVelmo::close(window.id);
        QVERIFY(first.waitForFinished(60000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(pause_min_in(shells.store_in(config)), QStringLiteral("30"));
        for (const int fd : squatted)
            ::close(fd);
        ::close(folder_fd);
    }

    // A store folder replaced while velmo runs, as restore and sync tools do, is claimed by the
    // running copy at once: a later start calls its window back instead of running beside it.
    void replaced_store_folder_data() {
        QTest::addColumn<bool>("copy_moved_in");
        QTest::newRow("removed and made anew") << false;
        QTest::newRow("a copy moved in") << true;
    }
    void replaced_store_folder() {
        QFETCH(bool, copy_moved_in);
        RealVelmo first;
        QVERIFY(first.prepare_store("[Optionen]\nPause_min=30\n"));
        QVERIFY(first.start());
        const RealVelmo::Seen window = first.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY(window.mapped);
        const QString folder = first.config.filePath(QStringLiteral("Velmo"));
        const QString copy = first.config.filePath(QStringLiteral("Velmo-Kopie"));
        if (copy_moved_in) {
            QVERIFY(QDir().mkdir(copy));
            QVERIFY(QFile::copy(first.store_path(), copy + QStringLiteral("/Velmo.ini")));
        }
        QVERIFY(QDir(folder).removeRecursively());
        if (copy_moved_in)
            QVERIFY(QDir().rename(copy, folder));
        else
            QVERIFY(first.prepare_store("[Optionen]\nPause_min=20\n"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(folder + QStringLiteral("/.velmo-socket")),
                                 5000);

        LaterStart second(first);
        QVERIFY(second.ended_quietly());
        QTRY_COMPARE_WITH_TIMEOUT(RealVelmo::look_at(window.id).geometry, recalled, 3000);
        first.close_cleanly(window.id);
        QCOMPARE(pause_min_in(first.store_path()), QStringLiteral("30"));
    }

    // On NFS only a file open for writing can be locked, which a folder never is: a second start
    // still hands over, before the store file exists and once it does.
    void locks_as_on_nfs_data() {
        QTest::addColumn<bool>("store_exists");
        QTest::newRow("no store file yet") << false;
        QTest::newRow("a store file") << true;
    }
    void locks_as_on_nfs() {
        QFETCH(bool, store_exists);
        RealVelmo first;
        if (store_exists)
            QVERIFY(first.prepare_store("[Optionen]\nPause_min=30\n"));
        QVERIFY(first.start(nfs_locks()));
        const RealVelmo::Seen window = first.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY(window.mapped);

        LaterStart second(first, nfs_locks());
        QVERIFY(second.process.waitForFinished(30000));
        QCOMPARE(second.errors(), QString());
        QCOMPARE(second.process.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(RealVelmo::look_at(window.id).geometry, recalled, 3000);
        first.close_cleanly(window.id);
    }

    // A start while the running copy saves at its end (a large store, a slow disk) says so,
    // waits for the store to be free, however long the save takes, and becomes the new Velmo,
    // reading what the first one saved; a copy that hangs in its save is waited for only so
    // long, and never run over.
    void start_during_the_closing_save_data() {
        QTest::addColumn<int>("save_ms");
        QTest::addColumn<bool>("first_hangs");
        QTest::newRow("the first one ends") << 6000 << false;
        QTest::newRow("the first one saves for longer than a start waits") << 20000 << false;
        // Long enough that the first one is still in its save when a busy machine gets round to
        // stopping it.
        QTest::newRow("the first one hangs in its save") << 30000 << true;
    }
    void start_during_the_closing_save() {
        QFETCH(int, save_ms);
        QFETCH(bool, first_hangs);
        RealVelmo first;
        QVERIFY(first.prepare_store("[Optionen]\nPause_min=30\n"));
        const QString saving = first.runtime.filePath(QStringLiteral("saving"));
        QVERIFY(first.start(slow_save(saving, save_ms)));
        const RealVelmo::Seen window = first.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY(window.mapped);
        // Changed behind the first one's back: a start that read the store before the first
        // one's save was through would show 10.
        QVERIFY(write_file(first.store_path(), "[Optionen]\nPause_min=10\n"));
        RealVelmo::close(window.id);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(saving), 10000);
        if (first_hangs) {
            QCOMPARE(::kill(pid_t(first.process.processId()), SIGSTOP), 0);
            QTRY_VERIFY2_WITH_TIMEOUT(stopped(first.process.processId()),
                                      "the first one was not stopped in its save", 5000);
        }

        LaterStart second(first);
        if (first_hangs) {
            const bool ended = second.process.waitForFinished(60000);
            const QString errors = second.errors();
            ::kill(pid_t(first.process.processId()), SIGCONT);
            QVERIFY2(ended,
                     qPrintable(QStringLiteral("the later start waits still; it said: ") + errors));
            QCOMPARE(second.process.exitCode(), 1);
            QVERIFY2(errors.startsWith(
                         QStringLiteral("velmo: Velmo läuft schon mit den Einträgen aus „") +
                         first.store_path() + QStringLiteral("“")),
                     qPrintable(errors));
            QVERIFY(first.wait_for_end());
            QCOMPARE(first.process.exitCode(), 0);
            QCOMPARE(pause_min_in(first.store_path()), QStringLiteral("30"));
            return;
        }
        QVERIFY(first.wait_for_end());
        QCOMPARE(first.process.exitCode(), 0);
        const RealVelmo::Seen next = first.wait_for_window(QStringLiteral("Velmo"));
        // Read as it comes: the line stands in the pipe while the event loop runs.
        QString said;
        QTRY_VERIFY_WITH_TIMEOUT((said += second.errors()).endsWith(u'\n'), 5000);
        QVERIFY2(next.mapped, qPrintable(said));
        QCOMPARE(second.process.state(), QProcess::Running);
        QCOMPARE(said, QStringLiteral("velmo: Velmo speichert gerade die Einträge in „") +
                           first.store_path() +
                           QStringLiteral("“ und endet dann; dieser Start wartet, bis es damit "
                                          "fertig ist.\n"));
        RealVelmo::close(next.id);
        QVERIFY(second.process.waitForFinished(60000));
        QCOMPARE(second.process.exitCode(), 0);
        QCOMPARE(pause_min_in(first.store_path()), QStringLiteral("30"));
    }

    // Callers that flood the running copy's socket and hold their connections, far past the
    // descriptors it may have (64 here, or one to spare): it neither spins nor loses the means
    // to save, and answers a real later start once the flood is over.
    void flood_of_callers_data() {
        QTest::addColumn<bool>("one_to_spare");
        QTest::newRow("descriptors to spare") << false;
        QTest::newRow("one descriptor to spare") << true;
    }
    void flood_of_callers() {
        QFETCH(bool, one_to_spare);
#ifdef __SANITIZE_ADDRESS__
        // The sanitizers check an object of a kind first seen through a pipe of their own, and
        // take it for a fault when no descriptor is left for the pipe.
        if (one_to_spare)
            QSKIP("a sanitizer build needs descriptors of its own");
#endif
        RealVelmo first;
        QVERIFY(first.prepare_store("[Optionen]\nPause_min=30\n"));
        first.process.setChildProcessModifier([] {
            const rlimit few{64, 64};
            ::setrlimit(RLIMIT_NOFILE, &few);
        });
        QVERIFY(first.start());
        const RealVelmo::Seen window = first.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY(window.mapped);
        const qint64 pid = first.process.processId();
        const QStringList sockets = listening_sockets(pid);
        QVERIFY2(!sockets.isEmpty(), "velmo listens on no socket");
        QVERIFY(write_file(first.store_path(), "[Optionen]\nPause_min=10\n"));
        if (one_to_spare) {
            // A new descriptor takes the lowest free number, which the limit bounds.
            const rlim_t limit = rlim_t(descriptors_of(pid).lowest_free + 1);
            const rlimit tight{limit, limit};
            QCOMPARE(::prlimit(pid_t(pid), RLIMIT_NOFILE, &tight, nullptr), 0);
        }

        std::vector<std::unique_ptr<Flood>> floods;
        for (const QString& socket : sockets)
            floods.push_back(std::make_unique<Flood>(socket));
        const qint64 cpu_before = cpu_ticks(pid);
        const int descriptors_before = descriptors_of(pid).count;
        for (const auto& flood : floods)
            QVERIFY(flood->run(200, 2000) > 0);
        // It takes a handful of callers at a time, so that it keeps descriptors for its work.
        const int descriptors_after = descriptors_of(pid).count;
        QVERIFY2(descriptors_after <= descriptors_before + 8,
                 qPrintable(QStringLiteral("%1 descriptors, %2 before the flood")
                                .arg(descriptors_after)
                                .arg(descriptors_before)));
        // A copy that spins on connections it cannot take uses the whole of those 2 seconds.
        const qint64 cpu_used = cpu_ticks(pid) - cpu_before;
        QVERIFY2(cpu_used < ::sysconf(_SC_CLK_TCK) / 2,
                 qPrintable(QStringLiteral("%1 ticks of CPU time").arg(cpu_used)));
        for (const auto& flood : floods)
            flood->release();

        {
            LaterStart second(first);
            QVERIFY(second.process.waitForFinished(30000));

            QCOMPARE(second.errors(), QString());
            QCOMPARE(second.process.exitCode(), 0);
            QTRY_COMPARE_WITH_TIMEOUT(RealVelmo::look_at(window.id).geometry, recalled, 3000);
        }

        for (const auto& flood : floods)
            flood->run(200, 500);
        RealVelmo::close(window.id);
        QVERIFY(first.wait_for_end());
        QCOMPARE(first.process.exitCode(), 0);
        QCOMPARE(pause_min_in(first.store_path()), QStringLiteral("30"));
    }
};

QTEST_GUILESS_MAIN(TestOneVelmoPerStore)
#include "test_one_velmo_per_store.moc"
