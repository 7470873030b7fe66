/*
 * Holds Qt's messages back while a DisplayConnectionWatch exists and passes them on when it ends.
 * If Qt reports a fatal error meanwhile, the process ends at once with a line naming the display,
 * and the held messages are dropped. A message handler is a plain function, so the list and the
 * earlier handler are kept at file level and serve one watch at a time.
 */
#include "platform/display_connection.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace {

// The context's pointers need not outlive the handler call, so their texts are copied.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

QtMessageHandler earlier_handler = nullptr;
QList<HeldMessage>* held = nullptr;

// The display Qt was to reach, as the user named it.
QString display_name() {
    const bool wayland =
        qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QStringLiteral("wayland")) ||
        qEnvironmentVariableIsEmpty("DISPLAY");
    if (wayland) {
        const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
        return name.isEmpty() ? QStringLiteral("wayland-0") : name;
    }
    return qEnvironmentVariable("DISPLAY");
}

void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt cannot go on without a display; nothing has been built that would need an end.
        std::fprintf(stderr, "velmo: Die grafische Anzeige „%s“ ist nicht erreichbar.\n",
                     qUtf8Printable(display_name()));
        // _Exit runs no exit handlers or static destructors and need not flush streams.
        std::fflush(stderr);
        std::_Exit(2);
    }
    held->append(HeldMessage{type, QByteArray(context.file), QByteArray(context.function),
                             QByteArray(context.category), context.line, text});
}

} // namespace

DisplayConnectionWatch::DisplayConnectionWatch() {
    Q_ASSERT(!held);
    held = new QList<HeldMessage>;
    earlier_handler = qInstallMessageHandler(hold);
}

DisplayConnectionWatch::~DisplayConnectionWatch() {
    // The earlier handler comes back first: hold() must not run once the list is gone.
    qInstallMessageHandler(earlier_handler);
    const QList<HeldMessage> messages = std::move(*held);
    delete held;
    held = nullptr;
    for (const HeldMessage& m : messages) {
        const QMessageLogContext context(m.file.isEmpty() ? nullptr : m.file.constData(), m.line,
                                         m.function.isEmpty() ? nullptr : m.function.constData(),
                                         m.category.isEmpty() ? nullptr : m.category.constData());
        if (earlier_handler)
            earlier_handler(m.type, context, m.text);
        else
            qt_message_output(m.type, context, m.text);
    }
}
