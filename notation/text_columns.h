// How wide a text stands in a fixed-pitch grid: the character columns of printed tables and the
// widths of table columns on screen, counted the same way everywhere.
#pragma once

#include <cstddef>
#include <string_view>

// The character columns a UTF-8 text takes: two for an East Asian wide or full-width character
// (汉字, "（", "％"), one for any other ("K", "−", "′", "Δ").
std::size_t TextColumns(std::string_view text);
