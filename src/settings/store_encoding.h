// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// The encoding of the store file. Velmo and QSettings write UTF-8; a file edited by hand may be
// in Windows-1252 (Latin-1 and its Windows additions such as „€“), UTF-8 with a byte that is no
// UTF-8, or, saved by an editor as "Unicode", in UTF-16 or UTF-32 with a byte order mark. Each is
// read as what it is and written back the same way, so that its umlauts survive and what Velmo
// does not change stays byte for byte.
enum class StoreEncoding { utf8, windows1252, utf16le, utf16be, utf32le, utf32be };

struct StoreText {
    // The file's text in UTF-8, as the INI document reads it. A UTF-8 file is its bytes as they
    // are, its byte order mark and any byte that is no UTF-8 included; the others without mark.
    QByteArray utf8;
    StoreEncoding encoding = StoreEncoding::utf8;
    // Why the text cannot be written back as the file was (a UTF-16 file with an odd byte or a
    // lone surrogate, say), in German; empty when it can. Such a file must stay as it is.
    QString problem;
};

// The byte order mark decides where there is one, the UTF-8 mark included. Without one, a file
// that is UTF-8 but for a few bytes is UTF-8; any other is read as Windows-1252, every byte a
// character (the five bytes Windows-1252 leaves free stand for U+0081, U+008D, U+008F, U+0090
// and U+009D), so that writing back gives the same bytes.
StoreText decoded_store_text(const QByteArray& file_bytes);

// The bytes to write for the text (UTF-8, as the INI document gives it); UTF-16 and UTF-32 with
// their byte order mark. For Windows-1252, a character it has no byte for, which only a value set
// since can hold, is written as the escape \xHHHH that QSettings and Velmo read back as that
// character. Where the bytes would no longer be read in the same encoding (a save replaced the
// lines that told Windows-1252 and UTF-8 apart), the text is written as plain UTF-8, a byte that
// is no UTF-8 as the replacement character it reads as, so that every entry reads as before.
QByteArray encoded_store_text(const QByteArray& utf8, StoreEncoding encoding);
