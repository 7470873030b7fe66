// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

// The encoding of the store file. Velmo and QSettings write UTF-8; a file edited by hand with an
// older editor may be in Windows-1252 (Latin-1 and its Windows additions such as „€“). Such a
// file is read as what it is and written back the same way, so its umlauts survive.
enum class StoreEncoding { utf8, windows1252 };

struct StoreText {
    QByteArray utf8; // the file's text in UTF-8, as the INI document reads it
    StoreEncoding encoding = StoreEncoding::utf8;
};

// A file that is valid UTF-8 is taken as it is; any other is read as Windows-1252, every byte
// a character (the five bytes Windows-1252 leaves free stand for U+0081, U+008D, U+008F, U+0090
// and U+009D), so that writing back gives the same bytes.
StoreText decoded_store_text(const QByteArray& file_bytes);

// The bytes to write for the text (UTF-8, as the INI document gives it). For Windows-1252, a
// character it has no byte for, which only a value set since can hold, is written as the escape
// \xHHHH that QSettings and Velmo read back as that character.
QByteArray encoded_store_text(const QByteArray& utf8, StoreEncoding encoding);
