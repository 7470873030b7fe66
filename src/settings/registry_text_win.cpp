// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/registry_text_win.h"

#include <QtEndian>
#include <array>

namespace {

// Converts between a registry value's bytes and an entry's text without calling the registry
// itself. entry_text() chooses the reading by type and gives nothing for what does not fit;
// value_description() then words such a value for a message. string_value_data() goes the other
// way, and string_text() reads its bytes back as the same text up to longest_entry_text
// characters.
struct TypeName {
    quint32 type;
    const char* name;
};

constexpr std::array type_names{
    TypeName{registry_type::none, "REG_NONE"},
    TypeName{registry_type::string, "REG_SZ"},
    TypeName{registry_type::expand_string, "REG_EXPAND_SZ"},
    TypeName{registry_type::binary, "REG_BINARY"},
    TypeName{registry_type::dword, "REG_DWORD"},
    TypeName{registry_type::dword_big_endian, "REG_DWORD_BIG_ENDIAN"},
    TypeName{registry_type::link, "REG_LINK"},
    TypeName{registry_type::multi_string, "REG_MULTI_SZ"},
    TypeName{registry_type::qword, "REG_QWORD"},
};

QString type_name(quint32 type) {
    for (const TypeName& known : type_names) {
        if (known.type == type)
            return QLatin1String(known.name);
    }
    // A type missing from the table appears by number: 8 gives "Typ 8".
    return QStringLiteral("Typ %1").arg(type);
}

std::optional<QString> string_text(const QByteArray& data) {
    if (data.size() % 2 != 0)
        return std::nullopt;
    qsizetype units = data.size() / 2;
    const auto unit_at = [&](qsizetype i) {
        return qFromLittleEndian<char16_t>(data.constData() + 2 * i);
    };
    // The closing NUL is optional here, and only one is dropped: the units a, NUL, NUL keep one
    // NUL after the a.
    if (units > 0 && unit_at(units - 1) == u'\0')
        --units;
    // Checked after dropping the NUL, so 32767 characters with their NUL, 65536 bytes, still fit.
    if (units > longest_entry_text)
        return std::nullopt;
    QString text(units, Qt::Uninitialized);
    for (qsizetype i = 0; i < units; ++i)
        text[i] = QChar(unit_at(i));
    return text;
}

} // namespace

std::optional<QString> entry_text(const RegistryValue& value) {
    switch (value.type) {
    case registry_type::string:
    case registry_type::expand_string:
        return string_text(value.data);
    case registry_type::dword:
        // The size must be checked first, because the conversion reads four bytes regardless. They
        // count as unsigned: FF FF FF FF gives 4294967295.
        if (value.data.size() != 4)
            return std::nullopt;
        return QString::number(qFromLittleEndian<quint32>(value.data.constData()));
    case registry_type::qword:
        if (value.data.size() != 8)
            return std::nullopt;
        return QString::number(qFromLittleEndian<quint64>(value.data.constData()));
    default:
        return std::nullopt;
    }
}

QString value_description(const RegistryValue& value) {
    const bool text =
        value.type == registry_type::string || value.type == registry_type::expand_string;
    // Expects a value that entry_text() has refused: a string of even size can then only be too
    // long. 80002 bytes with a closing NUL are told as 40000 characters.
    if (text && value.data.size() % 2 == 0)
        return QStringLiteral("%1 mit %2 Zeichen, mehr als ein Feld fasst")
            .arg(type_name(value.type))
            .arg(value.data.size() / 2 - (value.data.endsWith(QByteArray(2, '\0')) ? 1 : 0));
    return QStringLiteral("%1, %2 Bytes").arg(type_name(value.type)).arg(value.data.size());
}

QByteArray string_value_data(const QString& text) {
    // The zero fill already supplies the closing NUL: "ab" takes 6 bytes, and an empty text takes
    // 2.
    QByteArray data((text.size() + 1) * 2, '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<char16_t>(text[i].unicode(), data.data() + 2 * i);
    return data;
}
