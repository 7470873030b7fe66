// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

// A value of the Windows registry as the registry functions give it: its type and its bytes.
struct RegistryValue {
    quint32 type = 0;
    QByteArray data;
};

// The registry's value types that Velmo tells apart (the numbers are Windows').
namespace registry_type {
constexpr quint32 none = 0;
constexpr quint32 string = 1;        // REG_SZ
constexpr quint32 expand_string = 2; // REG_EXPAND_SZ
constexpr quint32 binary = 3;
constexpr quint32 dword = 4;
constexpr quint32 dword_big_endian = 5;
constexpr quint32 link = 6;
constexpr quint32 multi_string = 7;
constexpr quint32 qword = 11;
} // namespace registry_type

// The longest text Velmo's text fields hold; a longer one would be cut without a word.
constexpr qsizetype longest_entry_text = 32767;

// What an entry's value says as a text: REG_SZ and REG_EXPAND_SZ their characters (unexpanded,
// without the one closing NUL, inner NULs kept), REG_DWORD and REG_QWORD of their proper size
// their number in decimal. Nothing for any other type or size, for an odd number of bytes and
// for a text longer than a field holds: such a value is no entry. Nothing is ever decoded.
std::optional<QString> entry_text(const RegistryValue& value);

// The value's type and size for a message, e.g. "REG_BINARY, 80012 Bytes".
QString value_description(const RegistryValue& value);

// The bytes of a REG_SZ value that holds `text` exactly: UTF-16 with one closing NUL.
QByteArray string_value_data(const QString& text);
