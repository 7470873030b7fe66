// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/time_key_filter.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <limits>

namespace {

// An editable time combo box in a window of its own, its edit field filtered and focused.
struct TimeField {
    // The window comes before the combo box because it is the parent passed to it, and it deletes
    // the combo box in the end. The filter, declared last, is destroyed first; Qt then drops it
    // from the edit field by itself.
    QWidget window;
    QComboBox* combo = new QComboBox(&window);
    TimeKeyFilter filter;

    explicit TimeField(const QString& text) {
        // Must come first: a combo box that is not editable has no line edit, and lineEdit() would
        // return null.
        combo->setEditable(true);
        combo->lineEdit()->installEventFilter(&filter);
        // Text set by the program is no key press, so the starting text can be put in with the
        // filter already installed.
        combo->setEditText(text);
        window.show();
        combo->lineEdit()->setFocus();
        // The cursor goes to the end with nothing selected, so typed characters are appended and
        // do not replace the starting text.
        combo->lineEdit()->end(false);
    }
    QLineEdit* edit() const { return combo->lineEdit(); }
};

} // namespace

// The tests go from the inside out: first the rule for a single character code, then the filter's
// answer to a single key event, then a real edit field that is typed into, shortcuts of the window
// around it, and text committed by an input method. The later ones look at the text left in the
// field, not at the filter's answer.
class TestKeyFilter : public QObject {
    Q_OBJECT

private slots:
    void rule_data();
    void rule();
    void key_event_data();
    void key_event();
    void typing_data();
    void typing();
    void shortcuts_data();
    void shortcuts();
    void input_method_data();
    void input_method();
};

void TestKeyFilter::rule_data() {
    QTest::addColumn<qint16>("code");
    QTest::addColumn<bool>("passes");

    QTest::newRow("0") << qint16('0') << true;
    QTest::newRow("9") << qint16('9') << true;
    QTest::newRow("comma") << qint16(44) << true;
    QTest::newRow("backspace") << qint16(8) << true;
    // '/' is code 47 and ':' code 58, the direct neighbours of the digits 48 to 57, so a limit
    // that is off by one shows up.
    QTest::newRow("slash, below 0") << qint16('/') << false;
    QTest::newRow("colon, above 9") << qint16(':') << false;
    QTest::newRow("point") << qint16('.') << false;
    QTest::newRow("minus") << qint16('-') << false;
    QTest::newRow("blank") << qint16(' ') << false;
    QTest::newRow("letter") << qint16('a') << false;
    QTest::newRow("nothing") << qint16(0) << false;
    QTest::newRow("tab") << qint16(9) << false;
    QTest::newRow("enter") << qint16(13) << false;
    QTest::newRow("escape") << qint16(27) << false;
    // With Ctrl held, a letter gives its place in the alphabet as its code: C is 3, V is 22, X is
    // 24.
    QTest::newRow("ctrl+c") << qint16(3) << false;
    QTest::newRow("ctrl+v") << qint16(22) << false;
    QTest::newRow("ctrl+x") << qint16(24) << false;
    QTest::newRow("negative") << qint16(-1) << false;
    // The code is signed, so both ends of its range are tried.
    QTest::newRow("lowest") << std::numeric_limits<qint16>::min() << false;
    QTest::newRow("highest") << std::numeric_limits<qint16>::max() << false;
}

void TestKeyFilter::rule() {
    QFETCH(qint16, code);
    QFETCH(bool, passes);

    QCOMPARE(passes_time_key_filter(code), passes);
}

