// Writes Velmo's icon as square PNG files for the hicolor icon theme.
// Usage: velmo_make_icon <output directory> <icon name> <size>...
// Each size gets <output directory>/<size>x<size>/apps/<icon name>.png.

#include "model/pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

namespace {

// The icon is not square; it goes centred onto a transparent square before scaling, so that
// the theme's sizes keep its proportions.
QImage square_icon(const QImage& picture, int size) {
    const int side = qMax(picture.width(), picture.height());
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.drawImage((side - picture.width()) / 2, (side - picture.height()) / 2, picture);
    painter.end();
    return square.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

bool write_icon(const QImage& picture, const QString& directory, const QString& name, int size) {
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(directory).arg(size);
    if (!QDir().mkpath(folder)) {
        return false;
    }
    return square_icon(picture, size).save(QStringLiteral("%1/%2.png").arg(folder, name), "PNG");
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
    const QImage picture = icon_image();
    if (picture.isNull()) {
        err << "velmo_make_icon: the icon picture is empty\n";
        return 1;
    }
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool ok = false;
        const int size = args.at(i).toInt(&ok);
        if (!ok || size <= 0) {
            err << "velmo_make_icon: not a size: " << args.at(i) << '\n';
            return 2;
        }
        if (!write_icon(picture, args.at(1), args.at(2), size)) {
            err << "velmo_make_icon: cannot write the " << size << " pixel icon into " << args.at(1)
                << '\n';
            return 1;
        }
    }
    return 0;
}
