// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Decides what of Qt's message output reaches the error output: Velmo's own lines (category
// velmo_lines), as "velmo: …"; of Qt's own warnings, which are English and nothing the user
// can act on (a runtime folder not set, a font not found), nothing in a release build, and
// everything in a debug build, for the developer. When Qt gives up, the user reads it in German.
// Installed first thing in main, before Qt says anything.
void install_message_output();
