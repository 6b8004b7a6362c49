// A long route's curve table made up for the benchmarks and for timing the route command.
#pragma once

#include <string>

#include "notation/number_text.h"
#include "notation/station_notation.h"

// A CSV curve table in the shape of a designer's 直曲表 with `curves` curves, 500 m apart on
// average: transition curves 60 to 100 m, arcs 100 to 250 m, turning right and left, the normal
// crown I1 −2 % (the edges below the centre line, as a designer writes it, so that the table reads
// with no option) and 3 % to 8 % full superelevation, with 交点桩号, 转角值, 半径 and Ls besides.
inline std::string LongRouteCsv(int curves) {
  std::string csv =
      "交点号,交点桩号,转角值,半径 R（m）,缓和曲线长度 Ls（m）,ZH,HY,QZ,YH,HZ,转向,I1（%）,"
      "I2（%）\r\n";
  double hz = 0;
  for (int i = 1; i <= curves; ++i) {
    const double spiral = 60 + 10 * (i % 5);
    const double arc = 100 + 30 * (i % 6);
    // 500 m from one curve's HZ to the next one's, on average, with a tangent of 20 m or more.
    const double zh = hz + 470 - 2 * spiral - arc + 30 * (i % 3);
    hz = zh + 2 * spiral + arc;
    const double qz = zh + spiral + arc / 2;
    csv += "JD" + FormatFixed(i, 0) + "," + FormatStation(qz, "K") + "," +
           FormatFixed(10 + i % 30, 0) + "°30′00″," + FormatFixed(300 + 100 * (i % 8), 0) + "," +
           FormatFixed(spiral, 0) + "," + FormatStation(zh, "K") + "," +
           FormatStation(zh + spiral, "K") + "," + FormatStation(qz, "K") + "," +
           FormatStation(hz - spiral, "K") + "," + FormatStation(hz, "K") + "," +
           (i % 3 == 0 ? "左" : "右") + ",-2," + FormatFixed(3 + i % 6, 0) + "\r\n";
  }
  return csv;
}
