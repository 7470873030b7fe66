// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

// The reasons the system gives for a failed file operation, in German. The common ones are said
// in Velmo's words (no permission, disk full, read-only, not found, not a file); the rare rest
// keeps the system's own text. Each is a clause without a full stop, to stand after a colon or
// in brackets.

// The reason for an error number (errno).
QString german_reason(int error_number);

// The reason for an error text as Qt's file classes give it (QFileDevice::errorString()).
QString german_reason(const QString& system_text);

// The text Qt's file classes give for an error number: the system's text for it on Linux;
// nothing on Windows, where their texts come from Windows' own error codes, which are no error
// numbers.
std::optional<QString> file_error_text(int error_number);
