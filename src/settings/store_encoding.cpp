// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/store_encoding.h"

#include <QString>
#include <QStringDecoder>
#include <array>

namespace {

// The characters of the bytes 0x80 to 0x9F; the rest of the bytes are the same as in Latin-1.
constexpr std::array<char16_t, 32> windows1252_high{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool is_utf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder(bytes);
    return !decoder.hasError();
}

char16_t windows1252_character(uchar byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return windows1252_high[byte - 0x80];
    return byte;
}

// The byte of a character, or -1 when Windows-1252 has none for it.
int windows1252_byte(char16_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    for (std::size_t i = 0; i < windows1252_high.size(); ++i) {
        if (windows1252_high[i] == ch)
            return int(0x80 + i);
    }
    return -1;
}

bool is_hex_digit(char16_t ch) {
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

} // namespace

StoreText decoded_store_text(const QByteArray& file_bytes) {
    if (is_utf8(file_bytes))
        return StoreText{file_bytes, StoreEncoding::utf8};
    QString text(file_bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < file_bytes.size(); ++i)
        text[i] = QChar(windows1252_character(uchar(file_bytes[i])));
    return StoreText{text.toUtf8(), StoreEncoding::windows1252};
}

QByteArray encoded_store_text(const QByteArray& utf8, StoreEncoding encoding) {
    if (encoding == StoreEncoding::utf8)
        return utf8;
    const QString text = QString::fromUtf8(utf8);
    QByteArray out;
    out.reserve(text.size());
    // After an escape, a hex digit would be read as part of it, so it is escaped as well.
    bool after_escape = false;
    for (const QChar qch : text) {
        const char16_t ch = qch.unicode();
        const int byte = windows1252_byte(ch);
        if (byte < 0 || (after_escape && is_hex_digit(ch))) {
            out += "\\x" + QByteArray::number(ch, 16);
            after_escape = true;
        } else {
            out += char(byte);
            after_escape = false;
        }
    }
    return out;
}