// Key events as the X11 platform delivers them, with the texts it gives control keys.
void TestKeyFilter::key_event_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    // True stands for an event the filter keeps from the field.
    QTest::addColumn<bool>("dropped");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::newRow("digit") << Qt::Key_7 << none << QStringLiteral("7") << false;
    QTest::newRow("keypad digit") << Qt::Key_7 << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << QStringLiteral("7") << false;
    QTest::newRow("comma") << Qt::Key_Comma << none << QStringLiteral(",") << false;
    QTest::newRow("backspace") << Qt::Key_Backspace << none << QStringLiteral("\b") << false;
    QTest::newRow("delete, text DEL") << Qt::Key_Delete << none << QStringLiteral("\x7f") << false;
    // Keys that only move the cursor carry no text and go through.
    QTest::newRow("left") << Qt::Key_Left << none << QString() << false;
    QTest::newRow("shift+end") << Qt::Key_End << Qt::KeyboardModifiers(Qt::ShiftModifier)
                               << QString() << false;
    // The rule refuses code 9, yet Tab goes through: the text alone does not decide for every key.
    QTest::newRow("tab") << Qt::Key_Tab << none << QStringLiteral("\t") << false;
    QTest::newRow("letter") << Qt::Key_A << none << QStringLiteral("a") << true;
    QTest::newRow("alt+letter") << Qt::Key_A << Qt::KeyboardModifiers(Qt::AltModifier)
                                << QStringLiteral("a") << true;
    QTest::newRow("enter") << Qt::Key_Return << none << QStringLiteral("\r") << true;
    QTest::newRow("keypad enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << QStringLiteral("\r") << true;
    QTest::newRow("escape") << Qt::Key_Escape << none << QStringLiteral("\x1b") << true;
    QTest::newRow("ctrl+c") << Qt::Key_C << ctrl << QStringLiteral("\x03") << true;
    QTest::newRow("ctrl+v") << Qt::Key_V << ctrl << QStringLiteral("\x16") << true;
    QTest::newRow("ctrl+x") << Qt::Key_X << ctrl << QStringLiteral("\x18") << true;
    QTest::newRow("euro sign") << Qt::Key_E << Qt::KeyboardModifiers(Qt::GroupSwitchModifier)
                               << QStringLiteral("€") << true;
    // The character takes two UTF-16 units, 0xD83D and 0xDD52, and neither is a digit or comma.
    QTest::newRow("character beyond 16 bits")
        << Qt::Key_unknown << none << QString::fromUcs4(U"\U0001F552") << true;
    // One refused character drops the whole event, digits included; an event of digits only, as in
    // the next row, goes through whole.
    QTest::newRow("digits with a letter")
        << Qt::Key_unknown << none << QStringLiteral("7a5") << true;
    QTest::newRow("repeated digits") << Qt::Key_5 << none << QStringLiteral("555") << false;
}

void TestKeyFilter::key_event() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, dropped);

    TimeKeyFilter filter;
    // The filter is called directly, so a plain object can take the place of the edit field.
    QObject field;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCOMPARE(filter.eventFilter(&field, &press), dropped);
}

void TestKeyFilter::typing_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("after");

    auto typed = [](const char* name, const char* before, const char* characters,
                    const char* after) {
        QTestEventList keys;
        keys.addKeyClicks(QString::fromUtf8(characters));
        QTest::newRow(name) << QString::fromUtf8(before) << keys << QString::fromUtf8(after);
    };
    typed("digits and comma", "", "7,5", "7,5");
    typed("all digits", "", "0123456789", "0123456789");
    typed("letter", "12", "a", "12");
    typed("point", "12", ".", "12");
    typed("blank", "12", " ", "12");
    typed("minus", "12", "-", "12");
    typed("colon", "12", ":", "12");
    // Only the refused characters are lost; those typed after them still arrive: 1, 2, 3 and 4
    // remain.
    typed("mixed", "", "1a:2 .3-4", "1234");

    auto pressed = [](const char* name, const char* before,
                      std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> presses,
                      const char* after) {
        QTestEventList keys;
        for (const auto& [key, modifiers] : presses)
            keys.addKeyClick(key, modifiers);
        QTest::newRow(name) << QString::fromUtf8(before) << keys << QString::fromUtf8(after);
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    pressed("backspace deletes", "7,5", {{Qt::Key_Backspace, none}}, "7,");
    // Left puts the cursor between 7 and 5, so Delete takes the 5.
    pressed("left and delete", "75", {{Qt::Key_Left, none}, {Qt::Key_Delete, none}}, "7");
    pressed("home and delete", "75", {{Qt::Key_Home, none}, {Qt::Key_Delete, none}}, "5");
    pressed("left, then a digit", "75", {{Qt::Key_Left, none}, {Qt::Key_0, none}}, "705");
    pressed("enter", "75", {{Qt::Key_Return, none}}, "75");
    pressed("escape", "75", {{Qt::Key_Escape, none}}, "75");
    pressed("ctrl+v pastes nothing", "75", {{Qt::Key_V, ctrl}}, "75");
    // Home and Shift+End select the whole text first; without a selection there would be nothing
    // to cut and the row would prove nothing.
    pressed("ctrl+x cuts nothing", "75",
            {{Qt::Key_Home, none}, {Qt::Key_End, Qt::ShiftModifier}, {Qt::Key_X, ctrl}}, "75");
    // The 1 gives the field a step to undo; were Ctrl+Z let through, "75" would come back.
    pressed("ctrl+z undoes nothing", "75", {{Qt::Key_1, none}, {Qt::Key_Z, ctrl}}, "751");
}

