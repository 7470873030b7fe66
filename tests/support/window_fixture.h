// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fake_platform.h"
#include "settings/settings_store.h"
#include "test_files.h"
#include "window/velmo_window.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A Velmo window on a fake computer, with its store in a folder of its own.
struct WindowFixture {
    QTemporaryDir folder;
    FakePlatform platform;
    SettingsStore store{folder.filePath(QStringLiteral("Velmo.ini"))};
    std::unique_ptr<VelmoWindow> window;

    // A Wednesday morning on a screen of 28800 × 19200 twips.
    WindowFixture() {
        platform.current_time = QDateTime(QDate(2026, 12, 23), QTime(7, 58, 12));
        platform.desk = FakePlatform::one_monitor(QSize(2400, 1600));
    }

    QString store_path() const { return folder.filePath(QStringLiteral("Velmo.ini")); }

    // Writes a store file before the window starts.
    void prepare_store(const QByteArray& ini_text) {
        QVERIFY2(write_file(store_path(), ini_text), "cannot write the store file");
        store = SettingsStore(store_path());
    }

    VelmoWindow& start() {
        window = std::make_unique<VelmoWindow>(platform, store);
        return *window;
    }

    const Controls& c() const { return window->controls(); }
};
