// The display check before Qt starts: Qt itself aborts without a display, with English advice
// to reinstall the program.
#include "app/window/start/display_check.h"

#include <xcb/xcb.h>

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/messages.h"

namespace {

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

bool NeedsDisplay() {
  const std::string_view platform = Variable("QT_QPA_PLATFORM");
  return platform.empty() || platform.starts_with("xcb") || platform.starts_with("wayland");
}

std::string LostDisplayMessage() {
  const std::string_view x_display = Variable("DISPLAY");
  return x_display.empty() ? message::NoDisplayNamed()
                           : message::DisplayRefused(std::string(x_display));
}

QtMessageHandler previous_handler = nullptr;

// Qt reports a platform it cannot start as a fatal message and aborts after the handler
// returns; this handler does not return.
void EndOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", LostDisplayMessage().c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (previous_handler != nullptr) {
    previous_handler(type, context, text);
  }
}

}  // namespace

DisplayCheck::DisplayCheck() {
  if (!NeedsDisplay()) {
    return;
  }
  const std::string_view x_display = Variable("DISPLAY");
  const bool wayland = !Variable("WAYLAND_DISPLAY").empty();
  if (x_display.empty()) {
    if (!wayland) {
      problem_ = message::NoDisplayNamed();
    }
    return;
  }
  held_ = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(held_) == 0 || wayland) {
    return;
  }
  problem_ = message::DisplayRefused(std::string(x_display));
}

DisplayCheck::~DisplayCheck() {
  if (held_ != nullptr) {
    xcb_disconnect(held_);
  }
}

DisplayLossGuard::DisplayLossGuard() {
  previous_handler = qInstallMessageHandler(EndOnFatal);
}

DisplayLossGuard::~DisplayLossGuard() {
  qInstallMessageHandler(previous_handler);
}
