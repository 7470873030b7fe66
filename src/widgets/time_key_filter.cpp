// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/time_key_filter.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>
#include <iterator>

namespace {

constexpr qint16 backspace = 8;
constexpr qint16 comma = 44;
constexpr qint16 digit_zero = 48;
constexpr qint16 digit_nine = 57;

bool passes(QChar character) {
    const char16_t code = character.unicode();
    return code <= 0x7fff && passes_time_key_filter(static_cast<qint16>(code));
}

bool all_pass(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), passes);
}

// Keys whose text is no typed character: Delete reports DEL (127) as its text on X11, and Tab
// and Backtab move the focus to the next control as they do everywhere else.
bool types_no_character(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return event.text().isEmpty();
    }
}

} // namespace

bool passes_time_key_filter(qint16 character_code) {
    return (character_code >= digit_zero && character_code <= digit_nine) ||
           character_code == backspace || character_code == comma;
}

bool TimeKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return drops_key(*static_cast<QKeyEvent*>(event));
    case QEvent::ShortcutOverride:
        if (claims_shortcut(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::InputMethod:
        filter_commit(*static_cast<QInputMethodEvent*>(event));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool TimeKeyFilter::drops_key(const QKeyEvent& event) {
    return !types_no_character(event) && !all_pass(event.text());
}

// A Ctrl combination the field drops must not run a shortcut either (a Ctrl+V of some menu
// would paste past the filter): claiming it makes it arrive as a key press, which is dropped.
// Alt combinations stay free for the window's mnemonics.
bool TimeKeyFilter::claims_shortcut(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier) &&
           !modifiers.testFlag(Qt::MetaModifier) && drops_key(event);
}

void TimeKeyFilter::filter_commit(QInputMethodEvent& event) {
    const QString committed = event.commitString();
    if (all_pass(committed))
        return;
    QString kept;
    std::copy_if(committed.cbegin(), committed.cend(), std::back_inserter(kept), passes);
    event.setCommitString(kept, event.replacementStart(), event.replacementLength());
}
