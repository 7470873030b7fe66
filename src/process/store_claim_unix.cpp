// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Linux's claim: a lock file and a socket in the store's folder, both the user's alone, so that
// neither the environment nor the runtime folder decides which copies meet and no other user
// can hold, take or flood them.
#include "process/folder_watch_unix.h"
#include "process/store_claim.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What a later start sends, and what the running copy answers once its window is back.
constexpr QByteArrayView recall_request = "recall\n";
constexpr QByteArrayView recall_done = "ok\n";

// How long the running copy waits for a caller to say what it wants.
constexpr int caller_wait_ms = 2000;
// Callers on the line at once; the rest wait in the socket's queue, and what does not fit there
// is refused by the system, so that a flood of them costs Velmo neither time nor descriptors.
constexpr int most_callers = 4;
// How long the running copy stops taking callers when it has no descriptor left for one.
constexpr int pause_ms = 200;
// Descriptors held back for the closing save: the store as it is now and the new file.
constexpr int descriptors_for_save = 3;

// The store's folder, made for the user alone when missing, as the save would make it.
bool make_folder(const QString& folder) {
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).absolutePath();
    if (parent == folder || !make_folder(parent))
        return false;
    return ::mkdir(QFile::encodeName(folder).constData(), 0700) == 0 || QFileInfo(folder).isDir();
}

// What is the same for every path to a file or folder, with the user, whose copies alone meet.
QByteArray identity_of(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return {};
    return QByteArray::number(quint64(::geteuid())) + ':' +
           QByteArray::number(quint64(info.st_dev)) + ':' +
           QByteArray::number(quint64(info.st_ino));
}

// A socket's name in the abstract namespace: no file, so no folder decides it, and no length
// of a path limits it.
QByteArray address_for(const QByteArray& identity) {
    const QByteArray digest = QCryptographicHash::hash(identity, QCryptographicHash::Sha256);
    return QByteArray("velmo-") + digest.first(16).toHex();
}

socklen_t abstract_address(const QByteArray& name, sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    const qsizetype size = std::min<qsizetype>(name.size(), sizeof address.sun_path - 1);
    std::copy(name.begin(), name.begin() + size, address.sun_path + 1);
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size);
}

