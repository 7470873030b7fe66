#pragma once

// Sends what the window asked of the window system (a move, say) at once, instead of when the
// event loop next runs, so that each step of the shake is seen.
void flush_window_system();
