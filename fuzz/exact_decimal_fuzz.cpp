// Fuzzes the exact decimal reading and writing against the C++ library's from_chars and to_chars:
// the same value from every decimal text, the same text of every value.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_properties.h"
#include "notation/exact_decimal.h"

namespace {

template <class T>
std::string LibraryText(T value, int decimals) {
  char buffer[1200];
  const auto [end, ec] = decimals < 0 ? std::to_chars(buffer, buffer + sizeof buffer, value)
                                      : std::to_chars(buffer, buffer + sizeof buffer, value,
                                                      std::chars_format::fixed, decimals);
  return ec == std::errc() ? std::string(buffer, end) : "?";
}

// Whether from_chars and the exact reader agree on the text: the same failure, the same bits.
template <class T, class Bits>
bool SameReading(std::string_view text, const Converted<T>& exact) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    return exact.failure == NumberFailure::OutOfRange;
  }
  if (ec != std::errc() || end != text.data() + text.size()) {
    return true;  // not a whole decimal number: the conversion never passes it on
  }
  return exact.ok() && std::bit_cast<Bits>(value) == std::bit_cast<Bits>(exact.value);
}

bool IsDecimalText(std::string_view text) {
  size_t pos = text.starts_with('-') ? 1 : 0;
  size_t digits = 0;
  bool point = false;
  for (; pos < text.size() && text[pos] != 'e' && text[pos] != 'E'; ++pos) {
    if (text[pos] == '.' && !point) {
      point = true;
    } else if (text[pos] >= '0' && text[pos] <= '9') {
      ++digits;
    } else {
      return false;
    }
  }
  if (digits == 0) {
    return false;
  }
  if (pos < text.size()) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      ++pos;
    }
    if (pos == text.size()) {
      return false;
    }
    for (; pos < text.size(); ++pos) {
      if (text[pos] < '0' || text[pos] > '9') {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) {
    return 0;  // longer than any cell the program reads
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (IsDecimalText(text)) {
    CHECK_PROPERTY((SameReading<float, uint32_t>(text, ReadExactSingle(text))), text);
    CHECK_PROPERTY((SameReading<double, uint64_t>(text, ReadExactDouble(text))), text);
  }
  // The first bytes as the bits of a double and of a float, the next as a number of decimals.
  if (size >= 9) {
    uint64_t bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    const auto dbl = std::bit_cast<double>(bits);
    const auto single = std::bit_cast<float>(static_cast<uint32_t>(bits));
    const int decimals = data[8] % 12;
    // Fixed texts of doubles far from 1 run to hundreds of digits; the notation writes stations
    // and lengths, so those far ones are left to the test's samples.
    if (!(std::fabs(dbl) > 1e30 || (dbl != 0 && std::fabs(dbl) < 1e-30))) {
      CHECK_PROPERTY(LibraryText(dbl, decimals) == ExactFixedText(dbl, decimals), text);
    }
    CHECK_PROPERTY(LibraryText(single, decimals) == ExactFixedText(single, decimals), text);
    CHECK_PROPERTY(LibraryText(dbl, -1) == ShortestText(dbl), text);
    CHECK_PROPERTY(LibraryText(single, -1) == ShortestText(single), text);
    char buffer[64];
    const int digits = 1 + data[8] % 12;
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, single, std::chars_format::general, digits);
    CHECK_PROPERTY(
        std::string(buffer, ec == std::errc() ? end : buffer) == GeneralText(single, digits), text);
  }
  return 0;
}
