// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QCoreApplication;

// Qt's own texts (the context menu of the text fields, standard dialogs) in German, whatever
// language the computer is set to, as every other text of Velmo. They come from Qt's German
// translations (Debian package qt6-translations-l10n); without them Qt's texts stay English.
// Returns whether they were found.
bool load_german_qt_texts(QCoreApplication& application);
