// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <thread>

// Set-up that Qt makes where the window's build first needs it, begun ahead on a thread of its
// own so that the build finds it made or under way instead of making it itself. Each thread is
// joined when the returned object goes out of scope; where there is nothing to begin, the object
// holds no thread.

// Called before the application object exists: on Linux, fontconfig, from which Qt's font
// database learns the fonts, reads its configuration and font caches while Qt connects to the
// display. The first edit field would otherwise wait for it.
std::jthread read_font_configuration_ahead();

// Called once the application object exists: on a Linux desktop, the connection to the session
// bus, which Qt's accessibility bridge makes when the first label is given its text.
std::jthread connect_session_bus_ahead();
