// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes as Velmo's settings file: the store reads it, saves the eleven entries into it and
// gives back exactly the texts saved, and what it was not told to change stays as it was. A file
// the store finds it must leave alone is never written.

#include "settings/settings_store.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const QString optionen = QStringLiteral("Optionen");

void require(bool condition, const char* what, const QString& detail) {
    if (condition)
        return;
    std::fprintf(stderr, "%s: „%s“\n", what, qPrintable(detail));
    std::abort();
}

// The input's beginning as a text a control can hold: not cut inside a pair of surrogates,
// whose first half alone is no character and has no encoding in a file.
QString beginning(const QString& input) {
    QString text = input.left(40);
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    return text;
}

// The keys as Velmo writes them, and the texts saved under them: awkward ones, and the input's
// own beginning, which may hold any character at all.
std::array<std::pair<QString, QString>, 11> entries(const QString& input) {
    return {{{QStringLiteral("Pause_min"), QStringLiteral("30")},
             {QStringLiteral("Kalmor"), QStringLiteral("7,5")},
             {QStringLiteral("kommt_h"), QStringLiteral(" 07 ")},
             {QStringLiteral("kommt_min"), QString()},
             {QStringLiteral("geht_h"), QStringLiteral("\"16\"")},
             {QStringLiteral("geht_min"), QStringLiteral("a=b;c#d")},
             {QStringLiteral("txt_woche(0)"), QStringLiteral("[Optionen]")},
             {QStringLiteral("txt_woche(1)"), QStringLiteral("zwei\nZeilen\\")},
             {QStringLiteral("txt_woche(2)"), QStringLiteral("-0,5")},
             {QStringLiteral("txt_woche(3)"), QStringLiteral("äöü€")},
             {QStringLiteral("txt_woche(4)"), beginning(input)}}};
}

// Entries the save does not touch: their texts must read the same before and after it.
const std::array<std::pair<QString, QString>, 3> untouched = {{
    {QStringLiteral("Optionen"), QStringLiteral("Fenster_links")},
    {QStringLiteral("Fenster"), QStringLiteral("Links")},
    {QStringLiteral("General"), QStringLiteral("kommt_h")},
}};

const QString missing = QStringLiteral("<fehlt>");

QString file_path() {
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("Velmo.ini"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = file_path();
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                file.write(bytes) == bytes.size(),
            "cannot write", path);
    file.close();

    SettingsStore store(path);
    std::array<QString, untouched.size()> before;
    for (std::size_t i = 0; i < untouched.size(); ++i)
        before[i] = store.read_setting(untouched[i].first, untouched[i].second, missing);
    store.read_setting(optionen, QStringLiteral("pause_min"), QStringLiteral("49"));

    const auto saved = entries(QString::fromUtf8(bytes));
    for (const auto& [key, text] : saved)
        store.write_setting(optionen, key, text);
    if (store.read_failure()) {
        require(store.commit().has_value(), "a file to leave alone was written", path);
        require(file.open(QIODevice::ReadOnly) && file.readAll() == bytes,
                "a file to leave alone changed", path);
        file.close();
        return 0;
    }
    const std::optional<QString> failure = store.commit();
    require(!failure, "commit failed", failure.value_or(QString()));

    const SettingsStore again(path);
    for (const auto& [key, text] : saved) {
        require(store.read_setting(optionen, key.toLower(), missing) == text,
                "the store forgets a saved text", key);
        require(again.read_setting(optionen, key.toUpper(), missing) == text,
                "a saved text does not come back from the file", key);
    }
    for (std::size_t i = 0; i < untouched.size(); ++i) {
        require(again.read_setting(untouched[i].first, untouched[i].second, missing) == before[i],
                "an entry the save did not touch changed", untouched[i].second);
    }
    return 0;
}
