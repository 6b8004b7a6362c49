// The display check before Qt starts: Qt itself aborts without a display, with English advice
// to reinstall the program.
#include "app/window/display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

#include "app/messages.h"

namespace {

// An unset variable and one set to an empty string both come back empty, so the callers treat the
// two alike.
std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

// With a null name xcb_connect uses DISPLAY. It returns a connection object even on failure, with
// the error flag set, so the error is read from it and it is disconnected in every case.
bool XDisplayAnswers() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

}  // namespace

std::optional<std::string> DisplayProblem() {
  const std::string_view platform = Variable("QT_QPA_PLATFORM");
  // Any other platform, offscreen for one, returns nothing; an unset or empty QT_QPA_PLATFORM goes
  // on to the checks below.
  if (!platform.empty() && !platform.starts_with("xcb") && !platform.starts_with("wayland")) {
    return std::nullopt;
  }
  const std::string_view x_display = Variable("DISPLAY");
  const bool wayland = !Variable("WAYLAND_DISPLAY").empty();
  // Without DISPLAY a Wayland display is enough; with neither, no display is named.
  if (x_display.empty()) {
    return wayland ? std::nullopt : std::optional(message::NoDisplayNamed());
  }
  // An answering X server or a Wayland display lets Qt go ahead. With DISPLAY=":0", no server
  // there and WAYLAND_DISPLAY unset, the result is DisplayRefused(":0").
  if (XDisplayAnswers() || wayland) {
    return std::nullopt;
  }
  return message::DisplayRefused(std::string(x_display));
}
