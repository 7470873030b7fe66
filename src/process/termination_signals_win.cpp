// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/termination_signals.h"

// Windows ends programs through window messages, which the window handles itself; no signal
// ever asks for the end.
TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent) {}
TerminationSignals::~TerminationSignals() = default;
void TerminationSignals::take_pending_requests() {}
void TerminationSignals::ignore_further_requests() {}
