// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcess>
#include <QRect>
#include <QStringList>

// The monitors of Xorg's dummy driver (support/with-xorg-dummy.sh) laid out with xrandr: outputs
// DUMMY0 and DUMMY1, each at a place of its own, one of them the primary.
struct XrandrDesk {
    QRect dummy0;
    QRect dummy1;
    bool dummy1_primary = true;

    QRect primary() const { return dummy1_primary ? dummy1 : dummy0; }
    QRect other() const { return dummy1_primary ? dummy0 : dummy1; }

    // Gives both outputs their modes and places; an empty answer when xrandr did it.
    QString lay_out() const {
        const QRect desk = dummy0.united(dummy1);
        QString failure =
            xrandr({QStringLiteral("--addmode"), QStringLiteral("DUMMY1"), mode(dummy1)});
        if (!failure.isEmpty())
            return failure;
        QStringList arguments{QStringLiteral("--fb"),
                              QStringLiteral("%1x%2").arg(desk.right() + 1).arg(desk.bottom() + 1)};
        arguments << output(QStringLiteral("DUMMY0"), dummy0, !dummy1_primary)
                  << output(QStringLiteral("DUMMY1"), dummy1, dummy1_primary);
        return xrandr(arguments);
    }

    // Switches DUMMY1 off, as undocking a laptop takes its monitor away.
    static QString switch_off_dummy1() {
        return xrandr(
            {QStringLiteral("--output"), QStringLiteral("DUMMY1"), QStringLiteral("--off")});
    }

private:
    static QString mode(const QRect& area) {
        return QStringLiteral("%1x%2").arg(area.width()).arg(area.height());
    }

    static QStringList output(const QString& name, const QRect& area, bool primary) {
        QStringList arguments{
            QStringLiteral("--output"), name,
            QStringLiteral("--mode"),   mode(area),
            QStringLiteral("--pos"),    QStringLiteral("%1x%2").arg(area.x()).arg(area.y())};
        if (primary)
            arguments << QStringLiteral("--primary");
        return arguments;
    }

    static QString xrandr(const QStringList& arguments) {
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(QStringLiteral("xrandr"), arguments);
        if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit ||
            tool.exitCode() != 0)
            return QStringLiteral("xrandr %1: %2")
                .arg(arguments.join(QLatin1Char(' ')), QString::fromUtf8(tool.readAll()));
        return {};
    }
};