// A socket under `name`, connected (`::connect`) or bound (`::bind`); -1 where that fails.
int socket_at(const QByteArray& name, int (*join)(int, const sockaddr*, socklen_t)) {
    sockaddr_un address;
    const socklen_t size = abstract_address(name, address);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd >= 0 && join(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Anyone may reach a socket in the abstract namespace: only the user's own processes count.
bool peer_is_user(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

// Opens the store file only if it is an ordinary file: a FIFO or a device in its place would
// block the open or do something on being opened. -1 when there is none. `access`: O_RDONLY, or
// O_RDWR for a lock on a network file system; nothing is written either way.
int open_store_file(const QString& path, int access = O_RDONLY) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    const int fd = ::open(name.constData(), access | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Network file systems lock only what is open for writing (NFS as byte ranges of the whole
// file): the lock file is open for writing anyway, and a hard-linked store file is locked
// through a second descriptor open for writing, with which nothing is written.

bool locks_only_for_writing(int error) {
    return error == EBADF || error == ENOLCK || error == EINVAL || error == EOPNOTSUPP;
}

// Locks `fd` for this process alone: 0, EWOULDBLOCK while another holds it, another error
// where it cannot be locked.
int lock(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

enum class Reply { answer, gone, timeout };

// Waits for the running copy's answer; `gone` when it closed the line without one.
Reply await_reply(int fd, int wait_ms) {
    QByteArray reply;
    const QDeadlineTimer deadline(wait_ms);
    while (!reply.endsWith('\n') && reply.size() < 16) {
        if (deadline.hasExpired())
            return Reply::timeout;
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, int(deadline.remainingTime())) <= 0)
            continue;
        char bytes[16];
        const ssize_t got = ::recv(fd, bytes, sizeof bytes, 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (got <= 0)
            return Reply::gone;
        reply.append(bytes, got);
    }
    return reply == recall_done ? Reply::answer : Reply::gone;
}

// One later start on the line: it sends its request and gets its answer once the window is
// back; then the line is closed. Given up after a wait, or on anything but the request.
class Caller : public QObject {
public:
    Caller(int fd, QObject* parent, std::function<void()> recall)
        : QObject(parent)
        , fd_(fd)
        , recall_(std::move(recall)) {
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &Caller::read_request);
        QTimer::singleShot(caller_wait_ms, this, &QObject::deleteLater);
    }
    ~Caller() override { ::close(fd_); }

private:
    void read_request() {
        char bytes[16];
        const ssize_t got = ::recv(fd_, bytes, sizeof bytes, 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (got > 0)
            request_.append(bytes, got);
        if (got > 0 && !request_.contains('\n') && request_.size() < 16)
            return;
        if (request_ == recall_request) {
            recall_();
            ::send(fd_, recall_done.data(), recall_done.size(), MSG_NOSIGNAL);
        }
        notifier_->setEnabled(false);
        deleteLater();
    }

    int fd_;
    std::function<void()> recall_;
    QSocketNotifier* notifier_ = nullptr;
    QByteArray request_;
};

// The files of the claim in the store's folder.
constexpr char lock_file_name[] = ".velmo-lock";
constexpr char socket_file_name[] = ".velmo-socket";
constexpr char saving_file_name[] = ".velmo-saving";

// The lock file, made for the user alone; one another user made, or one others may open, is
// replaced first, as no copy of the user's can hold it. -1 where the folder takes no file.
int open_lock_file(int folder_fd) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::openat(folder_fd, lock_file_name,
                                O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd < 0)
            return -1;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            (info.st_mode & 077) == 0)
            return fd;
        ::close(fd);
        if (::unlinkat(folder_fd, lock_file_name, 0) != 0)
            return -1;
    }
    return -1;
}

// A socket file's address: the folder's path where it fits, otherwise the folder's descriptor
// as /proc names it, so that no length of a path limits it.
socklen_t file_address(int folder_fd, const QByteArray& folder, const char* name,
                       sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    QByteArray path = folder + '/' + name;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        path = "/proc/self/fd/" + QByteArray::number(folder_fd) + '/' + name;
    std::copy(path.begin(), path.end(), address.sun_path);
    return socklen_t(offsetof(sockaddr_un, sun_path) + path.size() + 1);
}

// A socket at the file `name` in the folder, connected (`::connect`) or bound (`::bind`) for the
// user alone; -1 where that fails.
int socket_in(int folder_fd, const QByteArray& folder, const char* name,
              int (*join)(int, const sockaddr*, socklen_t)) {
    sockaddr_un address;
    const socklen_t size = file_address(folder_fd, folder, name, address);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    if (join == ::bind)
        ::unlinkat(folder_fd, name, 0); // left by a copy that crashed: the lock is this one's
    if (join(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
        ::close(fd);
        return -1;
    }
    // Made with the umask's mode; callers of others are refused by their credentials meanwhile.
    if (join == ::bind && ::fchmodat(folder_fd, name, 0600, 0) != 0) {
        ::close(fd);
        ::unlinkat(folder_fd, name, 0);
        return -1;
    }
    return fd;
}

// Whether the process `pid` is stopped (as by SIGSTOP), and so not saving, whatever it said.
bool is_stopped(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype state = line.lastIndexOf(')') + 2;
    return state < line.size() && (line[state] == 'T' || line[state] == 't');
}

// The copy that saves at its end holds .velmo-saving locked, with its process id in it; the
// file is the user's alone like the lock file. -1 where it cannot be made.
int mark_saving(int folder_fd) {
    const int fd = ::openat(folder_fd, saving_file_name,
                            O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0)
        return -1;
    struct stat info {};
    const QByteArray pid = QByteArray::number(qint64(::getpid()));
    if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0 ||
        lock(fd) != 0 || ::ftruncate(fd, 0) != 0 ||
        ::write(fd, pid.data(), size_t(pid.size())) < 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether a copy of the user's is saving at its end now.
bool someone_saves(int folder_fd) {
    const int fd =
        ::openat(folder_fd, saving_file_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat info {};
    bool saving = ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() &&
                  ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (saving) {
        char pid[32] = {};
        const ssize_t got = ::pread(fd, pid, sizeof pid - 1, 0);
        saving = got > 0 && !is_stopped(pid_t(QByteArray(pid, got).toLongLong()));
    }
    ::close(fd);
    return saving;
}

} // namespace

struct StoreClaim::SystemClaim {
    QString store_path;
    QByteArray folder; // the store's folder, as the system names it
    int folder_fd = -1;
    int lock_fd = -1;             // the lock file; -1 where the folder takes none
    int file_fd = -1;             // a store file of several names, while it has them
    QList<QByteArray> identities; // names outside the file system: see addresses()
    QList<int> listen_fds;        // the socket file first, where there is one
    int saving_fd = -1;           // .velmo-saving while the copy saves
    QList<QSocketNotifier*> notifiers;
    QObject* callers = nullptr; // the callers on the line, as its children
    int caller_count = 0;
    bool paused = false;            // no descriptor was left for a caller; taking again shortly
    QList<int> kept_for_save;       // descriptors held back, so that the save can open its files
    FolderWatch* watcher = nullptr; // the store's folder and the folder it lies in

    bool folder_locked() const { return lock_fd >= 0; }
    // Takes callers while fewer than a handful are on the line.
    void set_taking(bool taking);
    void take_connections(StoreClaim* claim);
    void caller_ended();
    // Listens on a bound socket, unless it is -1.
    void listen_on(int fd, StoreClaim* claim);
    void watch_place(StoreClaim* claim);
    void claim_again_if_replaced(StoreClaim* claim);
    // The names outside the file system: the folder's where it has no lock file, and a
    // hard-linked store file's, which other folders lead to as well.
    QList<QByteArray> addresses() const {
        QList<QByteArray> names;
        for (const QByteArray& identity : identities)
            names.append(address_for(identity));
        return names;
    }
};

void StoreClaim::SystemClaim::set_taking(bool taking) {
    for (QSocketNotifier* notifier : std::as_const(notifiers))
        notifier->setEnabled(taking);
}

void StoreClaim::SystemClaim::take_connections(StoreClaim* claim) {
    for (const int listen_fd : std::as_const(listen_fds)) {
        while (caller_count < most_callers) {
            const int client = ::accept4(listen_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (client < 0 && errno == ECONNABORTED)
                continue;
            if (client < 0 && errno != EAGAIN && errno != EINTR) {
                // No descriptor or memory left: the waiting callers stay queued, and taking
                // them is tried again shortly, instead of at once and over and over.
                paused = true;
                set_taking(false);
                QTimer::singleShot(pause_ms, claim, [this] {
                    paused = false;
                    set_taking(caller_count < most_callers);
                });
                return;
            }
            if (client < 0)
                break;
            if (!peer_is_user(client)) {
                ::close(client);
                continue;
            }
            ++caller_count;
            auto* caller = new Caller(client, callers, [claim] { emit claim->recall_requested(); });
            QObject::connect(caller, &QObject::destroyed, claim, [this] { caller_ended(); });
        }
    }
    set_taking(caller_count < most_callers && !paused);
}

void StoreClaim::SystemClaim::caller_ended() {
    --caller_count;
    if (!paused)
        set_taking(caller_count < most_callers);
}

StoreClaim::StoreClaim(const QString& store_path, std::function<void(const QString&)> tell_waiting,
                       QObject* parent)
    : QObject(parent)
    , tell_waiting_(std::move(tell_waiting))
    , system_(std::make_unique<SystemClaim>()) {
    SystemClaim& s = *system_;
    s.store_path = QFileInfo(store_path).absoluteFilePath();
    const QString folder = QFileInfo(s.store_path).absolutePath();
    s.folder = QFile::encodeName(folder);
    if (make_folder(folder))
        s.folder_fd = ::open(s.folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
    if (s.folder_fd >= 0)
        s.lock_fd = open_lock_file(s.folder_fd);
    claim(s.store_path, folder);
}

StoreClaim::~StoreClaim() {
    stop_listening();
    SystemClaim& s = *system_;
    if (s.saving_fd >= 0) {
        ::close(s.saving_fd);
        ::unlinkat(s.folder_fd, saving_file_name, 0);
    }
    for (const int fd : {s.file_fd, s.lock_fd, s.folder_fd}) {
        if (fd >= 0)
            ::close(fd);
    }
}

// The folder's lock file stands for every store that may come to lie in it; a store file with
// several names also for itself, under any of them. The store is this copy's only when both are.
StoreClaim::Lock StoreClaim::try_lock() {
    SystemClaim& s = *system_;
    if (s.folder_fd < 0)
        return Lock::impossible;
    s.identities.clear();
    if (!s.folder_locked())
        s.identities.append(identity_of(s.folder_fd));
    if (s.file_fd >= 0)
        ::close(s.file_fd);
    s.file_fd = open_store_file(s.store_path);
    struct stat info {};
    if (s.file_fd >= 0 && (::fstat(s.file_fd, &info) != 0 || info.st_nlink < 2)) {
        ::close(s.file_fd);
        s.file_fd = -1;
    }
    if (s.file_fd >= 0)
        s.identities.append(identity_of(s.file_fd));
    // Where the folder takes no lock file, the folder itself is locked.
    const int folder = lock(s.folder_locked() ? s.lock_fd : s.folder_fd);
    if (folder != 0)
        return folder == EWOULDBLOCK ? Lock::held : Lock::impossible;
    int file = s.file_fd >= 0 ? lock(s.file_fd) : 0;
    if (locks_only_for_writing(file)) {
        const int writable = open_store_file(s.store_path, O_RDWR);
        // A store the user may only read is not written by this copy either.
        file = writable >= 0 ? lock(writable) : 0;
        if (writable >= 0) {
            ::close(s.file_fd);
            s.file_fd = writable;
        }
    }
    if (file == EWOULDBLOCK) {
        ::flock(s.folder_locked() ? s.lock_fd : s.folder_fd, LOCK_UN);
        return Lock::held;
    }
    return Lock::taken;
}

namespace {

// Sends the request on a connected line and waits for the answer.
Reply request_recall(int fd, int wait_ms) {
    if (!peer_is_user(fd) || ::send(fd, recall_request.data(), recall_request.size(),
                                    MSG_NOSIGNAL) != recall_request.size())
        return Reply::gone;
    return await_reply(fd, wait_ms);
}

} // namespace

// The copy that holds the folder listens at its socket file (or under the folder's name), the
// one that holds a hard-linked file under the file's name; one that saves holds .velmo-saving.
StoreClaim::Asked StoreClaim::ask_for_recall() {
    SystemClaim& s = *system_;
    QList<int> lines;
    if (s.folder_locked())
        lines.append(socket_in(s.folder_fd, s.folder, socket_file_name, ::connect));
    for (const QByteArray& name : s.addresses())
        lines.append(socket_at(name, ::connect));
    Asked asked = Asked::not_listening;
    for (const int fd : std::as_const(lines)) {
        // A full queue (EAGAIN) counts as not listening yet: the caller tries again.
        if (fd < 0)
            continue;
        const Reply reply = request_recall(fd, answer_wait_ms);
        ::close(fd);
        if (reply == Reply::answer)
            return Asked::answered;
        if (reply == Reply::timeout)
            asked = Asked::silent;
    }
    if (asked == Asked::not_listening && s.folder_locked() && someone_saves(s.folder_fd))
        asked = Asked::saving;
    return asked;
}

// A name taken already belongs to someone else: the store stays claimed, and later starts that
// find nobody to ask wait and say so.
void StoreClaim::SystemClaim::listen_on(int fd, StoreClaim* claim) {
    if (fd < 0)
        return;
    if (::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    listen_fds.append(fd);
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, claim);
    QObject::connect(notifier, &QSocketNotifier::activated, claim,
                     [this, claim] { take_connections(claim); });
    notifiers.append(notifier);
}

// Restore and sync tools replace a folder as a whole (removed and made anew, or a copy moved
// in): the folder now at the store's place is claimed at once, so that a later start on that
// place still finds this copy. One that another copy claimed first stays that copy's.
void StoreClaim::SystemClaim::watch_place(StoreClaim* claim) {
    watcher = new FolderWatch(claim);
    watcher->add(QFile::encodeName(QFileInfo(QFile::decodeName(folder)).absolutePath()));
    watcher->add(folder);
    QObject::connect(watcher, &FolderWatch::changed, claim,
                     [this, claim] { claim_again_if_replaced(claim); });
}

void StoreClaim::SystemClaim::claim_again_if_replaced(StoreClaim* claim) {
    struct stat now {};
    struct stat held {};
    if (::stat(folder.constData(), &now) != 0 || !S_ISDIR(now.st_mode) ||
        ::fstat(folder_fd, &held) != 0 || (now.st_dev == held.st_dev && now.st_ino == held.st_ino))
        return;
    const int new_folder =
        ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
    const int new_lock = new_folder >= 0 ? open_lock_file(new_folder) : -1;
    if (new_lock < 0 || lock(new_lock) != 0) {
        for (const int fd : {new_lock, new_folder}) {
            if (fd >= 0)
                ::close(fd);
        }
        return;
    }
    // The socket of the folder given up goes with it; the others stay.
    if (!listen_fds.isEmpty() && folder_locked()) {
        delete notifiers.takeFirst();
        ::close(listen_fds.takeFirst());
        ::unlinkat(folder_fd, socket_file_name, 0);
    }
    for (const int fd : {lock_fd, folder_fd}) {
        if (fd >= 0)
            ::close(fd);
    }
    folder_fd = new_folder;
    lock_fd = new_lock;
    const int fd = socket_in(folder_fd, folder, socket_file_name, ::bind);
    const qsizetype before = listen_fds.size();
    listen_on(fd, claim);
    // The folder's socket is the first, as ask_for_recall() and the above expect.
    if (listen_fds.size() > before) {
        listen_fds.move(listen_fds.size() - 1, 0);
        notifiers.move(notifiers.size() - 1, 0);
    }
    watcher->add(folder);
}

void StoreClaim::listen() {
    SystemClaim& s = *system_;
    s.callers = new QObject(this);
    if (s.folder_locked())
        s.listen_on(socket_in(s.folder_fd, s.folder, socket_file_name, ::bind), this);
    for (const QByteArray& name : s.addresses())
        s.listen_on(socket_at(name, ::bind), this);
    if (s.folder_locked())
        s.watch_place(this);
    for (int i = 0; i < descriptors_for_save; ++i) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd >= 0)
            s.kept_for_save.append(fd);
    }
}

// Later starts find the socket file gone and .velmo-saving held: they wait until the save is
// through and the store free.
void StoreClaim::stop_listening() {
    SystemClaim& s = *system_;
    delete s.watcher;
    s.watcher = nullptr;
    const bool was_listening = !s.listen_fds.isEmpty();
    qDeleteAll(s.notifiers);
    s.notifiers.clear();
    for (const int fd : std::as_const(s.listen_fds))
        ::close(fd);
    s.listen_fds.clear();
    if (was_listening && s.folder_locked()) {
        ::unlinkat(s.folder_fd, socket_file_name, 0);
        s.saving_fd = mark_saving(s.folder_fd);
    }
    // Callers on the line see it closed and wait for the store to be free.
    delete s.callers;
    s.callers = nullptr;
    for (const int fd : std::as_const(s.kept_for_save))
        ::close(fd);
    s.kept_for_save.clear();
}
