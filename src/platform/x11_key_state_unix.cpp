// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11_key_state_unix.h"

#include "platform/xinput_requests_unix.h"

#include <QCoreApplication>
#include <cstdlib>
#include <memory>
#include <optional>
#include <xcb/xcb.h>
#include <xcb/xinput.h> // the protocol's numbers alone

namespace {

constexpr xcb_keysym_t keysym_f12 = 0xFFC9;

// Replies of libxcb are malloc'ed and freed by the caller.
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;
// A null reply, as after a failed request, gives an empty pointer that callers can test; free is
// then not called.
template <typename Reply> ReplyPtr<Reply> owned(Reply* reply) {
    return {reply, &std::free};
}

QList<xcb_window_t> root_windows(xcb_connection_t* connection) {
    QList<xcb_window_t> roots;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem;
         xcb_screen_next(&it))
        roots.append(it.data->root);
    return roots;
}

xcb_get_keyboard_mapping_cookie_t request_keyboard_mapping(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // The count includes both ends: keycodes 8 to 255 make 248.
    return xcb_get_keyboard_mapping(connection, setup->min_keycode,
                                    setup->max_keycode - setup->min_keycode + 1);
}

// The keycodes that carry F12 in any column of the keyboard mapping.
QList<quint8> f12_keycodes(xcb_connection_t* connection,
                           const xcb_get_keyboard_mapping_reply_t& mapping) {
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(&mapping);
    const int count = xcb_get_keyboard_mapping_keysyms_length(&mapping);
    const int per_keycode = mapping.keysyms_per_keycode;
    const int min_keycode = xcb_get_setup(connection)->min_keycode;
    QList<quint8> keycodes;
    // The keysyms lie in one row per keycode. With 7 per keycode and a lowest keycode of 8, index
    // 613 is in row 87 and so belongs to keycode 95. An empty row width ends the loop before it
    // could divide by zero, and a keycode with F12 in several columns is listed once.
    for (int i = 0; per_keycode > 0 && i < count; ++i) {
        const quint8 keycode = quint8(min_keycode + i / per_keycode);
        if (keysyms[i] == keysym_f12 && !keycodes.contains(keycode))
            keycodes.append(keycode);
    }
    return keycodes;
}

bool key_down(const xcb_query_keymap_reply_t& keymap, quint8 keycode) {
    // The key map holds one bit per keycode: 95 is bit 7 of byte 11.
    return keymap.keys[keycode / 8] & (1 << (keycode % 8));
}

constexpr quint32 raw_keys =
    XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE;

// The first questions of the watch, sent together: the XInput version, what each root window
// has selected so far, and the keyboard mapping.
struct FirstQuestions {
    bool xinput = false;
    unsigned int version = 0;
    // What this client has selected of all master devices on each root window, so that adding
    // raw keys keeps what Qt or anyone else in the program selected there before.
    QList<unsigned int> selected;
    xcb_get_keyboard_mapping_cookie_t mapping{};
};

// What each root window has selected so far, or nothing when raw key events are not to be had.
// Raw events reach a client whatever grabs are active from XInput 2.1 on. The answers of a
// server without XInput 2 are errors, taken here and dropped.
std::optional<QList<quint32>> raw_key_masks(xcb_connection_t* connection,
                                            const FirstQuestions& asked) {
    if (!asked.xinput)
        return std::nullopt;
    const std::optional<quint16> version = xinput::major_version(connection, asked.version);
    QList<quint32> masks;
    for (const unsigned int sequence : asked.selected)
        masks.append(xinput::master_mask(connection, sequence));
    if (!version || *version < 2)
        return std::nullopt;
    return masks;
}

FirstQuestions ask_first(xcb_connection_t* connection, const QList<xcb_window_t>& roots) {
    FirstQuestions asked;
    const xcb_query_extension_reply_t* extension = xinput::extension(connection);
    asked.xinput = extension && extension->present;
    if (asked.xinput) {
        asked.version = xinput::ask_version(connection, 2, 2);
        for (const xcb_window_t root : roots)
            asked.selected.append(xinput::ask_selected_events(connection, root));
    }
    asked.mapping = request_keyboard_mapping(connection);
    return asked;
}

} // namespace

