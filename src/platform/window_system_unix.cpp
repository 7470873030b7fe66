// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/window_system.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <array>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

// Null without an application or when Qt does not run on X, which makes the callers below do
// nothing. The connection belongs to Qt and must not be closed here.
xcb_connection_t* x11_connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// WM_HINTS as nine 32-bit words; the first holds the flags.
constexpr std::size_t wm_hints_words = 9;
constexpr quint32 urgency_flag = 1u << 8;

// Waits for the server's answer. The 0 lets the server create an unknown name, so XCB_ATOM_NONE
// comes back only when the request fails.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, quint16(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

} // namespace

void flush_window_system() {
    if (xcb_connection_t* connection = x11_connection())
        xcb_flush(connection);
}

void set_urgency_hint(QWindow* window, bool urgent) {
    xcb_connection_t* connection = x11_connection();
    // winId() would create a native window that does not exist yet, so handle() is asked first.
    if (!connection || !window || !window->handle())
        return;
    const xcb_window_t id = xcb_window_t(window->winId());
    // Words the property does not supply stay zero, which means no hint is set.
    std::array<quint32, wm_hints_words> hints{};
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, id, XCB_ATOM_WM_HINTS,
                                                XCB_ATOM_WM_HINTS, 0, wm_hints_words),
                               nullptr);
    if (reply) {
        // The length is in bytes: 36 bytes make nine words. A shorter property fills only the
        // front of the array.
        const int words = xcb_get_property_value_length(reply) / 4;
        const auto* value = static_cast<const quint32*>(xcb_get_property_value(reply));
        for (int i = 0; i < words && i < int(hints.size()); ++i)
            hints[i] = value[i];
        std::free(reply);
    }
    // Only bit 8 changes: flags of 3 become 259 when urgent, and 259 becomes 3 again when not.
    const quint32 flags = urgent ? hints[0] | urgency_flag : hints[0] & ~urgency_flag;
    // A flag that already stands as wanted is not written again. If the read failed, the property
    // is written in any case.
    if (reply && flags == hints[0])
        return;
    // The whole property is replaced, so the other words go back as they were read.
    hints[0] = flags;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS,
                        32, wm_hints_words, hints.data());
    xcb_flush(connection);
}

void keep_above_others(QWindow* window, bool above) {
    xcb_connection_t* connection = x11_connection();
    if (!connection || !window || !window->handle())
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // A request to the window manager, as EWMH has it: remove (0) or add (1) the state, asked by
    // an application (1).
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = atom(connection, "_NET_WM_STATE");
    message.data.data32[0] = above ? 1 : 0;
    message.data.data32[1] = atom(connection, "_NET_WM_STATE_ABOVE");
    message.data.data32[3] = 1;
    // Sent to the root window with these masks, the message reaches the window manager, which
    // listens there for such requests. It may decline, and no answer is awaited.
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}
