// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/system_errors.h"

// Gives the text by which german_reason() recognises an error's number.
std::optional<QString> file_error_text(int error_number) {
    return qt_error_string(error_number);
}
