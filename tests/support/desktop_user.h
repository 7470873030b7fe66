// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDeadlineTimer>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTest>

// A user at the mouse and keyboard of the test's X server. xdotool sends its clicks and keys
// through the X test extension, so they reach the program as real input, to whichever window
// the X server gives the keyboard focus.
class DesktopUser {
public:
    // Moves the pointer to a point of the window's client area and clicks the left button.
    static bool click(quint32 window, QPoint at) {
        return xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"),
                        QString::number(window), QString::number(at.x()), QString::number(at.y()),
                        QStringLiteral("click"), QStringLiteral("1")});
    }

    // Types text character by character; a '\b' in it stands for a press of BackSpace.
    static bool type(const QString& text) {
        const QStringList pieces = text.split(QLatin1Char('\b'));
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0 && !keys({QStringLiteral("BackSpace")}))
                return false;
            if (!pieces[i].isEmpty() &&
                !xdotool({QStringLiteral("type"), QStringLiteral("--"), pieces[i]}))
                return false;
        }
        return true;
    }

    // Presses and releases keys by their X names ("End", "Escape", "Return").
    static bool keys(const QStringList& names) {
        return xdotool(QStringList{QStringLiteral("key")} + names);
    }

    // Empties the edit field that has the focus with keys that pass the time inputs' filter.
    static bool empty_field(int length = 5) {
        QStringList names{QStringLiteral("End")};
        for (int i = 0; i < length; ++i)
            names << QStringLiteral("BackSpace");
        return keys(names);
    }

    // Waits until the X server gives the keyboard focus to this window.
    static bool wait_for_focus(quint32 window, int milliseconds = 5000) {
        const QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired()) {
            if (focus_window() == window)
                return true;
            QTest::qWait(20);
        }
        return false;
    }

    // Gives the keyboard focus to the window, as a click on it under a window manager would.
    static bool give_focus(quint32 window) {
        return xdotool(
            {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)});
    }

    // The window that has the keyboard focus.
    static quint32 focus_window() {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")});
        tool.waitForFinished(10000);
        return QString::fromLatin1(tool.readAllStandardOutput()).trimmed().toUInt();
    }

private:
    static bool xdotool(const QStringList& arguments) {
        QProcess tool;
        tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        tool.start(QStringLiteral("xdotool"), arguments);
        return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit &&
               tool.exitCode() == 0;
    }
};
