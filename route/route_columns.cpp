// Header names of the curve table's columns, as different offices write them.
#include "route/route_columns.h"

#include <string>
#include <vector>

#include "entry/number_conversion.h"

namespace {

// One column's names. Each letter form matches alone or joined to any of the column's Chinese
// names, in either order; each Chinese name also matches alone.
struct ColumnNames {
  RouteColumn column;
  std::vector<std::string_view> letters;  // upper case
  std::vector<std::string_view> chinese;
};

const std::vector<ColumnNames>& AllColumnNames() {
  // Built once, on first call. Its order matters, because ExactColumn returns the first entry that
  // a name matches.
  static const std::vector<ColumnNames> names = {
      {RouteColumn::JdStation, {}, {"交点桩号", "JD桩号"}},
      {RouteColumn::Name, {"JD"}, {"交点号", "交点", "交点编号", "交点名称", "曲线号", "曲线编号"}},
      {RouteColumn::Turn,
       {},
       {"转向", "偏向", "转角", "转角值", "偏角", "偏角值", "左右偏", "转角方向", "偏转方向"}},
      {RouteColumn::LeftTurn, {}, {"左转角", "左偏角", "左转角值", "左偏角值", "左偏", "左转"}},
      {RouteColumn::RightTurn, {}, {"右转角", "右偏角", "右转角值", "右偏角值", "右偏", "右转"}},
      {RouteColumn::FullSlope,
       {"I2", "IH"},
       {"超高横坡", "全超高横坡", "超高", "超高值", "超高率", "超高坡度", "超高横坡度", "全超高",
        "全超高横坡度"}},
      {RouteColumn::K1, {"K1"}, {"超高起点", "第一渐变段起点"}},
      {RouteColumn::K2, {"K2"}, {"全超高起点", "第一渐变段终点"}},
      {RouteColumn::K3, {"K3"}, {"全超高终点", "第二渐变段起点"}},
      {RouteColumn::K4, {"K4"}, {"超高终点", "第二渐变段终点"}},
      {RouteColumn::ZH, {"ZH"}, {"直缓点", "直缓"}},
      {RouteColumn::HY, {"HY"}, {"缓圆点", "缓圆"}},
      {RouteColumn::QZ, {"QZ"}, {"曲中点", "曲中"}},
      {RouteColumn::YH, {"YH"}, {"圆缓点", "圆缓"}},
      {RouteColumn::HZ, {"HZ"}, {"缓直点", "缓直"}},
      {RouteColumn::ZY, {"ZY"}, {"直圆点", "直圆"}},
      {RouteColumn::YZ, {"YZ"}, {"圆直点", "圆直"}},
  };
  return names;
}

// ASCII forms, upper case, without blanks and without any bracketed part: "超高横坡(%)" and
// "超高横坡 （％）" both become "超高横坡".
std::string Normalized(std::string_view header) {
  const std::string ascii = NormalizeWidth(header);
  std::string normal;
  // `depth` counts open brackets, so nested parts drop whole ("I2 [%]" gives "I2"). A closing
  // bracket with none open is kept as a character.
  int depth = 0;
  for (const char c : ascii) {
    if (c == '(' || c == '[') {
      ++depth;
    } else if ((c == ')' || c == ']') && depth > 0) {
      --depth;
    } else if (depth == 0 && c != ' ' && c != '\t') {
      // Only ASCII a–z are upper-cased; the bytes of Chinese characters pass unchanged.
      normal += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
  }
  return normal;
}

std::optional<RouteColumn> ExactColumn(std::string_view normal) {
  for (const ColumnNames& names : AllColumnNames()) {
    for (const std::string_view letters : names.letters) {
      if (normal == letters) {
        return names.column;
      }
      for (const std::string_view chinese : names.chinese) {
        // With letters "ZH" and the Chinese name 直缓点, both "直缓点ZH" and "ZH直缓点" match. A column
        // without letters never gets these joined forms.
        if (normal == std::string(chinese) + std::string(letters) ||
            normal == std::string(letters) + std::string(chinese)) {
          return names.column;
        }
      }
    }
    for (const std::string_view chinese : names.chinese) {
      if (normal == chinese) {
        return names.column;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<RouteColumn> ColumnOfHeader(std::string_view header) {
  std::string normal = Normalized(header);
  // A header that is all blanks or brackets, such as "(%)", names nothing.
  if (normal.empty()) {
    return std::nullopt;
  }
  // 交点桩号 is a column of its own; only then is a trailing 桩号 dropped ("ZH桩号" is ZH).
  if (const std::optional<RouteColumn> column = ExactColumn(normal)) {
    return column;
  }
  constexpr std::string_view kStation = "桩号";
  // 桩号 is taken off once, and only after the exact search fails: "ZH桩号" is tried again as "ZH".
  if (normal.ends_with(kStation)) {
    normal.resize(normal.size() - kStation.size());
    return ExactColumn(normal);
  }
  return std::nullopt;
}

// Gives the letters for the station columns and an empty string for every other column, never
// null.
const char* StationColumnName(RouteColumn column) {
  switch (column) {
    case RouteColumn::K1:
      return "K1";
    case RouteColumn::K2:
      return "K2";
    case RouteColumn::K3:
      return "K3";
    case RouteColumn::K4:
      return "K4";
    case RouteColumn::ZH:
      return "ZH";
    case RouteColumn::HY:
      return "HY";
    case RouteColumn::QZ:
      return "QZ";
    case RouteColumn::YH:
      return "YH";
    case RouteColumn::HZ:
      return "HZ";
    case RouteColumn::ZY:
      return "ZY";
    case RouteColumn::YZ:
      return "YZ";
    default:
      return "";
  }
}
