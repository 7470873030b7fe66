// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/qt_texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <mutex>

namespace {

QString translations_folder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

// Qt's German texts, read from their file only when Qt first asks for one of them: a context menu
// or a dialog, never the window's first frame. Qt may ask from several threads at once.
class GermanQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* source_text, const char* disambiguation,
                      int n) const override {
        std::call_once(read_, [this] {
            read_in_ =
                texts_.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                            QStringLiteral("_"), translations_folder());
        });
        return read_in_ ? texts_.translate(context, source_text, disambiguation, n) : QString();
    }

    bool isEmpty() const override { return false; }

private:
    mutable std::once_flag read_;
    mutable QTranslator texts_;
    mutable bool read_in_ = false; // without them Qt's texts stay English
};

} // namespace

bool load_german_qt_texts(QCoreApplication& application) {
    if (!QFileInfo::exists(QDir(translations_folder()).filePath(QStringLiteral("qtbase_de.qm"))))
        return false;
    // Velmo's texts and layout run left to right; set so, Qt does not ask the translations for
    // the direction of the language when they are installed.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    return QCoreApplication::installTranslator(new GermanQtTexts(&application));
}
