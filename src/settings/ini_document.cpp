// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/ini_document.h"

#include "settings/ini_escaping.h"

#include <algorithm>

namespace {

// One line of the text, by positions in it.
struct Line {
    enum class Kind { other, section, entry };
    Kind kind = Kind::other;
    qsizetype start = 0;       // first byte of the line
    qsizetype begin = 0;       // first byte after leading blanks
    qsizetype content_end = 0; // where an unquoted ";" starts a comment, else the line break
    qsizetype next = 0;        // first byte after the line break
    qsizetype equals = -1;     // entries: the "=" between key and value
};

bool is_leading_blank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\f' || ch == '\v';
}

bool is_line_break(char ch) {
    return ch == '\n' || ch == '\r';
}

constexpr QByteArrayView byte_order_mark("\xEF\xBB\xBF");
// The mark as a Windows-1252 editor shows it, "ï»¿", saved again as UTF-8.
constexpr QByteArrayView byte_order_mark_as_windows1252("\xC3\xAF\xC2\xBB\xC2\xBF");

qsizetype byte_order_mark_size(QByteArrayView text) {
    return text.startsWith(byte_order_mark) ? byte_order_mark.size() : 0;
}

// Where the byte order marks at `begin` end.
qsizetype after_marks(QByteArrayView text, qsizetype begin, qsizetype end) {
    const QByteArrayView rest = text.sliced(begin, end - begin);
    if (rest.startsWith(byte_order_mark))
        return after_marks(text, begin + byte_order_mark.size(), end);
    if (rest.startsWith(byte_order_mark_as_windows1252))
        return after_marks(text, begin + byte_order_mark_as_windows1252.size(), end);
    return begin;
}

// Quotes and backslashes hide "=" and ";" as QSettings reads them, but only up to the line break.
Line read_line(QByteArrayView text, qsizetype start) {
    Line line;
    line.start = start;
    qsizetype end = start;
    while (end < text.size() && !is_line_break(text[end]))
        ++end;
    line.content_end = end;
    line.next = end;
    if (end < text.size())
        line.next =
            text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? end + 2 : end + 1;
    qsizetype begin = start;
    while (begin < end && is_leading_blank(text[begin]))
        ++begin;
    line.begin = begin;
    if (begin == end || text[begin] == ';')
        return line;

    bool in_quotes = false;
    for (qsizetype i = begin; i < end; ++i) {
        const char ch = text[i];
        if (ch == '\\') {
            ++i;
        } else if (ch == '"') {
            in_quotes = !in_quotes;
        } else if (ch == '=' && !in_quotes && line.equals < 0) {
            line.equals = i;
        } else if (ch == ';' && !in_quotes) {
            line.content_end = i;
            break;
        }
    }
    if (text[begin] == '[')
        line.kind = Line::Kind::section;
    else if (line.equals >= 0)
        line.kind = Line::Kind::entry;
    return line;
}

template <typename Visit> void for_each_line(QByteArrayView text, Visit visit) {
    qsizetype position = byte_order_mark_size(text);
    while (position < text.size()) {
        const Line line = read_line(text, position);
        visit(line);
        position = line.next;
    }
}

// The name of the section whose "[" stands at `open`.
QString section_name_at(QByteArrayView text, const Line& line, qsizetype open) {
    const QByteArrayView inside = text.sliced(open + 1, line.content_end - open - 1);
    const qsizetype close = inside.indexOf(']');
    return unescaped_ini_section(close < 0 ? inside : inside.first(close));
}

QString section_name(QByteArrayView text, const Line& line) {
    return section_name_at(text, line, line.begin);
}

QByteArrayView raw_key(QByteArrayView text, const Line& line) {
    return text.sliced(line.begin, line.equals - line.begin).trimmed();
}

bool same_name(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool is_plain_ascii_key(QByteArrayView raw) {
    return std::all_of(raw.begin(), raw.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
               ch == '_' || ch == '-' || ch == '.';
    });
}

// Most keys need no unescaping; comparing them in place keeps large files quick to search.
bool key_matches(QByteArrayView raw, const QString& key) {
    if (is_plain_ascii_key(raw))
        return QLatin1StringView(raw).compare(key, Qt::CaseInsensitive) == 0;
    return same_name(unescaped_ini_key(raw), key);
}

