// Encoding detection and conversion to UTF-8, through glibc's iconv.
#include "route/text_decoding.h"

#include <iconv.h>

#include <cerrno>

namespace {

// The whole input through iconv from `encoding` to UTF-8; nothing on any invalid or incomplete
// sequence, so that a wrong guess is never half applied.
std::optional<std::string> ToUtf8(std::string_view bytes, const char* encoding) {
  iconv_t converter = iconv_open("UTF-8", encoding);
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    return std::nullopt;
  }
  // Two bytes of GB18030 or UTF-16 become at most three of UTF-8, four at most four.
  std::string out(bytes.size() + bytes.size() / 2 + 16, '\0');
  char* in_next = const_cast<char*>(bytes.data());  // iconv's signature; the input is not written
  std::size_t in_left = bytes.size();
  char* out_next = out.data();
  std::size_t out_left = out.size();
  bool ok = true;
  while (in_left > 0) {
    if (iconv(converter, &in_next, &in_left, &out_next, &out_left) !=
        static_cast<std::size_t>(-1)) {
      continue;
    }
    if (errno != E2BIG) {
      ok = false;
      break;
    }
    const std::size_t used = out.size() - out_left;
    out.resize(out.size() * 2);
    out_next = out.data() + used;
    out_left = out.size() - used;
  }
  iconv_close(converter);
  if (!ok) {
    return std::nullopt;
  }
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // The sequence's length, the lead byte's share of the code point, and the smallest code point
    // that needs that length (anything below is an overlong form).
    struct Sequence {
      std::size_t length;
      unsigned code;
      unsigned lowest;
    };
    Sequence sequence{};
    if (lead >= 0xC2 && lead <= 0xDF) {
      sequence = {2, lead & 0x1Fu, 0x80};
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      sequence = {3, lead & 0x0Fu, 0x800};
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      sequence = {4, lead & 0x07u, 0x10000};
    } else {
      return false;
    }
    const std::size_t length = sequence.length;
    unsigned code = sequence.code;
    if (bytes.size() - i < length) {
      return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0u) != 0x80u) {
        return false;
      }
      code = (code << 6) | (next & 0x3Fu);
    }
    if (code < sequence.lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

std::optional<std::string> DecodeTableText(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    const char* encoding = bytes[0] == '\xFF' ? "UTF-16LE" : "UTF-16BE";
    std::optional<std::string> text = ToUtf8(bytes.substr(2), encoding);
    if (!text || text->find('\0') != std::string::npos) {
      return std::nullopt;
    }
    return text;
  }
  if (bytes.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  const bool marked = bytes.starts_with("\xEF\xBB\xBF");
  if (marked) {
    bytes.remove_prefix(3);
  }
  if (IsUtf8(bytes)) {
    return std::string(bytes);
  }
  if (marked) {
    return std::nullopt;  // the mark promised UTF-8
  }
  return ToUtf8(bytes, "GB18030");
}
