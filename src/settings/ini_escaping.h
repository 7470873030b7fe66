// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The text forms of section names, keys and values in an INI file as QSettings writes and reads
// them (Qt 6), so that Velmo.ini stays a file that QSettings, other tools and the user can read
// and edit.

// A key as it stands left of "=": A–Z, a–z, 0–9, "_", "-" and "." as they are, "/" as "\",
// other characters up to U+00FF as %XX, the rest as %UXXXX ("txt_woche(0)" -> "txt_woche%280%29").
QByteArray escaped_ini_key(const QString& key);

// The key a text left of "=" stands for (the text already trimmed): UTF-8, "\" for "/",
// %XX and %UXXXX for single characters; a "%" that starts no valid escape stays as it is.
QString unescaped_ini_key(QByteArrayView raw);

// A section as it stands between "[" and "]". The empty name is the file's top part,
// "[General]"; a section really called "General" stands as "[%General]".
QByteArray escaped_ini_section(const QString& section);
QString unescaped_ini_section(QByteArrayView raw);

// A value as it stands right of "=", byte for byte as QSettings writes a text: UTF-8, control
// characters, quotes and backslashes escaped, the whole in double quotes when it holds ";", ","
// or "=" or begins or ends with a blank; "@" doubled at the start, "@String(…)" around a text
// with a NUL character.
QByteArray escaped_ini_value(const QString& text);

// A character as the escape of its code, "\x" and the code in hex, which QSettings reads back
// as that character. A hex digit right after it (is_ini_hex_digit) would be read as part of the
// code, so it is escaped in turn.
QByteArray ini_hex_escape(char16_t ch);
bool is_ini_hex_digit(char16_t ch);

// The text a value right of "=" stands for (up to a comment): escapes and quotes resolved,
// blanks around an unquoted value dropped. Unlike QSettings, an unquoted comma is an ordinary
// character: a hand-written 0,5 reads as the text "0,5", not as a list of "0" and "5".
// "@@…", "@String(…)", "@ByteArray(…)" and "@Invalid()" are read as QSettings reads them.
QString unescaped_ini_value(QByteArrayView raw);