QByteArrayView raw_value(QByteArrayView text, const Line& line) {
    return text.sliced(line.equals + 1, line.content_end - line.equals - 1);
}

QByteArray entry_line(const IniEntry& entry) {
    return escaped_ini_key(entry.key) + '=' + escaped_ini_value(entry.text);
}

// The entry in place of a line of its key. A value with bytes that are no UTF-8 reads with a
// replacement character for each; written anew, those bytes would be lost, so a value that still
// reads as the text stays as it stands.
QByteArray replacing_line(QByteArrayView text, const Line& line, const IniEntry& entry) {
    const QByteArrayView old_value = raw_value(text, line);
    if (!old_value.isValidUtf8() && unescaped_ini_value(old_value) == entry.text)
        return escaped_ini_key(entry.key) + '=' + old_value.toByteArray();
    return entry_line(entry);
}

bool ends_with_line_break(const QByteArray& text) {
    return !text.isEmpty() && is_line_break(text.back());
}

// The line break the text uses: CR LF when its first line feed follows a carriage return, else
// a line feed alone.
QByteArray line_break_of(QByteArrayView text) {
    const qsizetype feed = text.indexOf('\n');
    return feed > 0 && text[feed - 1] == '\r' ? "\r\n" : "\n";
}

// Whether the text ends with an empty line (or is nothing but its byte order mark).
bool ends_with_empty_line(const QByteArray& text, qsizetype prefix) {
    qsizetype end = text.size();
    if (end > prefix && text[end - 1] == '\n')
        --end;
    if (end > prefix && text[end - 1] == '\r')
        --end;
    return end == prefix || is_line_break(text[end - 1]);
}

// A section that gets values, with the place in the output where keys new to it go.
struct Target {
    QString section;
    QList<qsizetype> changes;
    qsizetype insert_at = -1;
};

QList<Target> targets_of(const QList<IniEntry>& changes) {
    QList<Target> targets;
    for (qsizetype i = 0; i < changes.size(); ++i) {
        auto target = std::find_if(targets.begin(), targets.end(), [&](const Target& t) {
            return same_name(t.section, changes[i].section);
        });
        if (target == targets.end())
            target = targets.insert(targets.end(), Target{changes[i].section, {}, -1});
        target->changes.append(i);
    }
    return targets;
}

// The text written anew with the changes, in one pass over its lines: values replaced where
// their keys stand, then the keys new to a section after its last entry, then new sections.
class Rewrite {
public:
    Rewrite(QByteArrayView text, const QList<IniEntry>& changes)
        : text_(text)
        , changes_(changes)
        , targets_(targets_of(changes))
        , written_(changes.size(), false)
        , prefix_(byte_order_mark_size(text))
        , break_(line_break_of(text)) {}

    QByteArray result() {
        out_.reserve(text_.size() + 64 * changes_.size());
        out_ += text_.first(prefix_);
        // Entries before the first section header belong to the unnamed top section.
        enter_section(QString());
        for_each_line(text_, [this](const Line& line) { take(line); });
        insert_new_keys();
        append_new_sections();
        return out_;
    }

private:
    void enter_section(const QString& section) {
        current_ = -1;
        for (qsizetype i = 0; i < targets_.size() && current_ < 0; ++i) {
            if (same_name(targets_[i].section, section))
                current_ = i;
        }
        if (current_ >= 0)
            targets_[current_].insert_at = out_.size();
    }

    void take(const Line& line) {
        if (line.kind == Line::Kind::section) {
            copy(line);
            enter_section(section_name(text_, line));
        } else if (line.kind == Line::Kind::entry && current_ >= 0) {
            take_entry(line);
        } else {
            copy(line);
        }
    }

    void take_entry(const Line& line) {
        const qsizetype c = change_for(raw_key(text_, line));
        if (c < 0) {
            copy(line);
        } else if (!written_[c]) {
            // The new value in place of the old; a comment after it stays.
            out_ += replacing_line(text_, line, changes_[c]);
            out_ += text_.sliced(line.content_end, line.next - line.content_end);
            written_[c] = true;
        } else {
            return; // a further spelling of a key already written: dropped
        }
        targets_[current_].insert_at = out_.size();
    }

