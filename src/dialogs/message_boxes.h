// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QMessageBox;
class QWidget;

// The application title message boxes carry when no other is given.
QString application_title();

// Asks "Wollen Sie wirklich alle Einträge löschen ?" with "Ja" (the default) and "Nein";
// Escape means "Nein". Modal; true on "Ja".
bool confirm_delete_all(QWidget* parent);

// A modal box with the information icon and one button "OK".
void show_information(QWidget* parent, const QString& text, const QString& title);

// Tells the user modally what a start could not do, or why it ends (`message`: one German
// sentence), where no terminal shows the line on the error output.
void show_start_notice(const QString& message);

// Tells the user at the close that the entries could be neither saved nor kept (`message` says
// where and why) and asks whether to try again: "Wiederholen" (the default, also on Escape) or
// "Verwerfen", which ends Velmo without them. Modal; true on "Wiederholen".
bool ask_to_retry_save(QWidget* parent, const QString& message);

// Tells the user that the stored entries could not be read at the start (`message` names the
// file and the reason). Window-modal, so the start goes on; it deletes itself when closed.
void open_store_unreadable(QWidget* parent, const QString& message);

// Tells the user that entries an earlier run could not save were kept and are shown again
// (`message` names them and the files). Window-modal like the one above.
void open_entries_kept(QWidget* parent, const QString& message);

// The box in which a step that stopped is reported. It is window-modal and does not block the
// caller; the caller sets its text and opens it.
QMessageBox* open_failure_box(QWidget* parent);
