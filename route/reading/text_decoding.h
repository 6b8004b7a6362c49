// The bytes of a curve table as UTF-8, whichever encoding the spreadsheet saved them in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text as UTF-8 without a byte-order mark: UTF-8 (with or without its mark) as it is,
// UTF-16 after its mark (Excel's "Unicode text"), anything else read as GB18030 (WPS and Excel
// on a Chinese Windows). Nothing when the bytes are none of these, or hold a NUL (a binary file
// such as .xlsx).
std::optional<std::string> DecodeTableText(std::string_view bytes);

// Whether the bytes are well-formed UTF-8: no overlong forms, surrogates or code points above
// U+10FFFF.
bool IsUtf8(std::string_view bytes);

// A place in a file's text: its line and the byte within that line, both from 1.
struct TextPlace {
  int line = 0;
  int byte = 0;

  bool operator==(const TextPlace&) const = default;
};

// Where bytes that DecodeTableText cannot read go wrong: the first byte that no encoding it
// takes can read (for text without a mark, in whichever of UTF-8 and GB18030 reads further), or
// the first NUL. Lines end at LF; the mark is not counted.
TextPlace UndecodablePlace(std::string_view bytes);