    qsizetype change_for(QByteArrayView key) const {
        for (const qsizetype c : targets_[current_].changes) {
            if (key_matches(key, changes_[c].key))
                return c;
        }
        return -1;
    }

    void copy(const Line& line) { out_ += text_.sliced(line.start, line.next - line.start); }

    QByteArray new_lines(const Target& target) const {
        QByteArray lines;
        for (const qsizetype c : target.changes) {
            if (!written_[c])
                lines += entry_line(changes_[c]) + break_;
        }
        return lines;
    }

    // From the back, so that the places further up stay valid.
    void insert_new_keys() {
        std::vector<const Target*> existing;
        for (const Target& target : targets_) {
            if (target.insert_at >= 0)
                existing.push_back(&target);
        }
        std::sort(existing.begin(), existing.end(),
                  [](const Target* a, const Target* b) { return a->insert_at > b->insert_at; });
        for (const Target* target : existing) {
            QByteArray lines = new_lines(*target);
            if (lines.isEmpty())
                continue;
            if (target->insert_at > prefix_ && !is_line_break(out_[target->insert_at - 1]))
                lines.prepend(break_);
            out_.insert(target->insert_at, lines);
        }
    }

    // Each after an empty line, as QSettings sets sections apart.
    void append_new_sections() {
        for (const Target& target : targets_) {
            if (target.insert_at >= 0)
                continue;
            if (out_.size() > prefix_ && !ends_with_line_break(out_))
                out_ += break_;
            if (!ends_with_empty_line(out_, prefix_))
                out_ += break_;
            out_ += '[' + escaped_ini_section(target.section) + ']' + break_ + new_lines(target);
        }
    }

    QByteArrayView text_;
    const QList<IniEntry>& changes_;
    QList<Target> targets_;
    QList<bool> written_;
    qsizetype prefix_;
    QByteArray break_;       // for the lines added
    qsizetype current_ = -1; // the target of the section being read
    QByteArray out_;
};

} // namespace

IniDocument::IniDocument(QByteArray text)
    : text_(std::move(text)) {}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
    for (const IniEntry& change : changes_) {
        if (same_name(change.section, section) && same_name(change.key, key))
            return change.text;
    }
    std::optional<QString> found;
    bool in_section = section.isEmpty();
    for_each_line(text_, [&](const Line& line) {
        if (line.kind == Line::Kind::section)
            in_section = same_name(section_name(text_, line), section);
        else if (line.kind == Line::Kind::entry && in_section &&
                 key_matches(raw_key(text_, line), key))
            found = unescaped_ini_value(raw_value(text_, line));
    });
    return found;
}

QList<IniEntry> IniDocument::entries() const {
    QList<IniEntry> entries;
    QString section;
    for_each_line(text_, [&](const Line& line) {
        if (line.kind == Line::Kind::section) {
            section = section_name(text_, line);
            return;
        }
        if (line.kind != Line::Kind::entry)
            return;
        IniEntry entry{section, unescaped_ini_key(raw_key(text_, line)),
                       unescaped_ini_value(raw_value(text_, line))};
        const auto same = std::find_if(entries.begin(), entries.end(), [&](const IniEntry& e) {
            return same_name(e.section, entry.section) && same_name(e.key, entry.key);
        });
        if (same == entries.end())
            entries.append(std::move(entry));
        else
            same->text = std::move(entry.text);
    });
    return entries;
}

std::optional<HiddenSection> IniDocument::hidden_section() const {
    std::optional<HiddenSection> hidden;
    qsizetype number = 0;
    for_each_line(text_, [&](const Line& line) {
        ++number;
        if (hidden || line.kind == Line::Kind::section)
            return;
        const qsizetype open = after_marks(text_, line.begin, line.content_end);
        if (open > line.begin && open < line.content_end && text_[open] == '[')
            hidden = HiddenSection{number, section_name_at(text_, line, open)};
    });
    return hidden;
}

void IniDocument::set_value(const QString& section, const QString& key, const QString& text) {
    for (IniEntry& change : changes_) {
        if (same_name(change.section, section) && same_name(change.key, key)) {
            change = IniEntry{section, key, text};
            return;
        }
    }
    changes_.append(IniEntry{section, key, text});
}

QByteArray IniDocument::to_bytes() const {
    if (changes_.isEmpty())
        return text_;
    return Rewrite(text_, changes_).result();
}
