// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Claiming a store within one process: stores apart are claimed apart, a store given free is
// claimed again, the claim leaves only its lock file behind, the user's alone, and a folder that
// cannot be made leaves the store unguarded, said in German.
#include "process/store_claim.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>

namespace {

int mode_of(const QString& path) {
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return int(info.st_mode & 07777);
}

QStringList entries_below(const QString& path) {
    return QDir(path).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                QDir::NoDotAndDotDot);
}

} // namespace

class TestStoreClaim : public QObject {
    Q_OBJECT

private slots:
    // The store's folder is made for the user alone when missing, as the save makes it, and
    // holds nothing of the claim's but its lock file, which no other user may open.
    void claims_apart_and_again() {
        QTemporaryDir temp;
        const QString a = temp.filePath(QStringLiteral("a/Velmo/Velmo.ini"));
        const QString b = temp.filePath(QStringLiteral("b/Velmo/Velmo.ini"));
        {
            auto first = std::make_unique<StoreClaim>(a);
            QCOMPARE(first->result(), StoreClaim::Result::claimed);
            QCOMPARE(first->problem(), QString());
            const StoreClaim other(b);
            QCOMPARE(other.result(), StoreClaim::Result::claimed);
            first.reset();
            const StoreClaim again(a);
            QCOMPARE(again.result(), StoreClaim::Result::claimed);
        }
        QCOMPARE(mode_of(temp.filePath(QStringLiteral("a/Velmo"))), 0700);
        QCOMPARE(mode_of(temp.filePath(QStringLiteral("a"))), 0700);
        QCOMPARE(entries_below(temp.filePath(QStringLiteral("a/Velmo"))),
                 QStringList{QStringLiteral(".velmo-lock")});
        QCOMPARE(mode_of(temp.filePath(QStringLiteral("a/Velmo/.velmo-lock"))), 0600);

        // An existing store is locked as it is and left as it was.
        QVERIFY(QFile(a).open(QIODevice::WriteOnly));
        {
            const StoreClaim with_file(a);
            QCOMPARE(with_file.result(), StoreClaim::Result::claimed);
        }
        QCOMPARE(entries_below(temp.filePath(QStringLiteral("a/Velmo"))),
                 (QStringList{QStringLiteral(".velmo-lock"), QStringLiteral("Velmo.ini")}));
    }

    void folder_that_cannot_be_made() {
        QTemporaryDir temp;
        QVERIFY(QFile(temp.filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly));
        const QString folder = temp.filePath(QStringLiteral("file/Velmo"));
        const StoreClaim claim(folder + QStringLiteral("/Velmo.ini"));
        QCOMPARE(claim.result(), StoreClaim::Result::unguarded);
        QVERIFY2(claim.problem().startsWith(QStringLiteral("Velmos Sperre „") + folder +
                                            QStringLiteral("“ lässt sich nicht anlegen")),
                 qPrintable(claim.problem()));
    }
};

QTEST_GUILESS_MAIN(TestStoreClaim)
#include "test_store_claim_unix.moc"
