// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

/* Types and clicks into a KWin session as a keyboard and a mouse would, through KWin's fake
 * input protocol. Reads one command a line from stdin and answers "done" once KWin has handled
 * it:
 *   key CODE 1|0         press or release a key by its evdev code (88 is F12)
 *   move X Y             put the pointer at X, Y of the whole desktop
 *   button CODE 1|0      press or release a mouse button (272 is the left one)
 * KWin serves the protocol only to programs that a desktop file names with
 * X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input. */
#include "fake-input-client-protocol.h"

#include <stdio.h>
#include <string.h>
#include <wayland-client.h>

static struct org_kde_kwin_fake_input* fake_input;

static void add_global(void* data, struct wl_registry* registry, uint32_t name,
                       const char* interface, uint32_t version) {
    (void)data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        fake_input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4);
}

static void remove_global(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {add_global, remove_global};

static int run_command(const char* line) {
    unsigned code, state;
    double x, y;
    if (sscanf(line, "key %u %u", &code, &state) == 2)
        org_kde_kwin_fake_input_keyboard_key(fake_input, code, state);
    else if (sscanf(line, "button %u %u", &code, &state) == 2)
        org_kde_kwin_fake_input_button(fake_input, code, state);
    else if (sscanf(line, "move %lf %lf", &x, &y) == 2)
        org_kde_kwin_fake_input_pointer_motion_absolute(fake_input, wl_fixed_from_double(x),
                                                        wl_fixed_from_double(y));
    else
        return 0;
    return 1;
}

int main(void) {
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fputs("fake_input: cannot connect to the Wayland display\n", stderr);
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!fake_input) {
        fputs("fake_input: the compositor offers no org_kde_kwin_fake_input version 4\n", stderr);
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fake_input, "Velmo tests", "drive the desktop in tests");

    char line[256];
    while (fgets(line, sizeof line, stdin)) {
        if (!run_command(line)) {
            printf("unknown command: %s", line);
        } else {
            if (wl_display_roundtrip(display) < 0) {
                fputs("fake_input: lost the Wayland display\n", stderr);
                return 1;
            }
            puts("done");
        }
        fflush(stdout);
    }
    org_kde_kwin_fake_input_destroy(fake_input);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return 0;
}
