// Writes the made-up curve table of a long route to standard output: long_route [curves, 200].
#include <charconv>
#include <cstdio>
#include <cstring>

#include "tools/long_route.h"

int main(int argc, char* argv[]) {
  int curves = 200;
  if (argc > 1) {
    const char* end = argv[1] + std::strlen(argv[1]);
    const auto [stop, ec] = std::from_chars(argv[1], end, curves);
    if (ec != std::errc() || stop != end || curves < 1 || curves > 10000) {
      std::fprintf(stderr, "usage: long_route [curves, 1 to 10000]\n");
      return 2;
    }
  }
  const std::string csv = LongRouteCsv(curves);
  std::fwrite(csv.data(), 1, csv.size(), stdout);
  return 0;
}
