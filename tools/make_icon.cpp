// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes Velmo's icon as square PNG files for the hicolor icon theme, each drawn at its size.
// Usage: velmo_make_icon <output directory> <icon name> <size>...
// Each size gets <output directory>/<size>x<size>/apps/<icon name>.png.

#include "widgets/pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

namespace {

bool write_icon(const QString& directory, const QString& name, int size) {
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(directory).arg(size);
    if (!QDir().mkpath(folder)) {
        return false;
    }
    return icon_square(size).save(QStringLiteral("%1/%2.png").arg(folder, name), "PNG");
}

} // namespace

int main(int argc, char** argv) {
    // A build step never has a display; the icon is drawn off screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);

    const QStringList args = app.arguments();
    if (args.size() < 4) {
        err << "usage: velmo_make_icon <output directory> <icon name> <size>...\n";
        return 2;
    }
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool ok = false;
        const int size = args.at(i).toInt(&ok);
        if (!ok || size <= 0) {
            err << "velmo_make_icon: not a size: " << args.at(i) << '\n';
            return 2;
        }
        if (!write_icon(args.at(1), args.at(2), size)) {
            err << "velmo_make_icon: cannot write the " << size << " pixel icon into " << args.at(1)
                << '\n';
            return 1;
        }
    }
    return 0;
}
