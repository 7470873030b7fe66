// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// The real velmo on a KDE Plasma desktop: KWin on outputs of 1920 × 1080 (one, or two side by side)
// with Xwayland and the desktop portals (kde_session.py). The cases of every desktop
// (desktop_suite.h), and one that only KDE's shortcut service has: F12 taken by another program.
#include "desktop_suite.h"
#include "kde_desktop.h"
#include "platform/portal_requests_unix.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QTest>

namespace {

// F12 as Qt names the key, and the flag of KDE's shortcut service that sets a key for good.
constexpr int qt_key_f12 = 0x0100003b;
constexpr uint set_present = 2;

} // namespace

class TestKdeDesktop : public DesktopSuite {
    Q_OBJECT

private slots:
    // Another program holds F12 in KDE's shortcut service (Yakuake does by default): velmo
    // still runs and says in its one line who has the key. Last, as the key stays taken.
    void f12_held_by_another_program() {
        const auto shortcuts = [](const QString& method, const QVariantList& arguments) {
            return call(QStringLiteral("org.kde.kglobalaccel"), QStringLiteral("/kglobalaccel"),
                        QStringLiteral("org.kde.KGlobalAccel"), method, arguments);
        };
        // The earlier cases' velmo let go of its key, as if it had never run here. Its
        // component is named after the session token: "token_" and the token on Plasma 6.
        for (const QString& component :
             {portal::session_token, QStringLiteral("token_") + portal::session_token})
            shortcuts(QStringLiteral("unregister"), {component, portal::f12_id});
        const QStringList action = {QStringLiteral("othertool"), QStringLiteral("toggle"),
                                    QStringLiteral("Othertool"), QStringLiteral("Einblenden")};
        QVERIFY(shortcuts(QStringLiteral("doRegister"), {action}).type() !=
                QDBusMessage::ErrorMessage);
        const QDBusReply<QList<int>> taken =
            shortcuts(QStringLiteral("setShortcut"),
                      {action, QVariant::fromValue(QList<int>{qt_key_f12}), uint(set_present)});
        QVERIFY2(taken.isValid() && taken.value().contains(qt_key_f12),
                 "the other program did not get F12");

        RealVelmo velmo;
        QVERIFY(velmo.start(velmo_environment(), QProcess::SeparateChannels));
        const RealVelmo::Seen window = placed(velmo.wait_for_window(QStringLiteral("Velmo")));
        QVERIFY2(window.mapped, "no window titled Velmo appeared on Xwayland");
        // The line comes once the desktop has answered.
        QString problems;
        QTRY_VERIFY_WITH_TIMEOUT(
            (problems += QString::fromUtf8(velmo.process.readAllStandardError()))
                .contains(QStringLiteral("„Othertool“")),
            10000);
        velmo.close_cleanly(window.id);
        problems += QString::fromUtf8(velmo.process.readAllStandardError());
        QCOMPARE(problems.split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                     .filter(QStringLiteral("velmo:"))
                     .size(),
                 1);
    }

protected:
    Desktop& desktop() override { return kde_; }

private:
    KdeDesktop kde_;
};

QTEST_GUILESS_MAIN(TestKdeDesktop)
#include "test_kde_desktop.moc"
