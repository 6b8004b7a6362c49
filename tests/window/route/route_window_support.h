// What the tests of the route window's parts share: pixels of a painted diagram.
#pragma once

#include <QColor>
#include <QImage>
#include <cstdlib>

// Whether a pixel within `rows` rows of (x, y) has the colour, antialiasing allowed for.
inline bool NearColour(const QImage& image, int x, int y, const QColor& colour, int rows = 2) {
  for (int dy = -rows; dy <= rows; ++dy) {
    const QColor c = image.pixelColor(x, y + dy);
    if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
            std::abs(c.blue() - colour.blue()) <
        40) {
      return true;
    }
  }
  return false;
}
