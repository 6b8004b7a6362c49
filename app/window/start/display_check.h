// Whether the window can be shown at all: a display to show it on, asked before Qt is.
#pragma once

#include <optional>
#include <string>

struct xcb_connection_t;

// Why no window can be opened (no display named, or the named X display refuses the connection),
// in Chinese and English; nothing when Qt may go ahead. A platform chosen through
// QT_QPA_PLATFORM other than xcb or wayland (offscreen, say) needs no display.
//
// The connection that asked stays open until the check is destroyed: an X server with no other
// client resets when its last client leaves, and a connection Qt makes during that reset fails.
// Keep the check alive until QApplication has been constructed.
class DisplayCheck {
 public:
  DisplayCheck();
  ~DisplayCheck();
  DisplayCheck(const DisplayCheck&) = delete;
  DisplayCheck& operator=(const DisplayCheck&) = delete;

  const std::optional<std::string>& problem() const { return problem_; }

 private:
  xcb_connection_t* held_ = nullptr;
  std::optional<std::string> problem_;
};

// While it lives, a display that Qt cannot connect to after all (gone since the check) ends the
// program with the check's message and status 1, where Qt would abort.
class DisplayLossGuard {
 public:
  DisplayLossGuard();
  ~DisplayLossGuard();
  DisplayLossGuard(const DisplayLossGuard&) = delete;
  DisplayLossGuard& operator=(const DisplayLossGuard&) = delete;
};
