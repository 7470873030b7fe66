// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QKeyEvent;
class QInputMethodEvent;

// Whether a typed character reaches a time input: digits, backspace (8) and the comma (44).
bool passes_time_key_filter(qint16 character_code);

// Event filter for the edit fields of the four time combo boxes: drops every typed character the
// rule rejects (control characters included: Enter, Escape, Ctrl+C/V/X), lets keys that type no
// character (cursor keys, Delete, Home, End, Tab) through unchanged. Text committed by an input
// method is cut down to the characters the rule lets through. Text that arrives any other way
// (a list entry, the context menu's paste, program code) is not filtered.
class TimeKeyFilter : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool drops_key(const QKeyEvent& event);
    static bool claims_shortcut(const QKeyEvent& event);
    static void filter_commit(QInputMethodEvent& event);
};
