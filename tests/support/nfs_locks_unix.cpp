// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Locks as on NFS, for the real program, loaded with LD_PRELOAD: NFS turns flock() into a lock of
// the whole file's bytes, for which an exclusive lock needs a descriptor open for writing; one
// open for reading only, a folder's among them, is refused with EBADF.
#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>

extern "C" int flock(int fd, int operation) {
    using Flock = int (*)(int, int);
    static const Flock real = reinterpret_cast<Flock>(dlsym(RTLD_NEXT, "flock"));
    const int mode = ::fcntl(fd, F_GETFL);
    if ((operation & LOCK_EX) && mode >= 0 && (mode & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return -1;
    }
    return real ? real(fd, operation) : -1;
}
