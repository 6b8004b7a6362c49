// A route's superelevated curves, as its curve table gives them.
#pragma once

#include <string>
#include <vector>

// A station the curve table names: a main point (ZH, HY, QZ, YH, HZ, ZY, YZ) or an end of a
// superelevation transition (K1 to K4).
struct NamedStation {
  double station = 0;
  std::string name;
};

// One curve: the transition to full superelevation K1 → K2 (on the first transition curve), full
// superelevation held from K2 to K3, and the transition back K3 → K4 (on the second).
struct RouteCurve {
  std::string name;           // 交点号 as written, "JD3"; empty when the table has none
  int line = 0;               // the curve's line in the table, for messages
  float turn_direction = 0;   // 1: turns right, -1: turns left
  bool superelevated = true;  // false: no full superelevation given, the normal slope throughout
  float full_slope = 0;       // I2, percent
  double k1 = 0, k2 = 0, k3 = 0, k4 = 0;  // k1 < k2 <= k3 < k4
  std::vector<NamedStation> points;       // the curve's named stations, in the table's order
};

struct Route {
  std::vector<RouteCurve> curves;  // in station order; one ends before or where the next begins
  std::vector<NamedStation> marks;  // lines that are no curve (起点, 终点): 交点桩号 and 交点号
  double first = 0;                 // the smallest station the table names
  double last = 0;                  // the largest
};
