// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/system_errors.h"

#include <array>
#include <cerrno>

namespace {

// Puts system errors into German through one table, searched from the top by either overload of
// german_reason(). One compares error numbers, the other finds the number behind a text by asking
// file_error_text() for each known error. What the table lacks comes back in the system's own
// words.
struct KnownError {
    int number;
    const char16_t* reason;
};

constexpr std::array known_errors{
    KnownError{EACCES, u"keine Berechtigung"},
    KnownError{EPERM, u"keine Berechtigung"},
    KnownError{ENOSPC, u"der Datenträger ist voll"},
#ifdef EDQUOT
    KnownError{EDQUOT, u"Ihr Speicherkontingent ist erschöpft"},
#endif
    KnownError{EFBIG, u"die Datei würde zu groß"},
    KnownError{EROFS, u"der Datenträger ist schreibgeschützt"},
    KnownError{ENOENT, u"nicht gefunden"},
    KnownError{EISDIR, u"das ist ein Ordner, keine Datei"},
    KnownError{ENOTDIR, u"ein Teil des Pfades ist kein Ordner"},
};

} // namespace

QString german_reason(int error_number) {
    for (const KnownError& known : known_errors) {
        if (known.number == error_number)
            return QString::fromUtf16(known.reason);
    }
    return qt_error_string(error_number);
}

QString german_reason(const QString& system_text) {
    for (const KnownError& known : known_errors) {
        // Compared with the system's text as it is now, not with fixed English words, so a
        // translated system text matches too. An error number without a text is passed over.
        const std::optional<QString> text = file_error_text(known.number);
        if (text && system_text == *text)
            return QString::fromUtf16(known.reason);
    }
    return system_text;
}
