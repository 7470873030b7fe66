// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/store_encoding.h"

#include "settings/ini_escaping.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace {

// The characters of the bytes 0x80 to 0x9F; the rest of the bytes are the same as in Latin-1.
constexpr std::array<char16_t, 32> windows1252_high{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// A byte order mark and the encoding it announces; UTF-32 LE first, whose mark begins with
// UTF-16 LE's.
struct Mark {
    QByteArrayView bytes;
    StoreEncoding encoding;
    QStringConverter::Encoding converter;
    const char* name;
};
const std::array<Mark, 5> marks{{
    {QByteArrayView("\xFF\xFE\0\0", 4), StoreEncoding::utf32le, QStringConverter::Utf32LE,
     "UTF-32"},
    {QByteArrayView("\0\0\xFE\xFF", 4), StoreEncoding::utf32be, QStringConverter::Utf32BE,
     "UTF-32"},
    {QByteArrayView("\xFF\xFE"), StoreEncoding::utf16le, QStringConverter::Utf16LE, "UTF-16"},
    {QByteArrayView("\xFE\xFF"), StoreEncoding::utf16be, QStringConverter::Utf16BE, "UTF-16"},
    {QByteArrayView("\xEF\xBB\xBF"), StoreEncoding::utf8, QStringConverter::Utf8, "UTF-8"},
}};

const Mark* mark_of_bytes(QByteArrayView bytes) {
    for (const Mark& mark : marks) {
        if (bytes.startsWith(mark.bytes))
            return &mark;
    }
    return nullptr;
}

const Mark& mark_of_encoding(StoreEncoding encoding) {
    for (const Mark& mark : marks) {
        if (mark.encoding == encoding)
            return mark;
    }
    Q_UNREACHABLE();
}

bool is_continuation(uchar byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 character at i, or 0 when the byte there starts none (RFC 3629: no
// overlong forms, no surrogates, nothing beyond U+10FFFF).
qsizetype utf8_character_length(QByteArrayView bytes, qsizetype i) {
    const uchar lead = uchar(bytes[i]);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    uchar low = 0x80;
    uchar high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    const uchar second = uchar(bytes[i + 1]);
    if (second < low || second > high)
        return 0;
    for (qsizetype k = 2; k < length; ++k) {
        if (!is_continuation(uchar(bytes[i + k])))
            return 0;
    }
    return length;
}

// How much of a text speaks for UTF-8: its characters beyond ASCII, and its bytes that are no
// UTF-8.
struct Utf8Census {
    qsizetype characters = 0;
    qsizetype stray_bytes = 0;
};

Utf8Census utf8_census(QByteArrayView bytes) {
    Utf8Census census;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype length = utf8_character_length(bytes, i);
        if (length == 0) {
            ++census.stray_bytes;
            ++i;
        } else {
            if (length > 1)
                ++census.characters;
            i += length;
        }
    }
    return census;
}

// In Windows-1252 an umlaut is one byte, which UTF-8 takes for no character when a letter follows;
// two such bytes that happen to make a UTF-8 character are rare. So a text with at least as many
// UTF-8 characters beyond ASCII as bytes that are no UTF-8 is UTF-8 with a few stray bytes.
bool is_mostly_utf8(QByteArrayView bytes) {
    const Utf8Census census = utf8_census(bytes);
    return census.stray_bytes == 0 || census.characters >= census.stray_bytes;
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

StoreText from_windows1252(const QByteArray& file_bytes) {
    QString text(file_bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < file_bytes.size(); ++i)
        text[i] = QChar(windows1252_character(uchar(file_bytes[i])));
    return StoreText{text.toUtf8(), StoreEncoding::windows1252, {}};
}

QByteArray to_windows1252(const QByteArray& utf8) {
    const QString text = QString::fromUtf8(utf8);
    QByteArray out;
    out.reserve(text.size());
    bool after_escape = false;
    for (const QChar qch : text) {
        const char16_t ch = qch.unicode();
        const int byte = windows1252_byte(ch);
        if (byte < 0 || (after_escape && is_ini_hex_digit(ch))) {
            out += ini_hex_escape(ch);
            after_escape = true;
        } else {
            out += char(byte);
            after_escape = false;
        }
    }
    return out;
}

QByteArray with_mark(const Mark& mark, const QByteArray& utf8) {
    QStringEncoder encoder(mark.converter, QStringConverter::Flag::Stateless);
    return mark.bytes.toByteArray() + QByteArray(encoder(QString::fromUtf8(utf8)));
}

// UTF-16 and UTF-32 go through UTF-8 and back; what would not come back the same (an odd byte at
// the end, a lone surrogate, a code beyond Unicode) makes the file one to leave alone.
StoreText from_wide(const Mark& mark, const QByteArray& file_bytes) {
    QStringDecoder decoder(mark.converter, QStringConverter::Flag::Stateless |
                                               QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder(QByteArrayView(file_bytes).sliced(mark.bytes.size()));
    StoreText decoded{text.toUtf8(), mark.encoding, {}};
    if (decoder.hasError() || with_mark(mark, decoded.utf8) != file_bytes)
        decoded.problem = QStringLiteral("die Datei ist als %1 gekennzeichnet, enthält aber Bytes, "
                                         "die kein %1 sind")
                              .arg(QLatin1StringView(mark.name));
    return decoded;
}

} // namespace

StoreText decoded_store_text(const QByteArray& file_bytes) {
    if (const Mark* mark = mark_of_bytes(file_bytes)) {
        // A UTF-8 file stays as it is, stray bytes and all: they come out as they came in.
        if (mark->encoding == StoreEncoding::utf8)
            return StoreText{file_bytes, StoreEncoding::utf8, {}};
        return from_wide(*mark, file_bytes);
    }
    if (is_mostly_utf8(file_bytes))
        return StoreText{file_bytes, StoreEncoding::utf8, {}};
    return from_windows1252(file_bytes);
}

QByteArray encoded_store_text(const QByteArray& utf8, StoreEncoding encoding) {
    QByteArray bytes;
    switch (encoding) {
    case StoreEncoding::utf8:
        bytes = utf8;
        break;
    case StoreEncoding::windows1252:
        bytes = to_windows1252(utf8);
        break;
    default:
        return with_mark(mark_of_encoding(encoding), utf8);
    }
    // A save may replace the very lines that told Windows-1252 and UTF-8 apart. The file would
    // then be read the other way and every other entry change; plain UTF-8 reads as the text.
    if (decoded_store_text(bytes).encoding != encoding)
        return QString::fromUtf8(utf8).toUtf8();
    return bytes;
}
