// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>
#include <optional>
#include <xcb/xcb.h>

// The three XInput 2 requests of the F12 watch, sent with libxcb itself: the XInput client
// library would map 0,14 MB into Velmo for them. Each request is checked: its error comes with
// its answer, not among the events.
namespace xinput {

// What the X server says of its XInput extension; present is false without one.
const xcb_query_extension_reply_t* extension(xcb_connection_t* connection);

// XIQueryVersion, answered by the major version the server speaks, nothing on an error.
unsigned int ask_version(xcb_connection_t* connection, quint16 major, quint16 minor);
std::optional<quint16> major_version(xcb_connection_t* connection, unsigned int sequence);

// XIGetSelectedEvents on `window`, answered by the first 32 bits of what this client selected of
// all master devices there, 0 when nothing or on an error.
unsigned int ask_selected_events(xcb_connection_t* connection, xcb_window_t window);
quint32 master_mask(xcb_connection_t* connection, unsigned int sequence);

// XISelectEvents of all master devices on `window`; `mask` replaces what was selected there.
xcb_void_cookie_t select_master_events(xcb_connection_t* connection, xcb_window_t window,
                                       quint32 mask);

} // namespace xinput
