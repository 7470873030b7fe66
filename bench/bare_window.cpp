#include <QApplication>
#include <QWidget>

// An empty window of Velmo's client size with Velmo's title: what any Qt Widgets program costs
// to start and to keep, against which Velmo's own share is measured.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Velmo"));
    window.setFixedSize(511, 374);
    window.show();
    return app.exec();
}
