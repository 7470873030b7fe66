// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Saves Velmo's eleven entries into one file over and over, switching between two versions,
// so that a test can kill it in the middle of a save.
// Usage: store_writer <file> [<saves>]   without a number of saves it goes on until killed.
// Prints "ready" before the first save and "saved" after each one; on a failed save it prints
// the message and exits with status 1.

#include "store_crash_entries_unix.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <file> [<saves>]\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const long saves = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 0;
    std::puts("ready");
    std::fflush(stdout);
    for (long n = 0; saves == 0 || n < saves; ++n) {
        SettingsStore store(path);
        store_crash::write_version(store, static_cast<int>(n % 2));
        if (const std::optional<QString> message = store.commit()) {
            std::printf("failed: %s\n", qPrintable(*message));
            return 1;
        }
        std::puts("saved");
        std::fflush(stdout);
    }
    return 0;
}
