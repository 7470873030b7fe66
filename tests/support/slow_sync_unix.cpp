// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// A slow disk for the real program, loaded with LD_PRELOAD: each fdatasync(), with which a saved
// file is put on the disk for good, first creates the file named by VELMO_SLOW_SYNC_MARK, so that
// a test sees the save under way, and then waits VELMO_SLOW_SYNC_MS milliseconds.
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

extern "C" int fdatasync(int fd) {
    using Sync = int (*)(int);
    static const Sync real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fdatasync"));
    if (const char* mark = std::getenv("VELMO_SLOW_SYNC_MARK")) {
        const int marked = ::open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (marked >= 0)
            ::close(marked);
    }
    if (const char* wait = std::getenv("VELMO_SLOW_SYNC_MS")) {
        const long ms = std::atol(wait);
        timespec left{ms / 1000, (ms % 1000) * 1'000'000};
        // A signal cuts the wait short; the rest is waited out all the same.
        while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
        }
    }
    return real ? real(fd) : 0;
}
