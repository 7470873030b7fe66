// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <thread>

// Called once the application object exists: on a Linux desktop, the connection to the session
// bus, which Qt's accessibility bridge makes when the first label is given its text, begun on a
// thread of its own while the store is claimed and read and the window's faces are loaded. The
// thread is joined when the returned object goes out of scope; where there is no bridge, the
// object holds none.
std::jthread connect_session_bus_ahead();
