// The printed cell of a slope.
#include "output/slope_cell.h"

#include <string>
#include <utility>

#include "notation/number_text.h"

PrintText SlopeCell(float slope, int column) {
  std::string text = FormatThreeDecimals(slope);
  const bool minus = text.front() == '-';
  return {minus ? column : column + 1, std::move(text)};
}
