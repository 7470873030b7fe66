// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "real_velmo.h"
#include "terminal_input.h"

#include <QProcess>
#include <QProcessEnvironment>

// A later start of velmo in the same session and on the same store as `first`, its error
// output kept.
struct LaterStart {
    QProcess process;

    // `extra` is added to its environment.
    // `in_a_terminal`: as from a shell; false: as from the desktop's menu.
    explicit LaterStart(const RealVelmo& first, const QProcessEnvironment& extra = {},
                        bool in_a_terminal = true) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), first.config.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), first.runtime.path());
        for (const QString& name : extra.keys())
            env.insert(name, extra.value(name));
        process.setProcessEnvironment(env);
        if (in_a_terminal)
            start_in_a_terminal(process);
        process.start(qEnvironmentVariable("VELMO_BINARY"), {});
        process.waitForStarted(10000);
    }
    ~LaterStart() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
    QString errors() { return QString::fromUtf8(process.readAllStandardError()); }

    // Whether it called the running window back and ended without a word.
    bool ended_quietly() {
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0 && errors().isEmpty();
    }
};
