// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/xinput_requests_unix.h"

#include <cstdlib>
#include <cstring>
#include <sys/uio.h>
#include <xcb/xcbext.h>
#include <xcb/xinput.h> // the protocol's structures and numbers alone; nothing is linked

namespace {

xcb_extension_t xinput_extension{"XInputExtension", 0};

// Sends one request of the extension whose body (header included) is `size` bytes, a multiple of
// four; libxcb fills in the opcodes and the length.
unsigned int send(xcb_connection_t* connection, quint8 minor_opcode, bool without_reply, void* body,
                  size_t size) {
    xcb_protocol_request_t request{};
    request.count = 1;
    request.ext = &xinput_extension;
    request.opcode = minor_opcode;
    request.isvoid = without_reply;
    iovec parts[3]{}; // libxcb takes the two before the body for itself
    parts[2].iov_base = body;
    parts[2].iov_len = size;
    return xcb_send_request(connection, XCB_REQUEST_CHECKED, parts + 2, &request);
}

// The answer to `sequence`, malloc'ed by libxcb; nothing on an error, which is dropped.
void* answer(xcb_connection_t* connection, unsigned int sequence) {
    xcb_generic_error_t* error = nullptr;
    void* reply = xcb_wait_for_reply(connection, sequence, &error);
    std::free(error);
    return reply;
}

} // namespace

namespace xinput {

const xcb_query_extension_reply_t* extension(xcb_connection_t* connection) {
    return xcb_get_extension_data(connection, &xinput_extension);
}

unsigned int ask_version(xcb_connection_t* connection, quint16 major, quint16 minor) {
    xcb_input_xi_query_version_request_t body{};
    body.major_version = major;
    body.minor_version = minor;
    return send(connection, XCB_INPUT_XI_QUERY_VERSION, false, &body, sizeof body);
}

std::optional<quint16> major_version(xcb_connection_t* connection, unsigned int sequence) {
    auto* reply = static_cast<xcb_input_xi_query_version_reply_t*>(answer(connection, sequence));
    if (!reply)
        return std::nullopt;
    const quint16 major = reply->major_version;
    std::free(reply);
    return major;
}

unsigned int ask_selected_events(xcb_connection_t* connection, xcb_window_t window) {
    xcb_input_xi_get_selected_events_request_t body{};
    body.window = window;
    return send(connection, XCB_INPUT_XI_GET_SELECTED_EVENTS, false, &body, sizeof body);
}

// The answer holds, after its header, one event mask after the other: device, length in 32-bit
// words, the words.
quint32 master_mask(xcb_connection_t* connection, unsigned int sequence) {
    auto* reply =
        static_cast<xcb_input_xi_get_selected_events_reply_t*>(answer(connection, sequence));
    if (!reply)
        return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(reply);
    const size_t end = sizeof *reply + size_t(reply->length) * 4;
    size_t at = sizeof *reply;
    quint32 mask = 0;
    for (int i = 0; i < reply->num_masks && at + sizeof(xcb_input_event_mask_t) <= end; ++i) {
        xcb_input_event_mask_t header;
        std::memcpy(&header, bytes + at, sizeof header);
        at += sizeof header;
        if (header.deviceid == XCB_INPUT_DEVICE_ALL_MASTER && header.mask_len > 0 && at + 4 <= end)
            std::memcpy(&mask, bytes + at, 4);
        at += size_t(header.mask_len) * 4;
    }
    std::free(reply);
    return mask;
}

xcb_void_cookie_t select_master_events(xcb_connection_t* connection, xcb_window_t window,
                                       quint32 mask) {
    struct {
        xcb_input_xi_select_events_request_t request;
        xcb_input_event_mask_t header;
        quint32 mask;
    } body{};
    static_assert(sizeof body == sizeof body.request + sizeof body.header + 4);
    body.request.window = window;
    body.request.num_mask = 1;
    body.header = {XCB_INPUT_DEVICE_ALL_MASTER, 1};
    body.mask = mask;
    return {send(connection, XCB_INPUT_XI_SELECT_EVENTS, true, &body, sizeof body)};
}

} // namespace xinput
