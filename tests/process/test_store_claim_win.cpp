// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// One Velmo per store on Windows, with later starts played by threads: the mutex belongs to the
// thread that took it, so a thread stands in for another process, and a thread that ends without
// giving the store free stands in for a copy that crashed.
#include "process/store_claim.h"
#include "process/user_sid_win.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QUuid>
#include <memory>
#include <optional>
#include <windows.h>
// After windows.h, which it needs.
#include <sddl.h>

namespace {

// An address of its own for each case, so that no case meets another's mutex.
QString fresh_store() {
    return QStringLiteral("\\HKEY_CURRENT_USER\\Software\\VelmoTest-%1\\Velmo")
        .arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
}

struct LaterStart {
    StoreClaim::Result result = StoreClaim::Result::unguarded;
    QString problem;
};

// A thread is waited for before it goes, also when a check failed while it still ran.
struct Joined {
    void operator()(QThread* thread) const {
        thread->wait();
        delete thread;
    }
};
using Thread = std::unique_ptr<QThread, Joined>;

// Starts a claim on `store` in a thread of its own, which gives the store free again at its end.
Thread start_later(const QString& store, LaterStart& outcome) {
    Thread thread(QThread::create([store, &outcome] {
        const StoreClaim claim(store);
        outcome = {claim.result(), claim.problem()};
    }));
    thread->start();
    return thread;
}

// The name of the store's mutex, as anyone may work it out from the store and the user's SID.
QString mutex_name(const QString& store) {
    const QString identity = user_sid() + u'|' + QDir::cleanPath(store).toLower();
    const QByteArray digest =
        QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("Local\\Velmo-") + QString::fromLatin1(digest.first(16).toHex());
}

} // namespace

class TestWindowsStoreClaim : public QObject {
    Q_OBJECT

private slots:
    // A mutex of the store's name made beforehand by another program that denies access to
    // everyone: the start refuses in German instead of running beside another Velmo unguarded.
    void squatted_mutex_refused() {
        const QString store = fresh_store();
        PSECURITY_DESCRIPTOR deny_all = nullptr;
        QVERIFY(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P", SDDL_REVISION_1,
                                                                     &deny_all, nullptr));
        SECURITY_ATTRIBUTES attributes{sizeof attributes, deny_all, FALSE};
        const HANDLE squatted =
            CreateMutexW(&attributes, FALSE, mutex_name(store).toStdWString().c_str());
        LocalFree(deny_all);
        QVERIFY(squatted);
        {
            const StoreClaim claim(store);
            QCOMPARE(claim.result(), StoreClaim::Result::unanswered);
            QVERIFY2(claim.problem().contains(QStringLiteral("hält ein anderes Programm")),
                     qPrintable(claim.problem()));
        }
        CloseHandle(squatted);
    }

    // A later start on the store the running copy holds, whatever the letter case of its address,
    // calls the window back once and ends; one on another store claims that one.
    void later_start_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<StoreClaim::Result>("result");
        QTest::addColumn<int>("recalls");
        QTest::newRow("the same store")
            << QStringLiteral("%1") << StoreClaim::Result::handed_over << 1;
        QTest::newRow("the same store in other letters")
            << QStringLiteral("upper") << StoreClaim::Result::handed_over << 1;
        QTest::newRow("another store")
            << QStringLiteral("%1\\Other") << StoreClaim::Result::claimed << 0;
    }
    void later_start() {
        QFETCH(QString, address);
        QFETCH(StoreClaim::Result, result);
        QFETCH(int, recalls);
        const QString store = fresh_store();
        const StoreClaim running(store);
        QCOMPARE(running.result(), StoreClaim::Result::claimed);
        QSignalSpy recalled(&running, &StoreClaim::recall_requested);

        LaterStart later;
        const auto thread = start_later(
            address == QLatin1String("upper") ? store.toUpper() : address.arg(store), later);
        QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 20000);
        QCOMPARE(later.result, result);
        QCOMPARE(recalled.size(), recalls);
    }

    // Several later starts at once each get their own answer.
    void later_starts_take_turns() {
        const QString store = fresh_store();
        const StoreClaim running(store);
        QSignalSpy recalled(&running, &StoreClaim::recall_requested);
        LaterStart first, second, third;
        const auto threads = {start_later(store, first), start_later(store, second),
                              start_later(store, third)};
        for (const auto& thread : threads)
            QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 20000);
        QCOMPARE(first.result, StoreClaim::Result::handed_over);
        QCOMPARE(second.result, StoreClaim::Result::handed_over);
        QCOMPARE(third.result, StoreClaim::Result::handed_over);
        QCOMPARE(recalled.size(), 3);
    }

    // A copy that holds the store but never gets to answering: the later start ends, and says
    // which entries are in use.
    void silent_holder() {
        const QString store = fresh_store();
        const StoreClaim running(store);
        LaterStart later;
        const auto thread = start_later(store, later);
        // No events are handled here meanwhile, as in a copy that hangs.
        QVERIFY(thread->wait(20000));
        QCOMPARE(later.result, StoreClaim::Result::unanswered);
        QVERIFY2(later.problem.contains(QStringLiteral("antwortet aber nicht")),
                 qPrintable(later.problem));
        QVERIFY2(later.problem.contains(store), qPrintable(later.problem));
    }

    // A store given free, or left behind by a copy that ended without giving it free, is claimed
    // by the next start, which then answers later starts itself.
    void claimed_again_data() {
        QTest::addColumn<bool>("crashed");
        QTest::newRow("given free") << false;
        QTest::newRow("left by a crashed copy") << true;
    }
    void claimed_again() {
        QFETCH(bool, crashed);
        const QString store = fresh_store();
        std::optional<StoreClaim::Result> before;
        StoreClaim* left = nullptr;
        const Thread ended(QThread::create([&] {
            auto* claim = new StoreClaim(store);
            before = claim->result();
            if (!crashed) {
                delete claim;
                return;
            }
            // The thread ends with its mutex unreleased; its handles are closed afterwards, as
            // the system closes those of a process that crashed.
            claim->moveToThread(QCoreApplication::instance()->thread());
            left = claim;
        }));
        ended->start();
        QVERIFY(ended->wait(20000));
        delete left;
        QCOMPARE(before, std::optional(StoreClaim::Result::claimed));

        const StoreClaim next(store);
        QCOMPARE(next.result(), StoreClaim::Result::claimed);
        QSignalSpy recalled(&next, &StoreClaim::recall_requested);
        LaterStart later;
        const auto thread = start_later(store, later);
        QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 20000);
        QCOMPARE(later.result, StoreClaim::Result::handed_over);
        QCOMPARE(recalled.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestWindowsStoreClaim)
#include "test_store_claim_win.moc"
