// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Claiming a store within one process, and the folder of the lock and the socket, which is used
// only when no other user can reach into it.
#include "process/private_runtime_folder_unix.h"
#include "process/store_claim.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString own_name() {
    return QStringLiteral("velmo-") + QString::number(::geteuid());
}

int mode_of(const QString& path) {
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return int(info.st_mode & 07777);
}

} // namespace

class TestStoreClaim : public QObject {
    Q_OBJECT

private slots:
    // A case that failed half-way must not leave the next one a temporary folder that is gone.
    void cleanup() {
        qunsetenv("TMPDIR");
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // Stores apart are claimed apart; a store given free leaves nothing behind and is claimed
    // again by the next start.
    void claims_apart_and_again() {
        QTemporaryDir temp;
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        const QDir folder(temp.filePath(own_name()));
        {
            auto first = std::make_unique<StoreClaim>(temp.filePath(QStringLiteral("a/Velmo.ini")));
            QCOMPARE(first->result(), StoreClaim::Result::claimed);
            const StoreClaim other(temp.filePath(QStringLiteral("b/Velmo.ini")));
            QCOMPARE(other.result(), StoreClaim::Result::claimed);
            QCOMPARE(folder.entryList(QDir::System | QDir::Files).size(),
                     4); // two locks, two sockets
            first.reset();
            QCOMPARE(folder.entryList(QDir::System | QDir::Files).size(), 2);
            const StoreClaim again(temp.filePath(QStringLiteral("a/Velmo.ini")));
            QCOMPARE(again.result(), StoreClaim::Result::claimed);
        }
        QCOMPARE(folder.entryList(QDir::System | QDir::Files), QStringList());
        qunsetenv("TMPDIR");
    }

    // The temporary folder's velmo-<uid> as it stands before; what is used afterwards.
    void temporary_folder_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("used");
        QTest::newRow("missing: made for the user alone") << QStringLiteral("missing") << true;
        QTest::newRow("the user's alone") << QStringLiteral("0700") << true;
        QTest::newRow("open to others") << QStringLiteral("0755") << false;
        QTest::newRow("writable by all") << QStringLiteral("0777") << false;
        QTest::newRow("a link to a private folder") << QStringLiteral("link") << false;
        QTest::newRow("a file") << QStringLiteral("file") << false;
    }
    void temporary_folder() {
        QFETCH(QString, before);
        QFETCH(bool, used);
        QTemporaryDir temp;
        const QString own = temp.filePath(own_name());
        if (before == QLatin1String("0700") || before == QLatin1String("0755") ||
            before == QLatin1String("0777")) {
            QVERIFY(QDir().mkdir(own));
            QVERIFY(::chmod(QFile::encodeName(own).constData(), before.toInt(nullptr, 8)) == 0);
        } else if (before == QLatin1String("link")) {
            QVERIFY(QDir().mkdir(temp.filePath(QStringLiteral("elsewhere"))));
            QVERIFY(QFile::link(temp.filePath(QStringLiteral("elsewhere")), own));
        } else if (before == QLatin1String("file")) {
            QFile file(own);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        const std::optional<QString> folder = private_runtime_folder();
        qunsetenv("TMPDIR");
        if (!used) {
            QCOMPARE(folder, std::nullopt);
            return;
        }
        QCOMPARE(folder, std::optional<QString>(own));
        QCOMPARE(mode_of(own), 0700);
    }

    // $XDG_RUNTIME_DIR is taken only as such a folder; otherwise the temporary one serves.
    void runtime_dir_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("relative");
        QTest::addColumn<bool>("used");
        QTest::newRow("the user's alone") << 0700 << false << true;
        QTest::newRow("open to others") << 0755 << false << false;
        QTest::newRow("a relative path") << 0700 << true << false;
    }
    void runtime_dir() {
        QFETCH(int, mode);
        QFETCH(bool, relative);
        QFETCH(bool, used);
        QTemporaryDir runtime;
        QTemporaryDir temp;
        QVERIFY(::chmod(QFile::encodeName(runtime.path()).constData(), mode_t(mode)) == 0);
        const QString given =
            relative ? QDir::current().relativeFilePath(runtime.path()) : runtime.path();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(given));
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        const std::optional<QString> folder = private_runtime_folder();
        qunsetenv("TMPDIR");
        qunsetenv("XDG_RUNTIME_DIR");
        QCOMPARE(folder, std::optional<QString>(used ? runtime.path() : temp.filePath(own_name())));
    }
};

QTEST_GUILESS_MAIN(TestStoreClaim)
#include "test_store_claim.moc"
