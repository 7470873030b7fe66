// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/store_claim.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <functional>

namespace {

// What the user reads when no lock can be made, and when the copy holding the store is silent.
[[maybe_unused]] QString lock_problem(const QString& lock) {
    return QStringLiteral("Velmos Sperre „%1“ lässt sich nicht anlegen; Velmo läuft ohne, und ein "
                          "zweites Velmo auf denselben Einträgen würde sie beim Schließen "
                          "überschreiben.")
        .arg(lock);
}

[[maybe_unused]] QString unanswered_problem(const QString& store_path) {
    return QStringLiteral("Velmo läuft schon mit den Einträgen aus „%1“, antwortet aber nicht; "
                          "dieses zweite Velmo endet, damit keines die Einträge des anderen "
                          "überschreibt.")
        .arg(QDir::toNativeSeparators(store_path));
}

// How long a later start waits for a copy that holds the store to listen, and for its turn (on
// Windows) and its answer.
constexpr int listen_wait_ms = 3000;
constexpr int answer_wait_ms = 5000;

enum class Asked { answered, not_listening, silent };

// Asks the copy listening at `address` to call its window back, and waits for it to say so.
Asked ask_for_recall(const QString& address);

} // namespace

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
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

bool is_private_folder(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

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

// `socket_path`: the running copy's socket.
Asked ask_for_recall(const QString& socket_path) {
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

#elif defined(Q_OS_WIN)
#include <QWinEventNotifier>
#include <windows.h>
// After windows.h, which it needs.
#include <sddl.h>

namespace {

// The user this process runs for, as the system names them (a SID); empty when it will not say.
QString user_sid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    QString sid;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    QByteArray user(qsizetype(size), Qt::Uninitialized);
    LPWSTR text = nullptr;
    if (size > 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &text)) {
        sid = QString::fromWCharArray(text);
        LocalFree(text);
    }
    CloseHandle(token);
    return sid;
}

// The names of the user's session for this store. HKEY_CURRENT_USER is another store for each
// user, so the user counts too; the registry and Windows' file names ignore letter case, so the
// address counts in small letters.
QString name_for(const QString& store_path) {
    const QString identity = user_sid() + u'|' + QDir::cleanPath(store_path).toLower();
    const QByteArray digest =
        QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("Local\\Velmo-") + QString::fromLatin1(digest.first(16).toHex());
}

QString recall_name(const QString& name) {
    return name + QStringLiteral("-recall");
}
QString done_name(const QString& name) {
    return name + QStringLiteral("-done");
}
QString turn_name(const QString& name) {
    return name + QStringLiteral("-turn");
}

// A handle that is closed when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE handle)
        : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (handle_)
            CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// `name`: the names of the running copy's mutex and events. Later starts take turns, so that each
// waits for the answer to its own request.
Asked ask_for_recall(const QString& name) {
    const Handle recall(
        OpenEventW(EVENT_MODIFY_STATE, FALSE, recall_name(name).toStdWString().c_str()));
    const Handle done(OpenEventW(EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE,
                                 done_name(name).toStdWString().c_str()));
    if (!recall.get() || !done.get())
        return Asked::not_listening;
    const Handle turn(CreateMutexW(nullptr, FALSE, turn_name(name).toStdWString().c_str()));
    if (turn.get()) {
        const DWORD waited = WaitForSingleObject(turn.get(), answer_wait_ms);
        if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED)
            return Asked::silent;
    }
    // An answer left over from a caller that gave up waiting is not ours.
    ResetEvent(done.get());
    SetEvent(recall.get());
    const bool answered = WaitForSingleObject(done.get(), answer_wait_ms) == WAIT_OBJECT_0;
    if (turn.get())
        ReleaseMutex(turn.get());
    return answered ? Asked::answered : Asked::silent;
}

} // namespace

StoreClaim::StoreClaim(const QString& store_path, QObject* parent)
    : QObject(parent)
    , name_(name_for(store_path)) {
    claim(store_path, name_, name_);
}

StoreClaim::~StoreClaim() {
    delete recall_notifier_;
    if (recall_event_)
        CloseHandle(recall_event_);
    if (done_event_)
        CloseHandle(done_event_);
    if (mutex_) {
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
    }
}

// The mutex is owned by the thread that takes it; the system gives it up, as abandoned, when
// that thread or its process ends in any way, a crash included.
StoreClaim::Lock StoreClaim::try_lock() {
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, name_.toStdWString().c_str());
    if (!mutex)
        return Lock::impossible;
    const DWORD waited = WaitForSingleObject(mutex, 0);
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
        mutex_ = mutex;
        return Lock::taken;
    }
    CloseHandle(mutex);
    return waited == WAIT_TIMEOUT ? Lock::held : Lock::impossible;
}

// Without its events the store stays claimed; later starts find it held and say so.
void StoreClaim::listen() {
    recall_event_ = CreateEventW(nullptr, FALSE, FALSE, recall_name(name_).toStdWString().c_str());
    done_event_ = CreateEventW(nullptr, FALSE, FALSE, done_name(name_).toStdWString().c_str());
    if (!recall_event_ || !done_event_)
        return;
    recall_notifier_ = new QWinEventNotifier(recall_event_, this);
    connect(recall_notifier_, &QWinEventNotifier::activated, this, &StoreClaim::answer_caller);
}

void StoreClaim::answer_caller() {
    emit recallRequested();
    SetEvent(done_event_);
}

#else

StoreClaim::StoreClaim(const QString&, QObject* parent)
    : QObject(parent) {}
StoreClaim::~StoreClaim() = default;
StoreClaim::Lock StoreClaim::try_lock() {
    return Lock::impossible;
}
void StoreClaim::listen() {}
void StoreClaim::take_connections() {}
void StoreClaim::answer(int) {}

#endif

#if defined(Q_OS_UNIX) || defined(Q_OS_WIN)
// The copy that holds the lock may not listen yet (on Windows: it made its mutex but not yet its
// events), so a start that finds nobody listening tries again for a while.
void StoreClaim::claim(const QString& store_path, const QString& lock_name,
                       const QString& address) {
    const QDeadlineTimer deadline(listen_wait_ms);
    for (;;) {
        const Lock lock = try_lock();
        if (lock == Lock::taken) {
            listen();
            result_ = Result::claimed;
            return;
        }
        if (lock == Lock::impossible) {
            problem_ = lock_problem(lock_name);
            return;
        }
        const Asked asked = ask_for_recall(address);
        if (asked == Asked::answered) {
            result_ = Result::handed_over;
            return;
        }
        if (asked == Asked::silent || deadline.hasExpired())
            break;
        QThread::msleep(10);
    }
    result_ = Result::unanswered;
    problem_ = unanswered_problem(store_path);
}
#endif

std::optional<QString> private_runtime_folder() {
#ifdef Q_OS_UNIX
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.startsWith(u'/') && is_private_folder(runtime))
        return runtime;
    const QString own = QDir::tempPath() + QStringLiteral("/velmo-") + QString::number(::geteuid());
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    if (is_private_folder(own))
        return own;
#endif
    return std::nullopt;
}
