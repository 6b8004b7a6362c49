// The colours of both windows' diagrams: the two edges' curves, and the window's or paper's
// background, text, frame and grid.
#pragma once

#include <QColor>

QColor DiagramBackground();
// The left edge's curve and legend, in every diagram of the program.
QColor DiagramLeftColour();
// The right edge's.
QColor DiagramRightColour();
// The shading of a route's transitions, and of its full superelevation.
QColor DiagramTransitionColour();
QColor DiagramFullColour();

// Everything but the two curves' colours: the window's, on its yellow, or paper's, white with
// dark text for a report or a drawing.
struct DiagramColours {
  QColor background;
  QColor text;
  QColor hint;
  QColor frame;
  QColor grid;
  QColor zero_line;
  QColor dashed;
  QColor shown_line;
  QColor band;
};
DiagramColours WindowColours();
DiagramColours PaperColours();
