// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// F12 from the desktop's global shortcuts, against a portal faked on a session bus of the test's
// own (dbus-daemon): how each way of answering ends, what Velmo asks for, and the key's presses
// and releases as the portal reports them.
#include "platform/portal_key_state_unix.h"
#include "platform/portal_requests_unix.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <sys/prctl.h>

namespace {

// Fakes a desktop portal, and where a case needs it KDE's shortcut service, on a private
// dbus-daemon and watches how PortalKeyState settles against them. initTestCase starts the bus and
// reads its address; a case then opens one connection for the fake and another for the state under
// test, as two programs would have. A Script chooses the fake's answers, and the fake records the
// requests it gets. Fakes must be registered before the PortalKeyState is built, since
// construction alone starts the exchange. cleanup drops the case's connections.
constexpr int settle_ms = 10000;
// What a portal or the bus says with an error; Velmo's German line does not repeat it.
const QString english_error = QStringLiteral("Access denied: no shortcuts for you");

// One entry of KDE's shortcut service's answers, (ssssssaiai).
struct KdeShortcut {
    QString action, component, component_name;
    QList<int> keys, default_keys;
};

} // namespace

// Lets the type travel in a QVariant and be registered with QtDBus. The macro has to stand at
// global scope, so the unnamed namespace is closed around it.
Q_DECLARE_METATYPE(KdeShortcut)

QDBusArgument& operator<<(QDBusArgument& argument, const KdeShortcut& shortcut) {
    // The names of the action, the component and the context, each with its shown name.
    argument.beginStructure();
    // Six strings and two integer lists, in the order of the signature. The empty strings are
    // written too, because leaving one out would change the signature.
    argument << shortcut.action << QString() << shortcut.component << shortcut.component_name
             << QStringLiteral("default") << QString() << shortcut.keys << shortcut.default_keys;
    argument.endStructure();
    return argument;
}
// Reads nothing, as the test only sends this type; qDBusRegisterMetaType does not compile without
// both operators.
const QDBusArgument& operator>>(const QDBusArgument& argument, KdeShortcut&) {
    return argument;
}

namespace {

// How the fake portal answers.
struct Script {
    // The defaults describe a portal that opens the session, lists nothing yet and grants the
    // binding, so Script{} leads to one BindShortcuts call. A case changes just the fields it is
    // about.
    bool global_shortcuts = true; // offers the interface at all
    QDBusMessage::MessageType create_reply = QDBusMessage::ReplyMessage; // or an error
    bool create_answered = true; // false: the call is never answered, as by a hung portal
    uint create_code = portal::success;
    bool listed = false; // the session's shortcut is listed at once (Plasma 5.27)
    QString listed_trigger = QStringLiteral("F12");
    uint bind_code = portal::success;
    bool listed_once_bound = false;      // lists the shortcut after a binding, whatever its code
    bool key_instead_of_binding = false; // answers the binding only by reporting the key
    bool own_path = false;               // answers on a request path of its own choosing
    QString f12_owner;                   // KDE's shortcut service names this program as F12's owner
};

// The portal's GlobalShortcuts object, answering as its script says.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")

public:
    FakePortal(QDBusConnection bus, Script script)
        : bus_(bus)
        , script_(script) {}

    QString session = QStringLiteral("/org/freedesktop/portal/desktop/session/1_1/velmo");
    // What the caller sent, kept for the test to compare once the state has settled.
    QVariantMap create_options;
    QList<PortalShortcut> bound_shortcuts;
    int bind_calls = 0;

