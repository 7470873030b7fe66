// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/ini_escaping.h"

#include <QStringDecoder>

namespace {

// Converts section names, keys and values between QString and the bytes that stand for them in an
// INI file. Keys and section names share the percent escapes, with section names adding their own
// treatment of "General" on top. Values use backslash escapes, double quotes and a leading "@"
// mark. Writing a value applies the mark first and then the escapes; reading undoes them in the
// reverse order, since the mark only shows once quotes and escapes are resolved. Nothing is kept
// between calls.
constexpr char upper_hex_digits[] = "0123456789ABCDEF";

// The characters a value writes as a backslash and a letter, and reads back from it.
struct NamedEscape {
    char16_t character;
    char letter;
};
// Reading searches this table by letter and writing by character, so an entry added here takes
// effect in both directions.
constexpr NamedEscape named_escapes[] = {
    {u'\a', 'a'}, {u'\b', 'b'}, {u'\f', 'f'}, {u'\n', 'n'},  {u'\r', 'r'},
    {u'\t', 't'}, {u'\v', 'v'}, {u'"', '"'},  {u'\\', '\\'},
};

const NamedEscape* escape_of_letter(char letter) {
    for (const NamedEscape& escape : named_escapes) {
        if (escape.letter == letter)
            return &escape;
    }
    return nullptr;
}

const NamedEscape* escape_of_character(char16_t character) {
    for (const NamedEscape& escape : named_escapes) {
        if (escape.character == character)
            return &escape;
    }
    return nullptr;
}

bool is_plain_key_character(char16_t ch) {
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') ||
           ch == u'_' || ch == u'-' || ch == u'.';
}

// The digit must have passed is_ini_hex_digit: whatever is neither 0–9 nor a–f is taken for A–F.
int hex_value(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return ch - 'A' + 10;
}

bool is_blank(char ch) {
    return ch == ' ' || ch == '\t';
}

qsizetype skip_blanks(QByteArrayView raw, qsizetype i) {
    while (i < raw.size() && is_blank(raw[i]))
        ++i;
    return i;
}

// "(" is 0x28 and becomes %28; "€" is U+20AC and becomes %U20AC. A character beyond U+FFFF arrives
// as two surrogates, each with an escape of its own.
void append_key_escape(QByteArray& out, char16_t ch) {
    if (ch <= 0xFF) {
        out += '%';
        out += upper_hex_digits[ch / 16];
        out += upper_hex_digits[ch % 16];
        return;
    }
    out += "%U";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += upper_hex_digits[(ch >> shift) & 0xF];
}

// The character of an escape sequence behind a backslash: \n and the like, \xHH… and \OOO…
// (as many digits as follow, as QSettings reads them). Unknown escapes are dropped.
// Returns the position after the sequence.
qsizetype read_escape(QByteArrayView raw, qsizetype i, QString& out) {
    // A backslash that ends the value adds nothing.
    if (i >= raw.size())
        return i;
    const char ch = raw[i++];
    if (const NamedEscape* escape = escape_of_letter(ch)) {
        out += QChar(escape->character);
        return i;
    }
    // Written by hand, never by Velmo: "\?" and "\'" stand for themselves.
    if (ch == '?' || ch == '\'') {
        out += QLatin1Char(ch);
        return i;
    }
    if (ch == 'x') {
        if (i >= raw.size() || !is_ini_hex_digit(uchar(raw[i])))
            return i;
        // Only the low 16 bits survive a long run of digits: \x12345 gives U+2345.
        quint16 value = 0;
        while (i < raw.size() && is_ini_hex_digit(uchar(raw[i])))
            value = quint16(value * 16 + hex_value(raw[i++]));
        out += QChar(value);
    } else if (ch >= '0' && ch <= '7') {
        quint16 value = quint16(ch - '0');
        while (i < raw.size() && raw[i] >= '0' && raw[i] <= '7')
            value = quint16(value * 8 + (raw[i++] - '0'));
        out += QChar(value);
    }
    return i;
}

// Characters before `limit` stay even if they are blanks, because they came from an escape: a
// written \t at the end of a value is kept, while plain blanks after it go.
void chop_trailing_blanks(QString& text, qsizetype limit) {
    qsizetype end = text.size();
    while (end > limit && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    text.truncate(end);
}

// QString::fromUtf8 drops a byte order mark at the start of what it decodes; within a value,
// where a piece may begin after an escape or a quote, it is a character like any other.
QString utf8_text(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

// The value with escapes and quotes resolved, before its "@" forms are looked at.
QString unescaped_text(QByteArrayView raw) {
    QString text;
    text.reserve(raw.size());
    bool in_quotes = false;
    // Stays true once a quote has been seen, unlike `in_quotes`, and so turns off the chopping at
    // the end.
    bool quoted = false;
    qsizetype chop_limit = 0;
    qsizetype i = skip_blanks(raw, 0);
    while (i < raw.size()) {
        if (raw[i] == '\\') {
            i = read_escape(raw, i + 1, text);
            chop_limit = text.size();
        } else if (raw[i] == '"') {
            ++i;
            quoted = true;
            in_quotes = !in_quotes;
            if (!in_quotes) {
                // Blanks after a closing quote are skipped, so "a" "b" reads as ab.
                i = skip_blanks(raw, i);
                chop_limit = text.size();
            }
        } else {
            // The piece ends before the next backslash or quote. Both are ASCII, so the cut never
            // falls inside a UTF-8 sequence.
            qsizetype end = i + 1;
            while (end < raw.size() && raw[end] != '\\' && raw[end] != '"')
                ++end;
            text += utf8_text(raw.sliced(i, end - i));
            i = end;
        }
    }
    // Blanks inside quotes belong to the value; blanks after an unquoted one do not.
    if (!quoted)
        chop_trailing_blanks(text, chop_limit);
    return text;
}

// QSettings marks texts that would otherwise be read as something else by a leading "@".
QString text_of_marked_value(const QString& text) {
    if (!text.startsWith(u'@'))
        return text;
    if (text.endsWith(u')')) {
        // Each character becomes one byte again before decoding: \xc3\xbc was resolved to U+00C3
        // U+00BC, and those two bytes read as "ü". The 11 is the length of "@ByteArray(".
        if (text.startsWith(QLatin1String("@ByteArray(")))
            return QString::fromUtf8(QStringView(text).sliced(11).chopped(1).toLatin1());
        if (text.startsWith(QLatin1String("@String(")))
            return text.sliced(8).chopped(1);
        if (text == QLatin1String("@Invalid()"))
            return QString();
    }
    // Takes off the one "@" that marked_value adds, so "@@String(x)" reads as the plain text
    // "@String(x)".
    if (text.startsWith(QLatin1String("@@")))
        return text.sliced(1);
    return text;
}

// The NUL test comes first: inside "@String(…)" a leading "@" needs no doubling, as reading takes
// off only the wrapper.
QString marked_value(const QString& text) {
    if (text.contains(QChar::Null))
        return QStringLiteral("@String(") + text + u')';
    if (text.startsWith(u'@'))
        return u'@' + text;
    return text;
}

} // namespace

QByteArray ini_hex_escape(char16_t ch) {
    return "\\x" + QByteArray::number(ch, 16);
}

// The reader and the writer of values share this test, so the digits escaped after a hex escape
// are just those read_escape would otherwise swallow.
bool is_ini_hex_digit(char16_t ch) {
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

// A real backslash comes out as %5C, which keeps it apart from the "\" that stands for "/".
QByteArray escaped_ini_key(const QString& key) {
    QByteArray out;
    out.reserve(key.size() * 3 / 2);
    for (const QChar qch : key) {
        const char16_t ch = qch.unicode();
        if (ch == u'/')
            out += '\\';
        else if (is_plain_key_character(ch))
            out += char(ch);
        else
            append_key_escape(out, ch);
    }
    return out;
}

QString unescaped_ini_key(QByteArrayView raw) {
    const QString decoded = QString::fromUtf8(raw);
    const qsizetype size = decoded.size();
    QString key;
    key.reserve(size);
    qsizetype i = 0;
    while (i < size) {
        const QChar ch = decoded[i];
        if (ch == u'\\') {
            key += u'/';
            ++i;
            continue;
        }
        if (ch != u'%' || i == size - 1) {
            key += ch;
            ++i;
            continue;
        }
        const int digits = decoded[i + 1] == u'U' ? 4 : 2;
        const qsizetype first_digit = i + 1 + (digits == 4 ? 1 : 0);
        bool ok = false;
        // The length check guards the slice; with too few digits left `ok` stays false.
        const ushort code = first_digit + digits <= size
                                ? QStringView(decoded).sliced(first_digit, digits).toUShort(&ok, 16)
                                : 0;
        // Only the "%" is consumed here, and what follows is read as ordinary text: "%zz" stays
        // "%zz".
        if (!ok) {
            key += u'%';
            ++i;
            continue;
        }
        key += QChar(code);
        i = first_digit + digits;
    }
    return key;
}

QByteArray escaped_ini_section(const QString& section) {
    if (section.isEmpty())
        return QByteArrayLiteral("General");
    const QByteArray escaped = escaped_ini_key(section);
    if (section.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
        return '%' + escaped;
    return escaped;
}

QString unescaped_ini_section(QByteArrayView raw) {
    const QByteArrayView name = raw.trimmed();
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return QString();
    // Must come before the general unescaping, which would leave the "%" in place because "Ge" is
    // no hex number.
    if (name.compare("%general", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(name.sliced(1));
    return unescaped_ini_key(name);
}

QByteArray escaped_ini_value(const QString& text) {
    const QString marked = marked_value(text);
    QByteArray out;
    out.reserve(marked.size() * 3 / 2 + 2);
    bool needs_quotes = false;
    // After \0 or \xHH a following hex digit would be read as part of the escape.
    bool escape_hex_digit = false;
    // Start of the run of characters that need no escape, or -1. A run is converted in one go, so
    // surrogate pairs reach toUtf8 whole.
    qsizetype plain_start = -1;
    const auto flush_plain = [&](qsizetype end) {
        if (plain_start >= 0)
            out += QStringView(marked).sliced(plain_start, end - plain_start).toUtf8();
        plain_start = -1;
    };
    for (qsizetype i = 0; i < marked.size(); ++i) {
        const char16_t ch = marked[i].unicode();
        if (ch == u';' || ch == u',' || ch == u'=')
            needs_quotes = true;
        // The flag stays set across a row of hex digits: U+0001 followed by "abg" becomes
        // \x1\x61\x62g, and "g" ends the row. Named escapes don't set it, since they are read as
        // exactly one letter.
        if (escape_hex_digit && is_ini_hex_digit(ch)) {
            flush_plain(i);
            out += ini_hex_escape(ch);
            continue;
        }
        escape_hex_digit = false;
        if (ch == u'\0') {
            flush_plain(i);
            out += "\\0";
            escape_hex_digit = true;
        } else if (const NamedEscape* escape = escape_of_character(ch)) {
            flush_plain(i);
            out += '\\';
            out += escape->letter;
        } else if (ch <= 0x1F) {
            flush_plain(i);
            out += ini_hex_escape(ch);
            escape_hex_digit = true;
        } else if (plain_start < 0) {
            plain_start = i;
        }
    }
    flush_plain(marked.size());
    // Unquoted, a ";" would start a comment and blanks at either end would be dropped on reading.
    // Tabs need no test here, being already written as \t.
    if (needs_quotes || out.startsWith(' ') || out.endsWith(' '))
        return '"' + out + '"';
    return out;
}

QString unescaped_ini_value(QByteArrayView raw) {
    return text_of_marked_value(unescaped_text(raw));
}
