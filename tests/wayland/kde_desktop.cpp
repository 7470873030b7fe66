// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kde_desktop.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>
#include <QTest>
#include <QUuid>

namespace {

// Keys by their evdev codes, and the left mouse button.
constexpr int f12_evdev = 88;
constexpr int a_evdev = 30;
constexpr int left_button = 272;

} // namespace

bool KdeDesktop::start() {
    return fake_input_.start(qEnvironmentVariable("VELMO_FAKE_INPUT"));
}

bool KdeDesktop::key(Key key, bool down) {
    const int code = key == Key::f12 ? f12_evdev : a_evdev;
    return fake_input_.send(QStringLiteral("key %1 %2").arg(code).arg(down ? 1 : 0)) ==
           QStringLiteral("done");
}

bool KdeDesktop::click(QPoint at) {
    const auto done = QStringLiteral("done");
    if (fake_input_.send(QStringLiteral("move %1 %2").arg(at.x()).arg(at.y())) != done)
        return false;
    // KWin gives the pointer to the window below it a moment after the move; a press sent at
    // once can still go to the window it was over before.
    QTest::qWait(200);
    return fake_input_.send(QStringLiteral("button %1 1").arg(left_button)) == done &&
           fake_input_.send(QStringLiteral("button %1 0").arg(left_button)) == done;
}

// A script that KWin runs prints the desk into KWin's log, after a marker of its own.
std::optional<Desk> KdeDesktop::look() {
    const QString marker = QUuid::createUuid().toString(QUuid::Id128);
    QTemporaryFile script(QDir::temp().filePath(QStringLiteral("velmo-kwin-XXXXXX.js")));
    if (!script.open())
        return std::nullopt;
    script.write(
        QStringLiteral(
            // KWin 6 lists the windows bottom to top; KWin 5 gives each its place in the list.
            "const windows = workspace.windowList ? workspace.stackingOrder.slice()\n"
            "    : workspace.clientList().slice()\n"
            "          .sort((a, b) => a.stackingOrder - b.stackingOrder);\n"
            "const titles = list => list.map(w => w.caption).join('|');\n"
            "print('%1 ' + [titles(windows), titles(windows.filter(w => w.active)),\n"
            "               titles(windows.filter(w => w.demandsAttention))].join('#'));\n")
            .arg(marker)
            .toUtf8());
    script.close();
    const auto scripting = [](const QString& method, const QVariantList& arguments) {
        return call(QStringLiteral("org.kde.KWin"), QStringLiteral("/Scripting"),
                    QStringLiteral("org.kde.kwin.Scripting"), method, arguments);
    };
    const QDBusReply<int> id = scripting(QStringLiteral("loadScript"), {script.fileName(), marker});
    if (!id.isValid())
        return std::nullopt;
    // The script's object: /Scripting/Script<id> on KWin 6, /<id> on KWin 5.
    for (const QString& path : {QStringLiteral("/Scripting/Script%1"), QStringLiteral("/%1")}) {
        if (call(QStringLiteral("org.kde.KWin"), path.arg(id.value()),
                 QStringLiteral("org.kde.kwin.Script"), QStringLiteral("run"))
                .type() != QDBusMessage::ErrorMessage)
            break;
    }

    std::optional<Desk> desk;
    QElapsedTimer waited;
    waited.start();
    while (!desk && waited.elapsed() < 10000) {
        QFile log(qEnvironmentVariable("VELMO_KWIN_LOG"));
        if (log.open(QIODevice::ReadOnly)) {
            for (const QByteArray& raw : log.readAll().split('\n')) {
                const QString line = QString::fromUtf8(raw);
                const qsizetype at = line.indexOf(marker);
                if (at < 0)
                    continue;
                const QStringList parts = line.mid(at + marker.size() + 1).split(QLatin1Char('#'));
                desk =
                    Desk{parts.value(0).split(QLatin1Char('|'), Qt::SkipEmptyParts), parts.value(1),
                         parts.value(2).split(QLatin1Char('|'), Qt::SkipEmptyParts)};
            }
        }
        if (!desk)
            QTest::qWait(50);
    }
    scripting(QStringLiteral("unloadScript"), {marker});
    return desk;
}
