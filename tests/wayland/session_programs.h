// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the tests of velmo in a desktop session share: helper programs that talk in lines, the
// native Wayland window that takes the focus, calls on the session bus, velmo's environment and
// the wait for a window the desktop has placed.
#include "real_velmo.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QTest>

// The session's monitors as its X server (Xwayland) reports them, and which is the primary: the
// compositor's choice, which Xwayland keeps to (a primary set through RandR is ignored).
struct SessionMonitors {
    QList<QRect> areas;
    QRect primary;

    static SessionMonitors read() {
        QProcess xrandr;
        xrandr.start(QStringLiteral("xrandr"), {QStringLiteral("--listmonitors")});
        xrandr.waitForFinished(10000);
        // " 0: +*XWAYLAND0 1920/-1x1080/-1+0+0  XWAYLAND0"
        static const QRegularExpression line(QStringLiteral(
            "^\\s*\\d+: \\+(\\*?)\\S+ (\\d+)/-?\\d+x(\\d+)/-?\\d+\\+(-?\\d+)\\+(-?\\d+)"));
        SessionMonitors monitors;
        for (const QString& text : QString::fromUtf8(xrandr.readAllStandardOutput()).split(u'\n')) {
            const QRegularExpressionMatch m = line.match(text);
            if (!m.hasMatch())
                continue;
            const QRect area(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(2).toInt(),
                             m.captured(3).toInt());
            monitors.areas.append(area);
            if (!m.captured(1).isEmpty() || monitors.primary.isNull())
                monitors.primary = area;
        }
        return monitors;
    }
};

// A helper program that reads commands a line each and answers with lines.
class LineProgram {
public:
    bool start(const QString& program, const QProcessEnvironment& extra = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& name : extra.keys())
            env.insert(name, extra.value(name));
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(program, {});
        return process_.waitForStarted(10000);
    }
    ~LineProgram() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(3000)) {
            process_.terminate();
            if (!process_.waitForFinished(5000))
                process_.kill();
        }
    }

    QString send(const QString& command) {
        process_.write((command + QLatin1Char('\n')).toUtf8());
        return next_line(10000);
    }

    // The next line it writes, or "" after `ms` without one.
    QString next_line(int ms) {
        QElapsedTimer waited;
        waited.start();
        while (!process_.canReadLine()) {
            const int left = ms - int(waited.elapsed());
            if (left <= 0 || !process_.waitForReadyRead(left))
                return {};
        }
        return QString::fromUtf8(process_.readLine()).trimmed();
    }

    // Every line written so far, without waiting.
    QStringList lines() {
        QStringList read;
        process_.waitForReadyRead(0);
        while (process_.canReadLine())
            read.append(QString::fromUtf8(process_.readLine()).trimmed());
        return read;
    }

private:
    QProcess process_;
};

// The native Wayland window, which says when it has the focus.
class NativeWindow {
public:
    bool start() {
        QProcessEnvironment env;
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        return program_.start(qEnvironmentVariable("VELMO_NATIVE_WINDOW"), env);
    }
    // Whether it has the focus, by the last of its reports.
    bool active() {
        read();
        return active_;
    }
    // Whether it has reported this line since it started.
    bool received(const QString& line) {
        read();
        return seen_.contains(line);
    }

private:
    void read() {
        for (const QString& line : program_.lines()) {
            if (line == QStringLiteral("active") || line == QStringLiteral("inactive"))
                active_ = line == QStringLiteral("active");
            seen_.append(line);
        }
    }

    LineProgram program_;
    bool active_ = false;
    QStringList seen_;
};

// Calls a method on the session bus and waits for the answer. Plain calls, not QDBusInterface,
// whose interface descriptions QtDBus keeps until after LeakSanitizer has looked.
inline QDBusMessage call(const QString& service, const QString& path, const QString& interface,
                         const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message);
}

// Velmo's environment on top of the test's. In the sanitizer build LeakSanitizer stays off for
// velmo here: Qt's xcb platform never frees the devices it makes for Xwayland's pointers, and
// its stacks are too short to be told apart from Velmo's own leaks, which the X11 tests catch.
inline QProcessEnvironment velmo_environment(QProcessEnvironment extra = {}) {
    if (!qEnvironmentVariableIsEmpty("ASAN_OPTIONS"))
        extra.insert(QStringLiteral("ASAN_OPTIONS"),
                     qEnvironmentVariable("ASAN_OPTIONS") + QStringLiteral(":detect_leaks=0"));
    return extra;
}

// The window once the desktop has placed it: its place read until it stays the same.
inline RealVelmo::Seen placed(RealVelmo::Seen window) {
    for (int same = 0; window.mapped && same < 2; QTest::qWait(100)) {
        const RealVelmo::Seen now = RealVelmo::look_at(window.id);
        same = now.geometry == window.geometry ? same + 1 : 0;
        window = now;
    }
    return window;
}