X11KeyState::X11KeyState(xcb_connection_t* connection, KeyPressTracker& tracker)
    : connection_(connection)
    , tracker_(tracker) {
    start_watching();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11KeyState::~X11KeyState() {
    // The application may already be gone when this object is destroyed.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

// The questions go out in two rounds, each awaited once, so that the start waits twice for the
// server rather than once for every question. Raw keys are selected before the key map is read
// (the server answers in the order it was asked), so that no press falls between the two.
void X11KeyState::start_watching() {
    const QList<xcb_window_t> roots = root_windows(connection_);
    const FirstQuestions asked = ask_first(connection_, roots);
    const std::optional<QList<quint32>> masks = raw_key_masks(connection_, asked);
    auto mapping = owned(xcb_get_keyboard_mapping_reply(connection_, asked.mapping, nullptr));
    if (mapping)
        f12_keycodes_ = f12_keycodes(connection_, *mapping);

    QList<xcb_void_cookie_t> selections;
    for (qsizetype i = 0; masks && i < roots.size(); ++i)
        selections.append(
            xinput::select_master_events(connection_, roots[i], masks->at(i) | raw_keys));
    const xcb_query_keymap_cookie_t keymap = xcb_query_keymap(connection_);
    bool selected = masks.has_value();
    for (const xcb_void_cookie_t cookie : selections)
        selected = !owned(xcb_request_check(connection_, cookie)) && selected;
    if (selected)
        xinput_opcode_ = xinput::extension(connection_)->major_opcode;
    take_keys(owned(xcb_query_keymap_reply(connection_, keymap, nullptr)).get());
}

void X11KeyState::read_mapping_and_keys() {
    auto mapping = owned(xcb_get_keyboard_mapping_reply(
        connection_, request_keyboard_mapping(connection_), nullptr));
    // If the request fails, the keycodes known so far stay in use.
    if (mapping)
        f12_keycodes_ = f12_keycodes(connection_, *mapping);
    read_keys();
}

void X11KeyState::read_keys() {
    take_keys(
        owned(xcb_query_keymap_reply(connection_, xcb_query_keymap(connection_), nullptr)).get());
}

void X11KeyState::take_keys(const xcb_query_keymap_reply_t* keymap) {
    if (!keymap)
        return;
    bool down = false;
    for (const quint8 keycode : std::as_const(f12_keycodes_))
        down = down || key_down(*keymap, keycode);
    tracker_.set_down(KeyWatch::x11, down);
}

void X11KeyState::refresh() {
    // A changed mapping comes first, even with raw events, since F12 may now sit on another
    // keycode. That path reads the keys as well, so the key map is not read twice.
    if (mapping_changed_) {
        mapping_changed_ = false;
        read_mapping_and_keys();
    } else if (!sees_raw_keys()) {
        read_keys();
    }
}

bool X11KeyState::nativeEventFilter(const QByteArray& event_type, void* message, qintptr*) {
    if (event_type != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The new mapping is read at the next tick, not while Qt delivers its events.
    if ((event->response_type & 0x7f) == XCB_MAPPING_NOTIFY)
        mapping_changed_ = true;
    if (xinput_opcode_ == 0 || (event->response_type & 0x7f) != XCB_GE_GENERIC)
        return false;
    const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
    if (generic->extension != xinput_opcode_ || (generic->event_type != XCB_INPUT_RAW_KEY_PRESS &&
                                                 generic->event_type != XCB_INPUT_RAW_KEY_RELEASE))
        return false;
    const auto* key = static_cast<const xcb_input_raw_key_press_event_t*>(message);
    if (f12_keycodes_.contains(quint8(key->detail)))
        tracker_.set_down(KeyWatch::x11, generic->event_type == XCB_INPUT_RAW_KEY_PRESS);
    // Qt and other filters still get every event.
    return false;
}
