// Character columns of a text by the East Asian width of its characters.
#include "notation/text_columns.h"

// Each UTF-8 sequence is read as one code point and counted as two columns inside the listed wide
// ranges, else one. For "汉", bytes E6 B1 89: the lead is at least 0xE0 and below 0xF0, so three
// bytes, giving 0x6C49, inside 0x2E80..0xA4CF, so two columns.
std::size_t TextColumns(std::string_view text) {
  std::size_t places = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t code = length == 1 ? byte : byte & (0x3F >> (length - 1));
    // A sequence cut short at the end is built from the bytes present and still counts as one
    // character.
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    const bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
                      (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
                      (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
                      (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x20000 && code <= 0x3FFFD);
    places += wide ? 2 : 1;
    i += length;
  }
  return places;
}
