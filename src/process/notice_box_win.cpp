// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/notice_box.h"

#include <windows.h>

// A window program has no console: the box is the user's only word.
void show_notice_box(const QString& text) {
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()), L"Velmo",
                MB_OK | MB_ICONWARNING);
}
