// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Linux's claim: locks on the store's folder and file themselves, and local sockets outside the
// file system, named after the store's identity, so that neither the environment nor the
// runtime folder decides which copies meet.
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
// file): there the folder is locked through a file in it kept for the purpose, and the store
// file through a second descriptor open for writing, with which nothing is written.
constexpr char folder_lock_name[] = ".velmo-lock";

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

} // namespace

StoreClaim::StoreClaim(const QString& store_path, QObject* parent)
    : QObject(parent)
    , store_path_(QFileInfo(store_path).absoluteFilePath()) {
    const QString folder = QFileInfo(store_path_).absolutePath();
    if (make_folder(folder))
        folder_fd_ = ::open(QFile::encodeName(folder).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
    claim(store_path_, folder);
}

StoreClaim::~StoreClaim() {
    stop_listening();
    if (file_fd_ >= 0)
        ::close(file_fd_);
    if (folder_lock_fd_ >= 0)
        ::close(folder_lock_fd_);
    if (folder_fd_ >= 0)
        ::close(folder_fd_);
}

// The folder stands for every store that may come to lie in it; the file for itself under any
// name. The store is this copy's only when both are.
StoreClaim::Lock StoreClaim::try_lock() {
    if (folder_fd_ < 0)
        return Lock::impossible;
    identities_ = {identity_of(folder_fd_)};
    if (file_fd_ >= 0)
        ::close(file_fd_);
    file_fd_ = open_store_file(store_path_);
    if (file_fd_ >= 0)
        identities_.append(identity_of(file_fd_));
    int folder = lock(folder_lock_fd_ >= 0 ? folder_lock_fd_ : folder_fd_);
    if (folder_lock_fd_ < 0 && locks_only_for_writing(folder)) {
        const QString path =
            QFileInfo(store_path_).absolutePath() + u'/' + QLatin1StringView(folder_lock_name);
        folder_lock_fd_ = ::open(QFile::encodeName(path).constData(),
                                 O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        folder = folder_lock_fd_ >= 0 ? lock(folder_lock_fd_) : errno;
    }
    if (folder != 0)
        return folder == EWOULDBLOCK ? Lock::held : Lock::impossible;
    int file = file_fd_ >= 0 ? lock(file_fd_) : 0;
    if (locks_only_for_writing(file)) {
        const int writable = open_store_file(store_path_, O_RDWR);
        // A store the user may only read is not written by this copy either.
        file = writable >= 0 ? lock(writable) : 0;
        if (writable >= 0) {
            ::close(file_fd_);
            file_fd_ = writable;
        }
    }
    if (file == EWOULDBLOCK) {
        ::flock(folder_lock_fd_ >= 0 ? folder_lock_fd_ : folder_fd_, LOCK_UN);
        return Lock::held;
    }
    return Lock::taken;
}

QList<QByteArray> StoreClaim::addresses() const {
    QList<QByteArray> names;
    for (const QByteArray& identity : identities_)
        names.append(address_for(identity));
    return names;
}

// The copy that holds the folder listens under its name, the one that holds a hard-linked file
// under the file's.
StoreClaim::Asked StoreClaim::ask_for_recall() {
    Asked asked = Asked::not_listening;
    for (const QByteArray& name : addresses()) {
        // A full queue (EAGAIN) counts as not listening yet: the caller tries again.
        const int fd = socket_at(name, ::connect);
        if (fd < 0)
            continue;
        if (!peer_is_user(fd) || ::send(fd, recall_request.data(), recall_request.size(),
                                        MSG_NOSIGNAL) != recall_request.size()) {
            ::close(fd);
            continue;
        }
        const Reply reply = await_reply(fd, answer_wait_ms);
        ::close(fd);
        if (reply == Reply::answer)
            return Asked::answered;
        if (reply == Reply::timeout)
            asked = Asked::silent;
    }
    return asked;
}

// A name taken already belongs to someone else: the store stays claimed, and later starts that
// find nobody to ask wait and say so.
void StoreClaim::listen() {
    callers_ = new QObject(this);
    for (const QByteArray& name : addresses()) {
        const int fd = socket_at(name, ::bind);
        if (fd < 0)
            continue;
        if (::listen(fd, 8) != 0) {
            ::close(fd);
            continue;
        }
        listen_fds_.append(fd);
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &StoreClaim::take_connections);
        notifiers_.append(notifier);
    }
    for (int i = 0; i < descriptors_for_save; ++i) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd >= 0)
            kept_for_save_.append(fd);
    }
}

void StoreClaim::stop_listening() {
    qDeleteAll(notifiers_);
    notifiers_.clear();
    for (const int fd : std::as_const(listen_fds_))
        ::close(fd);
    listen_fds_.clear();
    // Callers on the line see it closed and wait for the store to be free.
    delete callers_;
    callers_ = nullptr;
    for (const int fd : std::as_const(kept_for_save_))
        ::close(fd);
    kept_for_save_.clear();
}

void StoreClaim::set_taking(bool taking) {
    for (QSocketNotifier* notifier : std::as_const(notifiers_))
        notifier->setEnabled(taking);
}

void StoreClaim::take_connections() {
    for (const int listen_fd : std::as_const(listen_fds_)) {
        while (caller_count_ < most_callers) {
            const int client = ::accept4(listen_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (client < 0 && errno == ECONNABORTED)
                continue;
            if (client < 0 && errno != EAGAIN && errno != EINTR) {
                // No descriptor or memory left: the waiting callers stay queued, and taking
                // them is tried again shortly, instead of at once and over and over.
                paused_ = true;
                set_taking(false);
                QTimer::singleShot(pause_ms, this, [this] {
                    paused_ = false;
                    set_taking(caller_count_ < most_callers);
                });
                return;
            }
            if (client < 0)
                break;
            if (!peer_is_user(client)) {
                ::close(client);
                continue;
            }
            ++caller_count_;
            auto* caller = new Caller(client, callers_, [this] { emit recallRequested(); });
            connect(caller, &QObject::destroyed, this, &StoreClaim::caller_ended);
        }
    }
    set_taking(caller_count_ < most_callers && !paused_);
}

void StoreClaim::caller_ended() {
    --caller_count_;
    if (!paused_)
        set_taking(caller_count_ < most_callers);
}
