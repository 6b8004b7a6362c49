// JSON text for the browser page.
#include "web/json_text.h"

#include <cmath>

#include "notation/exact_decimal.h"

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static const char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

// NaN as well as infinities becomes null.
std::string JsonNumber(double value) {
  // JSON has no infinities; the page never receives one from a valid route.
  return std::isfinite(value) ? ShortestText(value) : "null";
}

std::string JsonStrings(const std::vector<std::string>& texts) {
  std::string out = "[";
  for (size_t i = 0; i < texts.size(); ++i) {
    // A comma precedes every string but the first; an empty vector gives "[]".
    out += i == 0 ? "" : ",";
    out += JsonString(texts[i]);
  }
  return out + "]";
}
