// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// A line that would be a section header but for byte order marks before its "[".
struct HiddenSection {
    qsizetype line; // counted from 1
    QString section;
};

// One value set in an IniDocument.
struct IniEntry {
    QString section;
    QString key;
    QString text;
};

// The text of an INI file in the format of QSettings, with values read from it and set in it.
// Section names and keys compare without regard to letter case. Setting a value changes only
// the lines of that key: every other line (comments, other sections and keys, lines that make
// no sense) comes out byte for byte as it came in, so a damaged or hand-edited file is never
// made worse for what can be read of it.
//
// Lines are read as QSettings reads them, with one difference that keeps damage local: a line
// ends at its line break even within quotes or after a backslash, so one broken line never
// swallows the lines after it.
class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(QByteArray text);

    // The text of the entry, or nothing when the section or key is missing. When the key stands
    // more than once in the section, in any spelling, the last one counts.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // Every entry of the text, in the order the entries first stand; of a key that
    // stands more than once in its section, in any spelling, the last text counts.
    QList<IniEntry> entries() const;

    // Sets the entry; on output it replaces every spelling of the key in the section. The
    // section and key are written as given here.
    void set_value(const QString& section, const QString& key, const QString& text);

    // The first line that reads as a section header but for byte order marks before its "["
    // (U+FEFF, or "ï»¿", the mark read as Windows-1252), as where files were joined or a mark was
    // saved twice: neither Velmo nor QSettings reads it as a header, and a value set in its
    // section would go into a second one.
    std::optional<HiddenSection> hidden_section() const;

    // The values set so far, one per key, in the order their keys were first set.
    const QList<IniEntry>& changes() const { return changes_; }

    // The text with the values set: an existing key is replaced where it first stands (later
    // spellings dropped), a new key goes after the last entry of its section, a new section at
    // the end of the text. Lines added end with CR LF when the text's lines do. A value that holds
    // bytes that are no UTF-8 and reads as the text set stays as it stands, those bytes included.
    QByteArray to_bytes() const;

private:
    QByteArray text_;
    QList<IniEntry> changes_;
};
