// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/message_boxes.h"

#include <QMessageBox>
#include <QPushButton>

// Builds the message boxes with German button labels, in two styles. Questions and plain notices
// live on the stack and run through exec(), so the caller waits and gets the answer as the return
// value. Store warnings and the failure box are created with new and made window-modal, because
// they outlive the call that creates them. The two store warnings share one helper and differ only
// in their object name.
QString application_title() {
    return QStringLiteral("Kalmor");
}

bool confirm_delete_all(QWidget* parent) {
    QMessageBox box(QMessageBox::NoIcon, application_title(),
                    QStringLiteral("Wollen Sie wirklich alle Einträge löschen ?"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("confirm_delete_all"));
    // German buttons whatever the machine's language.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
    // Relabelling keeps the button's standard role, so exec() still reports Yes or No. button()
    // gives null for a button the constructor was not asked for, so the two lists must match.
    box.button(QMessageBox::No)->setText(QStringLiteral("Nein"));
    box.setDefaultButton(QMessageBox::Yes);
    // Closing the box by its title bar counts as this button too, so only "Ja" gives true.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void show_information(QWidget* parent, const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("information"));
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

void show_start_notice(const QString& message) {
    // No parent is passed, so this works before a main window exists, but exec() still needs a
    // running QApplication.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Velmo"), message, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("start_notice"));
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

bool ask_to_retry_save(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Velmo"), message,
                    QMessageBox::Retry | QMessageBox::Discard, parent);
    box.setObjectName(QStringLiteral("entries_lost"));
    box.setInformativeText(QStringLiteral("Schaffen Sie Platz oder Schreibrecht und wählen Sie "
                                          "„Wiederholen“. „Verwerfen“ beendet Velmo ohne die "
                                          "Einträge dieser Sitzung."));
    box.button(QMessageBox::Retry)->setText(QStringLiteral("Wiederholen"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Verwerfen"));
    // Only a deliberate click gives the entries up.
    box.setDefaultButton(QMessageBox::Retry);
    box.setEscapeButton(QMessageBox::Retry);
    // Escape and the title bar's close button also give true here; false comes only from
    // "Verwerfen".
    return box.exec() == QMessageBox::Retry;
}

namespace {

// A warning over the window that does not hold it up and goes when it is closed.
void open_store_warning(QWidget* parent, const QString& message, const QString& name) {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Velmo"), message,
                                QMessageBox::Ok, parent);
    box->setObjectName(name);
    box->button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    // Without this a closed box would only be hidden and would pile up under the parent until that
    // is destroyed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    // Returns at once, unlike exec(); the button pressed is not looked at.
    box->open();
}

} // namespace

void open_store_unreadable(QWidget* parent, const QString& message) {
    open_store_warning(parent, message, QStringLiteral("store_unreadable"));
}

void open_entries_kept(QWidget* parent, const QString& message) {
    open_store_warning(parent, message, QStringLiteral("entries_kept"));
}

QMessageBox* open_failure_box(QWidget* parent) {
    // Returned unopened with an empty main text. It is not deleted on close, so the pointer
    // outlasts closing and the box can be opened again; the parent deletes it, or the caller if
    // the parent is null.
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Velmo"), QString(),
                                QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("failure_box"));
    box->button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box->setInformativeText(
        QStringLiteral("Velmo hat den Schritt an dieser Stelle abgebrochen; was davor berechnet "
                       "wurde, bleibt stehen."));
    box->setWindowModality(Qt::WindowModal);
    return box;
}
