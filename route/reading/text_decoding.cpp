// Encoding detection and conversion to UTF-8, through glibc's iconv.
#include "route/reading/text_decoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace {

// The input through iconv from `encoding` to UTF-8 as far as it reads; `ok` false, with
// `read` the bytes read, at its first invalid or incomplete sequence.
struct Converted {
  std::string text;
  std::size_t read = 0;
  bool ok = false;
};

Converted ConvertToUtf8(std::string_view bytes, const char* encoding) {
  iconv_t converter = iconv_open("UTF-8", encoding);
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    return {};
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
  out.resize(out.size() - out_left);
  return {std::move(out), bytes.size() - in_left, ok};
}

// The whole input converted; nothing on any invalid or incomplete sequence, so that a wrong guess
// is never half applied.
std::optional<std::string> ToUtf8(std::string_view bytes, const char* encoding) {
  Converted converted = ConvertToUtf8(bytes, encoding);
  if (!converted.ok) {
    return std::nullopt;
  }
  return std::move(converted.text);
}

// How many bytes from the start are well-formed UTF-8.
std::size_t Utf8Prefix(std::string_view bytes) {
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
      return i;
    }
    const std::size_t length = sequence.length;
    unsigned code = sequence.code;
    if (bytes.size() - i < length) {
      return i;
    }
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0u) != 0x80u) {
        return i;
      }
      code = (code << 6) | (next & 0x3Fu);
    }
    if (code < sequence.lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return i;
    }
    i += length;
  }
  return i;
}

// The place of byte `offset` of `bytes`, whose lines end at the code unit LF of `unit` bytes
// (1 for UTF-8 and GB18030, whose later bytes are never LF; 2 for UTF-16 in `big_endian` or not).
TextPlace PlaceOf(std::string_view bytes, std::size_t offset, std::size_t unit, bool big_endian) {
  TextPlace place{1, 1};
  std::size_t line_start = 0;
  for (std::size_t i = 0; i + unit <= offset; i += unit) {
    const bool line_feed = unit == 1 ? bytes[i] == '\n'
                                     : bytes[i + (big_endian ? 1 : 0)] == '\n' &&
                                           bytes[i + (big_endian ? 0 : 1)] == '\0';
    if (line_feed) {
      ++place.line;
      line_start = i + unit;
    }
  }
  place.byte = static_cast<int>(offset - line_start) + 1;
  return place;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  return Utf8Prefix(bytes) == bytes.size();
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

TextPlace UndecodablePlace(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    const bool big_endian = bytes[0] == '\xFE';
    bytes.remove_prefix(2);
    std::size_t offset =
        ConvertToUtf8(bytes, big_endian ? "UTF-16BE" : "UTF-16LE").read & ~std::size_t{1};
    for (std::size_t i = 0; i + 1 < offset; i += 2) {
      if (bytes[i] == '\0' && bytes[i + 1] == '\0') {
        offset = i;
        break;
      }
    }
    return PlaceOf(bytes, offset, 2, big_endian);
  }
  const bool marked = bytes.starts_with("\xEF\xBB\xBF");
  if (marked) {
    bytes.remove_prefix(3);
  }
  std::size_t offset = Utf8Prefix(bytes);
  if (!marked) {
    offset = std::max(offset, ConvertToUtf8(bytes, "GB18030").read);
  }
  offset = std::min(offset, bytes.find('\0'));
  return PlaceOf(bytes, std::min(offset, bytes.size()), 1, false);
}
