// Writes the made-up curve table of a route to standard output: long_route [kilometres, 100].
#include <charconv>
#include <cstdio>
#include <cstring>

#include "tools/long_route.h"

int main(int argc, char* argv[]) {
  double kilometres = 100;
  if (argc > 1) {
    const char* end = argv[1] + std::strlen(argv[1]);
    const auto [stop, ec] = std::from_chars(argv[1], end, kilometres);
    if (ec != std::errc() || stop != end || !(kilometres > 0) || kilometres > 10000) {
      std::fprintf(stderr, "usage: long_route [kilometres, 0 to 10000]\n");
      return 2;
    }
  }
  const std::string csv = LongRouteCsv(kilometres * 1000);
  std::fwrite(csv.data(), 1, csv.size(), stdout);
  return 0;
}