    // Sends the signal to the whole bus rather than to one receiver. Session and id are parameters
    // so that a test can also report keys that are not Velmo's.
    void emit_key(const QString& name, const QString& session_path, const QString& id) {
        QDBusMessage signal =
            QDBusMessage::createSignal(portal::path, portal::shortcuts_interface, name);
        // The argument types make up the signal's signature: object path, string, unsigned 64-bit
        // time and a map. The time is a fixed 1.
        signal << QVariant::fromValue(QDBusObjectPath(session_path)) << id << qulonglong(1)
               << QVariantMap();
        bus_.send(signal);
    }

public slots:
    // QtDBus fills in a trailing QDBusMessage parameter itself; it is not part of the method's
    // D-Bus signature. The slot needs it for the caller's bus name and to hold back the reply.
    QDBusObjectPath CreateSession(const QVariantMap& options, const QDBusMessage& call) {
        create_options = options;
        if (!script_.create_answered) {
            // Stops QtDBus from replying with the returned value, so the caller is left waiting.
            call.setDelayedReply(true);
            return {};
        }
        if (script_.create_reply == QDBusMessage::ErrorMessage) {
            // The error is the reply here; without the delay flag the empty path returned below
            // would go out as a second one.
            call.setDelayedReply(true);
            bus_.send(call.createErrorReply(
                QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), english_error));
            return {};
        }
        return answer(call, options, script_.create_code,
                      {{QStringLiteral("session_handle"), session}});
    }

    QDBusObjectPath ListShortcuts(const QDBusObjectPath&, const QVariantMap& options,
                                  const QDBusMessage& call) {
        QVariantMap results;
        // With listed_once_bound the answer depends on the order of calls: empty before the first
        // BindShortcuts, F12 after it, even if that binding was answered with code 2.
        if (script_.listed || (script_.listed_once_bound && bind_calls > 0)) {
            // Starts from Velmo's own definition so that the id matches, then replaces the
            // properties with what a portal reports: the trigger in place of the request's wishes.
            PortalShortcut shortcut = velmo_shortcuts().first();
            shortcut.properties = {{QStringLiteral("trigger_description"), script_.listed_trigger}};
            results.insert(QStringLiteral("shortcuts"), QVariant::fromValue(QList{shortcut}));
        } else {
            // The empty list still has its element type, so the reply carries the same signature
            // as a filled one.
            results.insert(QStringLiteral("shortcuts"),
                           QVariant::fromValue(QList<PortalShortcut>()));
        }
        return answer(call, options, portal::success, results);
    }

    QDBusObjectPath BindShortcuts(const QDBusObjectPath&, const QList<PortalShortcut>& shortcuts,
                                  const QString&, const QVariantMap& options,
                                  const QDBusMessage& call) {
        // Counted before any answer goes out, since ListShortcuts depends on it and outcome()
        // compares it.
        ++bind_calls;
        bound_shortcuts = shortcuts;
        // A copy, because the loop overwrites the properties and requests_name_f12() still has to
        // find the preferred trigger in bound_shortcuts.
        QList<PortalShortcut> given = bound_shortcuts;
        for (PortalShortcut& shortcut : given)
            shortcut.properties = {{QStringLiteral("trigger_description"), QStringLiteral("F12")}};
        if (script_.key_instead_of_binding) {
            // The delay lets the method's reply go out before the key signal. No Response ever
            // follows, so the key is the only sign that the binding holds.
            QTimer::singleShot(100, this, [this] {
                emit_key(QStringLiteral("Activated"), session, portal::f12_id);
            });
            return QDBusObjectPath(portal_request_path(
                call.service(), options.value(QStringLiteral("handle_token")).toString()));
        }
        return answer(call, options, script_.bind_code,
                      {{QStringLiteral("shortcuts"), QVariant::fromValue(given)}});
    }

private:
    // Replies with the request's path, then sends the Response on it.
    QDBusObjectPath answer(const QDBusMessage& call, const QVariantMap& options, uint code,
                           const QVariantMap& results) {
        // Built from the caller's bus name and its token, both known to the caller, so it can work
        // out the same path before the reply arrives.
        QString path = portal_request_path(
            call.service(), options.value(QStringLiteral("handle_token")).toString());
        // The counter gives each request a different path, other/1 and then other/2, so one
        // Response cannot be taken for another's. The caller learns such a path only from the
        // reply.
        if (script_.own_path)
            path = QStringLiteral("/org/freedesktop/portal/desktop/request/other/%1").arg(++own_);
        QDBusMessage response =
            QDBusMessage::createSignal(path, portal::request_interface, QStringLiteral("Response"));
        response << code << results;
        // After the reply, as the real portal does; on a path of its own only once the caller
        // has had time to hear of it.
        QTimer::singleShot(script_.own_path ? 300 : 0, this,
                           [this, response] { bus_.send(response); });
        // The reply leaves when the slot returns, and the timer can fire only back in the event
        // loop; so even a delay of 0 puts the Response second.
        return QDBusObjectPath(path);
    }

    QDBusConnection bus_;
    Script script_;
    int own_ = 0;
};

// KDE's shortcut service, which names F12's owner.
class FakeKeyService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.KGlobalAccel")

public:
    explicit FakeKeyService(QString owner)
        : owner_(std::move(owner)) {}

public slots:
    // Gives two entries for the one key code it knows and an empty list for others.
    QList<KdeShortcut> getGlobalShortcutsByKey(int key) {
        QList<KdeShortcut> found;
        if (key == 0x0100003b) {
            // Velmo's own entry comes first, with no current keys and no shown name. A reader that
            // simply took the first entry would have no owner to name; the second one holds the
            // key.
            found.append({portal::f12_id, QStringLiteral("velmo"), QString(), {}, {key}});
            found.append(
                {QStringLiteral("toggle"), QStringLiteral("yakuake"), owner_, {key}, {key}});
        }
        return found;
    }

