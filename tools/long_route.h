// A long route's curve table made up for the benchmarks and for timing the route command.
#pragma once

#include <string>

#include "entry/number_text.h"
#include "entry/station_notation.h"

// A CSV curve table, in the shape of a designer's 直曲表, for a route of `length` metres: a start
// line, curves every few hundred metres (transition curves 60 to 100 m, arcs 150 to 400 m,
// tangents 200 to 320 m, turning right and left, 3 % to 8 % full superelevation, every seventh
// curve without), and an end line.
inline std::string LongRouteCsv(double length) {
  std::string csv =
      "交点号,交点桩号,转角值,半径 R（m）,缓和曲线长度 Ls（m）,ZH,HY,QZ,YH,HZ,超高横坡（%）\r\n"
      "QD,K0+000.000,,,,,,,,,\r\n";
  double station = 0;
  for (int i = 1;; ++i) {
    const double tangent = 200 + 40 * (i % 4);
    const double spiral = 60 + 10 * (i % 5);
    const double arc = 150 + 50 * (i % 6);
    const double zh = station + tangent;
    const double hz = zh + 2 * spiral + arc;
    if (hz + 200 > length) {
      break;
    }
    const double qz = zh + spiral + arc / 2;
    const std::string slope = i % 7 == 0 ? "" : FormatFixed(3 + i % 6, 0);
    csv += "JD" + FormatFixed(i, 0) + "," + FormatStation(qz, "K") + "," +
           (i % 3 == 0 ? "左 " : "右 ") + FormatFixed(10 + i % 30, 0) + "°30′00″," +
           FormatFixed(300 + 100 * (i % 8), 0) + "," + FormatFixed(spiral, 0) + "," +
           FormatStation(zh, "K") + "," + FormatStation(zh + spiral, "K") + "," +
           FormatStation(qz, "K") + "," + FormatStation(hz - spiral, "K") + "," +
           FormatStation(hz, "K") + "," + slope + "\r\n";
    station = hz;
  }
  csv += "ZD," + FormatStation(length, "K") + ",,,,,,,,,\r\n";
  return csv;
}