void TestKeyFilter::typing() {
    QFETCH(QString, before);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, after);

    // With a known text on the clipboard a paste would show as "7599"; with an empty one the
    // Ctrl+V row would pass in any case.
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    TimeField field(before);
    keys.simulate(field.edit());
    QCOMPARE(field.edit()->text(), after);
    QCOMPARE(field.combo->count(), 0); // Enter would have added the text to the list
}

// A shortcut of the window does not fire for a Ctrl character the field drops, so it cannot
// paste past the filter; Alt combinations are left to the window.
void TestKeyFilter::shortcuts_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("fires");

    QTest::newRow("ctrl+v") << Qt::Key_V << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("ctrl+b") << Qt::Key_B << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("alt+b") << Qt::Key_B << Qt::KeyboardModifiers(Qt::AltModifier) << true;
    QTest::newRow("f5") << Qt::Key_F5 << Qt::KeyboardModifiers(Qt::NoModifier) << true;
}

void TestKeyFilter::shortcuts() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, fires);

    TimeField field(QStringLiteral("75"));
    // Declared after the field, the action is destroyed before its parent window. The other way
    // round the window would delete an object that lives on the stack.
    QAction action(&field.window);
    action.setShortcut(QKeySequence(modifiers | key));
    field.window.addAction(&action);
    int fired = 0;
    connect(&action, &QAction::triggered, &field.window, [&] {
        ++fired;
        // Inserts straight into the field as a paste would, without a key event the filter could
        // see.
        field.edit()->insert(QStringLiteral("99"));
    });
    // A shortcut of a window fires only while that window is active.
    QVERIFY(QTest::qWaitForWindowActive(&field.window));

    // Qt looks for a matching shortcut before it delivers the key press, so dropping the press
    // alone would not keep the action from firing.
    QTest::keyClick(field.edit(), key, modifiers);
    QCOMPARE(fired, fires ? 1 : 0);
    // The cursor stands at the end, so a shortcut that fires turns "75" into "7599".
    QCOMPARE(field.edit()->text(), fires ? QStringLiteral("7599") : QStringLiteral("75"));
}

void TestKeyFilter::input_method_data() {
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("after");

    QTest::newRow("digits and comma") << QStringLiteral("7,5") << QStringLiteral("127,5");
    // Unlike a key event, a commit is not dropped as a whole: the letters are taken out and "7,5"
    // is appended to "12".
    QTest::newRow("letters among them") << QStringLiteral("7a,b5") << QStringLiteral("127,5");
    QTest::newRow("composed character") << QStringLiteral("é") << QStringLiteral("12");
    QTest::newRow("composed colon") << QStringLiteral(":") << QStringLiteral("12");
    QTest::newRow("control character") << QStringLiteral("\r") << QStringLiteral("12");
}

void TestKeyFilter::input_method() {
    QFETCH(QString, commit);
    QFETCH(QString, after);

    TimeField field(QStringLiteral("12"));
    QInputMethodEvent event;
    event.setCommitString(commit);
    // sendEvent passes the event through the installed filter and returns when it has been
    // handled, so the text can be compared at once.
    QCoreApplication::sendEvent(field.edit(), &event);
    QCOMPARE(field.edit()->text(), after);
}

QTEST_MAIN(TestKeyFilter)
#include "test_time_key_filter.moc"
