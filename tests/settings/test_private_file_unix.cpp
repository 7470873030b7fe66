// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading the settings file: every byte comes back, and a small file takes little memory.

#include "settings/private_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestPrivateFile : public QObject {
    Q_OBJECT

private slots:
    void read_whole_file_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("a settings file") << 300;
        QTest::newRow("one piece exactly") << 64 * 1024;
        QTest::newRow("one byte over a piece") << 64 * 1024 + 1;
        QTest::newRow("several pieces") << 300 * 1000;
    }

    void read_whole_file() {
        QFETCH(int, size);
        QByteArray content(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            content[i] = char('a' + i % 26);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velmo.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == size);
        file.close();

        const FileContent read = read_private_file(path);
        QVERIFY(read.complete);
        QCOMPARE(read.bytes, content);
        // The bytes are kept as long as the store lives; a reserve of the largest readable size
        // (64 MB) for every small file would be held all that time.
        QVERIFY2(read.bytes.capacity() <= qsizetype(size) + 1024,
                 qPrintable(QString::number(read.bytes.capacity())));
    }
};

QTEST_GUILESS_MAIN(TestPrivateFile)
#include "test_private_file_unix.moc"
