// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Kills a process in the middle of saving Velmo's entries, again and again, and checks that the
// file is then always one whole version: the one before the save or the one after it.

#include "store_crash_entries_unix.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <thread>

namespace {

const QString file_name = QStringLiteral("Velmo.ini");

// Lines a user may have added by hand, which every save must keep.
const QByteArray hand_edited = "; Velmo, von Hand ergänzt\n[Fenster]\nLinks=120\n";

constexpr int longest_delay_us = 4000;

// The file a save of the version makes out of the given one.
QByteArray saved_over(const QByteArray& before, int version) {
    QTemporaryDir dir;
    const QString path = dir.filePath(file_name);
    if (!before.isNull() && !write_file(path, before))
        return {};
    SettingsStore store(path);
    store_crash::write_version(store, version);
    if (store.commit())
        return {};
    return file_bytes(path);
}

// Which version the store in the file reads back: 0 or 1, or -1 when it reads the defaults
// everywhere, or -2 when it reads neither.
int version_read(const QString& path) {
    const SettingsStore store(path);
    const auto keys = store_crash::keys();
    const QString missing = QStringLiteral("<fehlt>");
    for (int version : {0, 1, -1}) {
        bool all = true;
        for (int i = 0; i < store_crash::entry_count; ++i) {
            const QString expected = version < 0 ? missing : store_crash::values(version)[i];
            all = all && store.read_setting(store_crash::section(), keys[i], missing) == expected;
        }
        if (all)
            return version;
    }
    return -2;
}

// The files in the folder besides the store's own: what killed saves left behind.
QStringList debris(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(file_name);
    return names;
}

bool readable_by_others(const QString& path) {
    return QFileInfo(path).permissions() &
           (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);
}

} // namespace

class TestStoreCrash : public QObject {
    Q_OBJECT

    quint32 seed_ = 0;
    QRandomGenerator random_;

private slots:
    void initTestCase() {
        bool given = false;
        seed_ = qEnvironmentVariable("VELMO_CRASH_SEED").toUInt(&given);
        if (!given)
            seed_ = QRandomGenerator::global()->generate();
        random_.seed(seed_);
        qInfo("seed %u (set VELMO_CRASH_SEED=%u to repeat this run)", seed_, seed_);
    }

    void killed_during_save_data() {
        QTest::addColumn<bool>("file_exists");
        QTest::addColumn<int>("rounds");
        QTest::newRow("file saved before, with hand-edited lines") << true << 50;
        QTest::newRow("first save, no file yet") << false << 10;
    }

    void killed_during_save() {
        QFETCH(bool, file_exists);
        QFETCH(int, rounds);

        // The two versions, each as a save makes it out of the other.
        const QByteArray start = file_exists ? hand_edited : QByteArray();
        const QByteArray version_0 = saved_over(start, 0);
        const QByteArray version_1 = saved_over(version_0, 1);
        QVERIFY(!version_0.isEmpty() && !version_1.isEmpty() && version_0 != version_1);
        QCOMPARE(saved_over(version_1, 0), version_0);
        QCOMPARE(saved_over(version_0, 1), version_1);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(file_name);
        if (file_exists)
            QVERIFY(write_file(path, version_0));

        // Until a save has landed, the file may still be missing, or the empty private file a
        // first save makes in its place.
        bool saved_once = file_exists;
        int ended_in[2] = {0, 0};
        int saves = 0;
        for (int round = 0; round < rounds; ++round) {
            const int delay_us = random_.bounded(longest_delay_us + 1);
            QProcess writer;
            writer.start(QStringLiteral(VELMO_STORE_WRITER), {path});
            QVERIFY2(writer.waitForReadyRead(10000), "the writer did not start");
            std::this_thread::sleep_for(std::chrono::microseconds(delay_us));
            QVERIFY2(writer.state() == QProcess::Running,
                     qPrintable(QStringLiteral("round %1: the writer stopped by itself: %2")
                                    .arg(round)
                                    .arg(QString::fromLocal8Bit(writer.readAll()))));
            writer.kill();
            QVERIFY(writer.waitForFinished(10000));
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
            saves += writer.readAllStandardOutput().count("saved\n");

            const QString where =
                QStringLiteral("round %1, killed after %2 µs: ").arg(round).arg(delay_us);
            const QByteArray now = file_bytes(path);
            const bool whole_version = now == version_0 || now == version_1;
            const bool not_yet = !saved_once && now.isEmpty();
            QVERIFY2(whole_version || not_yet,
                     qPrintable(where + QStringLiteral("the file holds neither version:\n") +
                                QString::fromUtf8(now)));
            const int read = version_read(path);
            QCOMPARE(read, whole_version ? (now == version_0 ? 0 : 1) : -1);
            if (whole_version) {
                saved_once = true;
                ++ended_in[read];
            }
        }
        qInfo("%d saves in %d rounds; the file ended %d times in version 0, %d times in 1", saves,
              rounds, ended_in[0], ended_in[1]);

        // Killed saves may leave their unfinished new file behind; whatever it holds is the
        // user's alone, and it does not stand in the way of the next save.
        const QStringList left = debris(dir.path());
        for (const QString& name : left) {
            const QString debris_path = dir.filePath(name);
            QVERIFY2(QFileInfo(debris_path).size() == 0 || !readable_by_others(debris_path),
                     qPrintable(name));
        }
        qInfo("%lld unfinished files left behind", static_cast<long long>(left.size()));

        QProcess writer;
        writer.start(QStringLiteral(VELMO_STORE_WRITER), {path, QStringLiteral("2")});
        QVERIFY(writer.waitForFinished(10000));
        QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
        QVERIFY2(writer.exitCode() == 0, writer.readAllStandardOutput().constData());
        QCOMPARE(file_bytes(path), version_1);
        QVERIFY(!readable_by_others(path));
    }
};

QTEST_GUILESS_MAIN(TestStoreCrash)
#include "test_store_crash_unix.moc"
