// Whether the window can be shown at all: a display to show it on, asked before Qt is.
#pragma once

#include <optional>
#include <string>

// Why no window can be opened (no display named, or the named X display refuses the connection),
// in Chinese and English; nothing when Qt may go ahead. A platform chosen through
// QT_QPA_PLATFORM other than xcb or wayland (offscreen, say) needs no display.
std::optional<std::string> DisplayProblem();
