// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/settings_store.h"

#include <QString>
#include <array>

// The eleven entries Velmo saves when its window closes, in two versions with values of
// different lengths, so that a file cut off or mixed from both never equals either version.
// Shared by store_writer and the test that kills it.
namespace store_crash {

constexpr int entry_count = 11;

inline QString section() {
    return QStringLiteral("Optionen");
}

inline std::array<QString, entry_count> keys() {
    return {QStringLiteral("Pause_min"),    QStringLiteral("Kalmor"),
            QStringLiteral("kommt_h"),      QStringLiteral("kommt_min"),
            QStringLiteral("geht_h"),       QStringLiteral("geht_min"),
            QStringLiteral("txt_woche(0)"), QStringLiteral("txt_woche(1)"),
            QStringLiteral("txt_woche(2)"), QStringLiteral("txt_woche(3)"),
            QStringLiteral("txt_woche(4)")};
}

// Version 0 and version 1 of the values, in the order of keys().
inline std::array<QString, entry_count> values(int version) {
    if (version == 0) {
        return {QStringLiteral("30"),  QStringLiteral("7,5"),   QStringLiteral("07"),
                QStringLiteral("58"),  QStringLiteral("16"),    QStringLiteral("30"),
                QStringLiteral("0,5"), QStringLiteral("-1,25"), QString(),
                QStringLiteral("2"),   QStringLiteral("0")};
    }
    return {QStringLiteral("45"),    QStringLiteral("8"),
            QStringLiteral("8"),     QStringLiteral("0"),
            QStringLiteral("17"),    QStringLiteral("15"),
            QStringLiteral("1,375"), QStringLiteral("0,75"),
            QStringLiteral("-0,5"),  QString(),
            QStringLiteral("3,25")};
}

inline void write_version(SettingsStore& store, int version) {
    const auto key_list = keys();
    const auto value_list = values(version);
    for (int i = 0; i < entry_count; ++i)
        store.write_setting(section(), key_list[i], value_list[i]);
}

} // namespace store_crash
