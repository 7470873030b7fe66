// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcess>
#include <QString>

// Holds keys down through the X test extension with tests/platform/press_key.py (its path comes
// as VELMO_PRESS_KEY); a key stays down only while the helper stays connected.
class KeyDriver {
public:
    bool start() {
        process_.start(QStringLiteral(VELMO_PRESS_KEY), {});
        return process_.waitForStarted(5000);
    }
    ~KeyDriver() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000))
            process_.kill();
    }
    // Sends one command ("press F12") and gives the helper's answer ("done") once the X server
    // has handled it.
    QString send(const QString& command) {
        process_.write((command + QLatin1Char('\n')).toUtf8());
        while (!process_.canReadLine()) {
            if (!process_.waitForReadyRead(5000))
                return QStringLiteral("no answer: ") +
                       QString::fromUtf8(process_.readAllStandardError());
        }
        return QString::fromUtf8(process_.readLine()).trimmed();
    }

private:
    QProcess process_;
};
