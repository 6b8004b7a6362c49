// The colours of both windows' diagrams, in one place.
#include "app/window/drawing/diagram_colours.h"

// The screen diagram's background is the window's yellow itself, so the two cannot differ.
QColor DiagramBackground() {
  return WindowColours().background;
}

QColor DiagramLeftColour() {
  return QColor(0, 80, 200);
}

QColor DiagramRightColour() {
  return QColor(210, 40, 30);
}

QColor DiagramTransitionColour() {
  return QColor(255, 228, 190);
}

QColor DiagramFullColour() {
  return QColor(214, 232, 255);
}

// Nine colours in the struct's field order, background through band; band alone has alpha 90, so
// it tints what lies beneath it.
DiagramColours WindowColours() {
  return {QColor(255, 255, 192), QColor(40, 40, 40),    QColor(110, 110, 110),
          QColor(150, 120, 60),  QColor(232, 226, 160), QColor(110, 90, 50),
          QColor(120, 120, 120), QColor(70, 70, 70),    QColor(110, 110, 110, 90)};
}

// Paper keeps the same order: white behind, greys where the window has browns, band again at alpha
// 90.
DiagramColours PaperColours() {
  return {Qt::white,
          QColor(20, 20, 20),
          QColor(90, 90, 90),
          QColor(60, 60, 60),
          QColor(222, 222, 222),
          QColor(60, 60, 60),
          QColor(110, 110, 110),
          QColor(50, 50, 50),
          QColor(90, 90, 90, 90)};
}