private:
    QString owner_;
};

} // namespace

Q_DECLARE_METATYPE(Script)

class TestPortalKeyState : public QObject {
    Q_OBJECT

private slots:
    // Runs after every row, also when a check failed and left the test function early, so
    // connections do not pile up.
    void cleanup() { disconnect_all(); }

    void initTestCase() {
        // The element type goes first, because the list's signature is derived from it. Both must
        // be known before a message carries them.
        qDBusRegisterMetaType<KdeShortcut>();
        qDBusRegisterMetaType<QList<KdeShortcut>>();
        register_portal_types();
        // Velmo names itself to portals that ask; this one does not know the call.
        QGuiApplication::setDesktopFileName(QStringLiteral("de.velmo.Velmo"));
        // A bus that starts no services: the portal installed on the machine must not answer
        // in place of the fake.
        QVERIFY(config_.open());
        // The bus has no service directories, so it has nothing to start. The policy lets any
        // connection own names and send to others; without it registerService would be refused.
        // The socket gets a generated name under /tmp.
        config_.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration "
                      "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/"
                      "busconfig.dtd\">\n<busconfig><type>session</type>"
                      "<listen>unix:tmpdir=/tmp</listen><policy context=\"default\">"
                      "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/>"
                      "<allow own=\"*\"/></policy></busconfig>\n");
        // Flushes the text to disk before the daemon reads it; the temporary file itself stays
        // until config_ is destroyed.
        config_.close();
        // The bus ends with the test, also when the test is killed.
        daemon_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // With --nofork the daemon remains the direct child, so terminate() and the death signal
        // reach it. --print-address writes the generated address to standard output, where it is
        // read below.
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=") + config_.fileName(),
                       QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!daemon_.waitForStarted(10000))
            QSKIP("needs dbus-daemon (Debian package dbus-daemon)");
        QVERIFY(daemon_.waitForReadyRead(10000));
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        QVERIFY(!address_.isEmpty());
    }

    void cleanupTestCase() {
        daemon_.terminate();
        daemon_.waitForFinished(5000);
    }

    void outcome_data() {
        QTest::addColumn<Script>("script");
        QTest::addColumn<bool>("portal_running");
        QTest::addColumn<PortalKeyState::Outcome>("outcome");
        // Tells apart ways to the same outcome: 0 when the session's own listing was enough or the
        // exchange ended earlier, 1 when Velmo had to ask for the binding.
        QTest::addColumn<int>("bind_calls");
        using O = PortalKeyState::Outcome;
        Script listed;
        listed.listed = true;
        QTest::newRow("listed with the session") << listed << true << O::bound << 0;
        QTest::newRow("asked for when not listed") << Script{} << true << O::bound << 1;
        QTest::newRow("no portal") << Script{} << false << O::no_portal << 0;
        Script without;
        without.global_shortcuts = false;
        QTest::newRow("portal without global shortcuts") << without << true << O::no_portal << 0;
        Script refused;
        // A cancelled code has to end as refused, while the other non-zero code used below, 2,
        // ends as failed.
        refused.create_code = portal::cancelled;
        QTest::newRow("session refused") << refused << true << O::refused << 0;
        Script failed;
        failed.create_code = 2;
        QTest::newRow("session failed") << failed << true << O::failed << 0;
        Script error;
        error.create_reply = QDBusMessage::ErrorMessage;
        QTest::newRow("error reply") << error << true << O::failed << 0;
        // Said after a few seconds, not after the bus' own 25 for each call.
        Script hung;
        hung.create_answered = false;
        QTest::newRow("a portal that never answers") << hung << true << O::no_answer << 0;
        Script bind_refused;
        bind_refused.bind_code = portal::cancelled;
        QTest::newRow("binding refused") << bind_refused << true << O::refused << 1;
        Script bound_despite_code;
        // The same code 2 as in the failed binding below; the only difference is that the shortcut
        // is listed afterwards, and that listing decides the outcome.
        bound_despite_code.bind_code = 2;
        bound_despite_code.listed_once_bound = true;
        QTest::newRow("binding made but answered with a failure code (GNOME 48)")
            << bound_despite_code << true << O::bound << 1;
        Script bind_failed;
        bind_failed.bind_code = 2;
        QTest::newRow("binding failed") << bind_failed << true << O::failed << 1;
        Script key_instead;
        key_instead.key_instead_of_binding = true;
        QTest::newRow("key reported before the binding's answer")
            << key_instead << true << O::bound << 1;
        Script no_key = listed;
        // The shortcut is listed but has no trigger, so pressing F12 would report nothing; being
        // listed is not enough for bound.
        no_key.listed_trigger.clear();
        QTest::newRow("listed without a key") << no_key << true << O::no_key << 0;
        Script taken = listed;
        taken.f12_owner = QStringLiteral("Yakuake");
        QTest::newRow("key held by another program") << taken << true << O::no_key << 0;
        Script own_path;
        own_path.own_path = true;
        QTest::newRow("answers on paths of its own") << own_path << true << O::bound << 1;
    }
    void outcome() {
        QFETCH(Script, script);
        QFETCH(bool, portal_running);
        QFETCH(PortalKeyState::Outcome, outcome);
        QFETCH(int, bind_calls);

        QDBusConnection portal_bus = connect_as(QStringLiteral("portal"));
        FakePortal fake(portal_bus, script);
        FakeKeyService key_service(script.f12_owner);
        if (portal_running) {
            QVERIFY(portal_bus.registerService(portal::service));
            // The object is there either way; only the interface name differs, so this case is a
            // running portal that lacks the interface, not a missing service.
            const QString interface = script.global_shortcuts
                                          ? portal::shortcuts_interface
                                          : QStringLiteral("org.freedesktop.portal.Settings");
            QVERIFY(portal_bus.registerObject(portal::path, interface, &fake,
                                              QDBusConnection::ExportAllSlots));
        }
        // Without an owner in the script the service stays off the bus, as on a desktop that is
        // not KDE's.
        if (!script.f12_owner.isEmpty()) {
            QVERIFY(portal_bus.registerService(QStringLiteral("org.kde.kglobalaccel")));
            QVERIFY(portal_bus.registerObject(QStringLiteral("/kglobalaccel"), &key_service,
                                              QDBusConnection::ExportAllSlots));
        }

        QDBusConnection velmo_bus = connect_as(QStringLiteral("velmo"));
        PortalKeyState state(velmo_bus, [](bool) {});
        // The spy is attached after construction, so settled must come later from the event loop;
        // emitted inside the constructor it would be missed and the wait would time out.
        QSignalSpy settled(&state, &PortalKeyState::settled);
        // settle_ms, 10 seconds, lies below the bus' 25 for a call, so the hung portal's row fails
        // if Velmo merely waits for the bus to give up.
        QVERIFY(settled.wait(settle_ms));
        QCOMPARE(state.outcome(), outcome);
        QCOMPARE(settled.size(), 1);
        QCOMPARE(fake.bind_calls, bind_calls);
        // Checks both directions: a bound key has no problem text, and every other outcome has
        // one.
        QCOMPARE(state.problem().isEmpty(), outcome == PortalKeyState::Outcome::bound);
        QVERIFY2(!state.problem().contains(english_error), qPrintable(state.problem()));
        if (!script.f12_owner.isEmpty())
            QVERIFY2(state.problem().contains(script.f12_owner), qPrintable(state.problem()));
    }

    // What Velmo asks for: the fixed session name, F12 offered with the session itself and again
    // when it has to be bound.
    void requests_name_f12() {
        QDBusConnection portal_bus = connect_as(QStringLiteral("portal"));
        FakePortal fake(portal_bus, Script{});
        QVERIFY(portal_bus.registerService(portal::service));
        QVERIFY(portal_bus.registerObject(portal::path, portal::shortcuts_interface, &fake,
                                          QDBusConnection::ExportAllSlots));
        PortalKeyState state(connect_as(QStringLiteral("velmo")), [](bool) {});
        QSignalSpy settled(&state, &PortalKeyState::settled);
        QVERIFY(settled.wait(settle_ms));

        QCOMPARE(fake.create_options.value(QStringLiteral("session_handle_token")).toString(),
                 QStringLiteral("velmo"));
        // shortcuts_of() looks for a "shortcuts" entry in a map, so the offered value is wrapped
        // in one to be decoded like a portal's answer.
        const QList<PortalShortcut> offered =
            shortcuts_of({{QStringLiteral("shortcuts"),
                           fake.create_options.value(QStringLiteral("shortcuts"))}});
        for (const QList<PortalShortcut>& shortcuts : {offered, fake.bound_shortcuts}) {
            QCOMPARE(shortcuts.size(), 1);
            QCOMPARE(shortcuts.first().id, portal::f12_id);
            QCOMPARE(shortcuts.first().properties.value(QStringLiteral("preferred_trigger")),
                     QVariant(QStringLiteral("F12")));
            QVERIFY(!shortcuts.first()
                         .properties.value(QStringLiteral("description"))
                         .toString()
                         .isEmpty());
        }
    }

    // Each step the fake portal sends: "down"/"up" for Velmo's shortcut, "other-id" and
    // "other-session" for a press Velmo must not take as its own.
    void key_changes_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("seen");
        const auto row = [](const char* name, const char* steps, const char* seen) {
            QTest::newRow(name) << QString::fromLatin1(steps).split(QLatin1Char(' '))
                                << QString::fromLatin1(seen);
        };
        row("press and release", "down up", "10");
        // Each repeated Activated is passed on as another 1 and not merged, since the tracker
        // needs repeats to renew the portal's hold.
        row("held with repeats", "down down down up", "1110");
        row("another shortcut", "other-id", "");
        row("another session", "other-session", "");
    }
    void key_changes() {
        QFETCH(QStringList, steps);
        QFETCH(QString, seen);
        QDBusConnection portal_bus = connect_as(QStringLiteral("portal"));
        Script listed;
        listed.listed = true;
        FakePortal fake(portal_bus, listed);
        QVERIFY(portal_bus.registerService(portal::service));
        QVERIFY(portal_bus.registerObject(portal::path, portal::shortcuts_interface, &fake,
                                          QDBusConnection::ExportAllSlots));
        // Declared before the state, whose callback writes to it, so that it is destroyed after
        // it.
        QString changes;
        PortalKeyState state(connect_as(QStringLiteral("velmo")), [&changes](bool down) {
            changes += down ? QLatin1Char('1') : QLatin1Char('0');
        });
        QSignalSpy settled(&state, &PortalKeyState::settled);
        QVERIFY(settled.wait(settle_ms));
        QCOMPARE(state.outcome(), PortalKeyState::Outcome::bound);

        // The signals go out back to back on one connection, and the bus keeps their order.
        for (const QString& step : std::as_const(steps)) {
            if (step == QStringLiteral("other-id"))
                fake.emit_key(QStringLiteral("Activated"), fake.session, QStringLiteral("other"));
            else if (step == QStringLiteral("other-session"))
                fake.emit_key(QStringLiteral("Activated"), fake.session + QStringLiteral("x"),
                              portal::f12_id);
            else
                fake.emit_key(step == QStringLiteral("down") ? QStringLiteral("Activated")
                                                             : QStringLiteral("Deactivated"),
                              fake.session, portal::f12_id);
        }
        // A release sent last shows when everything before it has arrived.
        fake.emit_key(QStringLiteral("Deactivated"), fake.session, portal::f12_id);
        // For "down up" the full text is "10" plus the closing "0", so "100". For a foreign press
        // it is just "0"; had the press been taken as Velmo's, it would read "10".
        QTRY_COMPARE_WITH_TIMEOUT(changes, seen + QLatin1Char('0'), 5000);
    }

    void without_a_bus() {
        const QDBusConnection none = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/nonexistent/velmo-bus"), QStringLiteral("none"));
        QVERIFY(!none.isConnected());
        PortalKeyState state(none, [](bool) {});
        QSignalSpy settled(&state, &PortalKeyState::settled);
        // The outcome is known straight after construction, but the signal still comes later, so a
        // listener attached only now does not miss it.
        QCOMPARE(state.outcome(), PortalKeyState::Outcome::no_bus);
        QVERIFY(settled.wait(settle_ms));
        QVERIFY(!state.problem().isEmpty());
    }

private:
    // A connection of its own for each case, so that nothing one case registered is left
    // for the next.
    QDBusConnection connect_as(const QString& name) {
        // QtDBus hands back the existing connection for a name it already knows, so the running
        // number forces a new one: "portal1", "velmo2", then "portal3".
        const QDBusConnection bus =
            QDBusConnection::connectToBus(address_, name + QString::number(++connections_));
        // Keyed by the role, so a case may open each role once; a second "velmo" would replace the
        // first entry, and cleanup would no longer disconnect that one.
        names_.insert(name, name + QString::number(connections_));
        return bus;
    }

    void disconnect_all() {
        // Iterating a QMap yields its values, here the numbered names that QtDBus knows.
        for (const QString& name : std::as_const(names_))
            QDBusConnection::disconnectFromBus(name);
        names_.clear();
    }

    // Not reset between cases, because the names must stay unique for the whole run.
    int connections_ = 0;
    QMap<QString, QString> names_;

    QTemporaryFile config_;
    QProcess daemon_;
    QString address_;
};

QTEST_GUILESS_MAIN(TestPortalKeyState)
#include "test_portal_key_state_unix.moc"
