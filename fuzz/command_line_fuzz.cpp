// Fuzzes the command line's arguments, NUL-separated in the input: every list is parsed into a
// command or one fault, and a route command's settings are usable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/route_command.h"
#include "fuzz/fuzz_properties.h"
#include "route/computing/route_request.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  std::size_t start = 0;
  while (start <= input.size()) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    args.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  const ParsedCommand command = ParseCommandLine(args);
  if (!command.ok()) {
    CHECK_PROPERTY(command.fault != ArgumentFault::None, input);
    return 0;
  }
  CHECK_PROPERTY(args.size() <= kMaxArguments, input);
  if (command.kind == CommandKind::Route) {
    const RouteArguments& route = command.route;
    CHECK_PROPERTY(!route.path.empty() && args.front() == "route", input);
    // The route request takes every value the command line let through, as it read them.
    const SettingTextsRead& settings = command.settings;
    CHECK_PROPERTY(settings.ok(), input);
    CHECK_PROPERTY(settings.settings.interval >= kMinIntervalMetres, input);
    // By number, unless station equations are given.
    CHECK_PROPERTY(!route.breaks.empty() || !settings.settings.from || !settings.settings.to ||
                       *settings.settings.from <= *settings.settings.to,
                   input);
  }
  // Arguments the window takes never reach the command line, and the command line's always do.
  CHECK_PROPERTY(IsCommandLine(args) || args.front().starts_with("-"), input);
  return 0;
}
