// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Linux's claim: a lock file and a local socket in the user's private runtime folder.
#include "process/private_runtime_folder_unix.h"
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

// The store as one name, whichever link or relative path led to it.
QString store_identity(const QString& store_path) {
    const QFileInfo store(store_path);
    const QString file = store.canonicalFilePath();
    if (!file.isEmpty())
        return file;
    const QString folder = QFileInfo(store.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? store.absolutePath() : folder) + u'/' + store.fileName();
}

QString name_for(const QString& store_path) {
    const QByteArray digest =
        QCryptographicHash::hash(store_identity(store_path).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("velmo-") + QString::fromLatin1(digest.first(16).toHex());
}

bool socket_address(const QString& path, sockaddr_un& address) {
    const QByteArray bytes = QFile::encodeName(path);
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (bytes.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::copy(bytes.begin(), bytes.end(), address.sun_path);
    return true;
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

// `socket_path`: the running copy's socket.
StoreClaim::Asked StoreClaim::ask_for_recall(const QString& socket_path) {
    sockaddr_un address;
    if (!socket_address(socket_path, address))
        return Asked::not_listening;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Asked::not_listening;
    // A full backlog (EAGAIN) counts as not listening yet: the caller tries again.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::send(fd, recall_request.data(), recall_request.size(), MSG_NOSIGNAL) !=
            recall_request.size()) {
        ::close(fd);
        return Asked::not_listening;
    }
    QByteArray reply;
    const QDeadlineTimer deadline(answer_wait_ms);
    while (!reply.endsWith('\n') && reply.size() < 16 && !deadline.hasExpired()) {
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, int(deadline.remainingTime())) <= 0)
            continue;
        char bytes[16];
        const ssize_t got = ::recv(fd, bytes, sizeof bytes, 0);
        if (got <= 0 && !(got < 0 && (errno == EAGAIN || errno == EINTR)))
            break;
        if (got > 0)
            reply.append(bytes, got);
    }
    ::close(fd);
    return reply == recall_done ? Asked::answered : Asked::silent;
}

StoreClaim::StoreClaim(const QString& store_path, QObject* parent)
    : QObject(parent) {
    const std::optional<QString> folder = private_runtime_folder();
    if (!folder) {
        problem_ = QStringLiteral("Velmo findet keinen nur Ihnen zugänglichen Ordner für seine "
                                  "Sperre und läuft ohne; ein zweites Velmo auf denselben "
                                  "Einträgen würde sie beim Schließen überschreiben.");
        return;
    }
    const QString name = name_for(store_path);
    lock_path_ = *folder + u'/' + name + QStringLiteral(".lock");
    socket_path_ = *folder + u'/' + name + QStringLiteral(".socket");
    sockaddr_un unused;
    if (!socket_address(socket_path_, unused)) {
        problem_ = QStringLiteral("Der Ordner „%1“ hat einen zu langen Namen für Velmos Sperre; "
                                  "Velmo läuft ohne, und ein zweites Velmo auf denselben "
                                  "Einträgen würde sie beim Schließen überschreiben.")
                       .arg(*folder);
        return;
    }
    claim(store_path, lock_path_, socket_path_);
}

StoreClaim::~StoreClaim() {
    if (lock_fd_ < 0)
        return;
    delete notifier_;
    if (listen_fd_ >= 0) {
        ::close(listen_fd_);
        ::unlink(QFile::encodeName(socket_path_).constData());
    }
    // Removed while still held: a start that opened the old file notices that it is no longer
    // the one under this name and tries again.
    ::unlink(QFile::encodeName(lock_path_).constData());
    ::close(lock_fd_);
}

StoreClaim::Lock StoreClaim::try_lock() {
    const QByteArray path = QFile::encodeName(lock_path_);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return Lock::impossible;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return Lock::held;
    }
    // The holder before may have removed the file between our open and our lock.
    struct stat held {
    }, named{};
    if (::fstat(fd, &held) != 0 || ::stat(path.constData(), &named) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
        ::close(fd);
        return Lock::held;
    }
    lock_fd_ = fd;
    return Lock::taken;
}

// Whoever held the store before has ended, so a socket file left behind is stale.
void StoreClaim::listen() {
    sockaddr_un address;
    socket_address(socket_path_, address);
    ::unlink(address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 8) != 0) {
        // The store stays claimed; later starts find it held and say so.
        ::close(fd);
        return;
    }
    listen_fd_ = fd;
    notifier_ = new QSocketNotifier(listen_fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &StoreClaim::take_connections);
}

void StoreClaim::take_connections() {
    for (;;) {
        const int client = ::accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client < 0)
            return;
        answer(client);
    }
}

void StoreClaim::answer(int client) {
    new Caller(client, this, [this] { emit recallRequested(); });
}
