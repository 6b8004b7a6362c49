// Header names of the curve table's columns, as different offices write them.
#include "route/reading/curve_headers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "notation/number_conversion.h"

namespace {

// Pairs each column the program reads with the names a heading may give it: letter names, Chinese
// names, or a Chinese name joined to a letter name on either side.
struct ColumnNames {
  RouteColumn column;
  // Kept in upper case because NormalizedHeader upper-cases a to z in the heading before any
  // comparison, so a lower-case entry here could never match.
  std::vector<std::string_view> letters;  // upper case
  std::vector<std::string_view> chinese;
};

// Built once, on the first call, and shared by every lookup. ExactColumn walks the list in this
// order and returns the first column that matches, so the order decides which column wins if two
// entries could match the same heading.
const std::vector<ColumnNames>& AllColumnNames() {
  static const std::vector<ColumnNames> names = {
      {RouteColumn::Name, {"JD"}, {"交点", "交点号"}},
      {RouteColumn::Turn, {}, {"转向", "偏向"}},
      {RouteColumn::K1, {"K1", "ZH"}, {"直缓点", "直缓", "第一缓和曲线起点"}},
      {RouteColumn::K2,
       {"K2", "HY"},
       {"缓圆点", "缓圆", "第一缓和曲线终点", "第一缓和曲线终点或圆曲线起点"}},
      {RouteColumn::K3,
       {"K3", "YH"},
       {"圆缓点", "圆缓", "第二缓和曲线起点", "第二缓和曲线起点或圆曲线终点"}},
      {RouteColumn::K4, {"K4", "HZ"}, {"缓直点", "缓直", "第二缓和曲线终点"}},
      {RouteColumn::I1, {"I1"}, {"路拱横坡"}},
      {RouteColumn::I2,
       {"I2"},
       {"超高横坡", "全超高横坡", "超高", "超高值", "超高横坡度", "超高坡度", "超高横坡值",
        "全超高", "全超高值", "设计超高", "超高率"}},
      {RouteColumn::Width,
       {"B", "B'"},
       {"B′", "半幅宽", "半幅宽度", "半幅路面宽", "半幅路面宽度", "旋转轴至边缘宽度"}},
      {RouteColumn::Lc,
       {"LC"},
       {"超高渐变段长度", "超高渐变长度", "超高过渡段长度", "超高缓和段长度"}},
      {RouteColumn::ZY, {"ZY"}, {"直圆点", "直圆"}},
      {RouteColumn::YZ, {"YZ"}, {"圆直点", "圆直"}},
      {RouteColumn::Radius, {"R"}, {"半径", "圆曲线半径", "平曲线半径", "曲线半径"}},
      // "转角（左/右）" is 转角 once its bracket is gone.
      {RouteColumn::Angle, {}, {"转角", "转角值", "偏角"}},
      {RouteColumn::LeftAngle, {}, {"左偏角", "左转角"}},
      {RouteColumn::RightAngle, {}, {"右偏角", "右转角"}},
      {RouteColumn::Widening,
       {},
       {"加宽", "加宽值", "全加宽", "全加宽值", "曲线加宽", "加宽量", "加宽宽度", "圆曲线加宽",
        "路面加宽", "内侧加宽"}},
  };
  return names;
}

}  // namespace

// Gives the form that every name list is compared in. After NormalizeWidth, it drops all text
// inside round or square brackets (nested ones too), drops spaces and tabs, and upper-cases a to
// z. Example: "zh 桩号 (m)" becomes "ZH桩号". A closing bracket with no opening one is kept, and an
// opening bracket that is never closed drops the rest of the heading.
std::string NormalizedHeader(std::string_view header) {
  const std::string ascii = NormalizeWidth(header);
  std::string normal;
  int depth = 0;
  for (const char c : ascii) {
    // Counting depth rather than toggling on and off lets "[(a)]" close fully, so that text after
    // it is kept.
    if (c == '(' || c == '[') {
      ++depth;
    } else if ((c == ')' || c == ']') && depth > 0) {
      --depth;
    } else if (depth == 0 && c != ' ' && c != '\t') {
      normal += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
  }
  return normal;
}

namespace {

// Takes an already normalized heading and compares it whole, byte for byte. For each column it
// tries each letter name alone, then that letter name with each Chinese name before or after it,
// then each Chinese name alone. Example: "直缓点ZH" and "ZHK1" give K1 and nothing, since "K1" and
// "ZH" are both letter names of K1 and are never joined to each other.
std::optional<RouteColumn> ExactColumn(std::string_view normal) {
  for (const ColumnNames& names : AllColumnNames()) {
    for (const std::string_view letters : names.letters) {
      if (normal == letters) {
        return names.column;
      }
      for (const std::string_view chinese : names.chinese) {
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

// Tries an exact name first. Failing that, it cuts one trailing 桩号, or else one trailing 点, and
// tries again. On this second try it keeps only the station columns K1 to K4, ZY and YZ. Example:
// "ZH桩号" gives K1, but "交点桩号" cuts to "交点", which is the name column, and so gives nothing.
std::optional<RouteColumn> ColumnOfHeader(std::string_view header) {
  std::string normal = NormalizedHeader(header);
  if (const std::optional<RouteColumn> column = ExactColumn(normal)) {
    return column;
  }
  // "ZH 桩号" and "ZH点" are ZH, but 交点桩号 is no 交点: only the stations' names take the words.
  constexpr std::string_view kStation = "桩号";
  constexpr std::string_view kPoint = "点";
  // Only one suffix is cut: "ZH点桩号" cuts to "ZH点", which is not an exact name, so it gives
  // nothing.
  if (normal.ends_with(kStation)) {
    normal.resize(normal.size() - kStation.size());
  } else if (normal.ends_with(kPoint)) {
    normal.resize(normal.size() - kPoint.size());
  } else {
    return std::nullopt;
  }
  const std::optional<RouteColumn> column = ExactColumn(normal);
  if (column == RouteColumn::K1 || column == RouteColumn::K2 || column == RouteColumn::K3 ||
      column == RouteColumn::K4 || column == RouteColumn::ZY || column == RouteColumn::YZ) {
    return column;
  }
  return std::nullopt;
}

// Places are column indices into `header`, and -1 stands for a column no heading names. When two
// headings name the same column, the leftmost one wins. Example: {"JD", "ZH", "直缓点"} puts K1 at 1
// and leaves 直缓点 unread.
ColumnPlaces PlacesOfHeader(const std::vector<std::string>& header) {
  ColumnPlaces places;
  places.fill(-1);
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (const std::optional<RouteColumn> column = ColumnOfHeader(header[i])) {
      int& place = places[static_cast<std::size_t>(*column)];
      // Keeping the first place means a later repeat of the column, such as a second 半径, cannot
      // move where the column is read from.
      if (place < 0) {
        place = static_cast<int>(i);
      }
    }
  }
  return places;
}

namespace {

// Headings of curve tables that the program knows and does not read, as NormalizedHeader writes
// them: the intersection's station and place, the curve's elements, the middle point, the
// tangents between curves, and the sheet's own columns.
bool NamesUnusedWords(std::string_view normal) {
  // Each entry is compared with a whole word from HeadingWords, never searched for as a part. So
  // "T" matches only a word that is exactly T.
  static const std::vector<std::string_view> kUnused = {"交点桩号",
                                                        "交点里程",
                                                        "交点坐标",
                                                        "坐标",
                                                        "X",
                                                        "Y",
                                                        "N",
                                                        "E",
                                                        "曲线要素",
                                                        "曲线要素值",
                                                        "曲线主点桩号",
                                                        "主点桩号",
                                                        "曲线主点",
                                                        "主点",
                                                        "曲线位置",
                                                        "缓和曲线长度",
                                                        "缓和曲线长",
                                                        "缓和曲线",
                                                        "缓和段长度",
                                                        "缓和段长",
                                                        "LS",
                                                        "LS1",
                                                        "LS2",
                                                        "LH",
                                                        "第一缓和曲线长度",
                                                        "第二缓和曲线长度",
                                                        "切线长度",
                                                        "切线长",
                                                        "T",
                                                        "T1",
                                                        "T2",
                                                        "曲线长度",
                                                        "曲线长",
                                                        "L",
                                                        "圆曲线长度",
                                                        "圆曲线长",
                                                        "LY",
                                                        "外距",
                                                        "外矢距",
                                                        "校正值",
                                                        "切曲差",
                                                        "校正数",
                                                        "J",
                                                        "D",
                                                        "QZ",
                                                        "曲中点",
                                                        "曲线中点",
                                                        "曲中",
                                                        "直线长度",
                                                        "直线长",
                                                        "直线段长",
                                                        "直线段长度",
                                                        "交点间距",
                                                        "交点间距离",
                                                        "计算方位角",
                                                        "方位角",
                                                        "测量断链",
                                                        "断链",
                                                        "备注",
                                                        "序号",
                                                        "编号",
                                                        "超高方式",
                                                        "超高旋转方式",
                                                        "超高渐变率",
                                                        "超高渐变方式",
                                                        "超高过渡方式",
                                                        "加宽方式",
                                                        "加宽类型",
                                                        "加宽渐变方式",
                                                        "加宽过渡方式",
                                                        "加宽过渡段长度",
                                                        "加宽缓和段长度",
                                                        "加宽渐变段长度",
                                                        "设计速度",
                                                        "设计车速"};
  return std::find(kUnused.begin(), kUnused.end(), normal) != kUnused.end();
}

// The words of a heading: the whole, without a station's 桩号, and its Chinese and its letters
// apart ("切线长度T" is 切线长度 and T).
std::vector<std::string> HeadingWords(std::string_view header) {
  // Example: "切线长度T" gives "切线长度T", "切线长度" and "T". "交点桩号" gives itself and "交点". An empty heading
  // gives only the empty word.
  std::string normal = NormalizedHeader(header);
  std::vector<std::string> words = {normal};
  constexpr std::string_view kStation = "桩号";
  if (normal.ends_with(kStation) && normal.size() > kStation.size()) {
    words.push_back(normal.substr(0, normal.size() - kStation.size()));
  }
  const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  // The split comes at the first change between ASCII and non-ASCII bytes, counted from the kind
  // of the first byte. Only one split is made: "T1切线长" becomes "T1" and "切线长".
  const std::size_t split =
      !normal.empty() && ascii(normal.front())
          ? std::find_if_not(normal.begin(), normal.end(), ascii) - normal.begin()
          : std::find_if(normal.begin(), normal.end(), ascii) - normal.begin();
  // A heading that is all one kind yields no split, so the whole is not added twice.
  if (split > 0 && split < normal.size()) {
    words.push_back(normal.substr(0, split));
    words.push_back(normal.substr(split));
  }
  return words;
}

}  // namespace

// True when the whole heading, its form without 桩号, or either side of its split is in the list. So
// "切线长度T" counts as unused through "切线长度" as well as through "T".
bool IsUnusedHeading(std::string_view header) {
  for (const std::string& word : HeadingWords(header)) {
    if (NamesUnusedWords(word)) {
      return true;
    }
  }
  return false;
}

// A heading that no column reads and that the list of unused headings does not know, yet that
// contains 超高, 加宽, 半径 or 宽 anywhere. Example: "最大超高" is true. "超高方式" is false, being a known
// unused heading, and "I2" is false, being a read column.
bool MayHoldComputedValue(std::string_view header) {
  if (ColumnOfHeader(header) || IsUnusedHeading(header)) {
    return false;
  }
  const std::string normal = NormalizedHeader(header);
  for (const std::string_view word : {"超高", "加宽", "半径", "宽"}) {
    if (normal.find(word) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// Gathers the route's heading rules for the header search: which cells name a column it reads,
// which name one it knows and leaves out, and how a lower heading reads under a group heading.
HeaderWords RouteHeaderWords() {
  HeaderWords words;
  words.known = [](std::string_view cell) { return ColumnOfHeader(cell).has_value(); };
  words.unused = [](std::string_view cell) { return IsUnusedHeading(cell); };
  // Under a group heading that names the angle column (such as 转角值), 左, 左偏 or 左转 becomes 左偏角 and
  // the right-hand forms become 右偏角, so ColumnOfHeader can give LeftAngle or RightAngle. Any other
  // lower heading is returned as written, and the group heading does not go into the result.
  words.under_group = [](std::string_view group, std::string_view lower) {
    if (ColumnOfHeader(group) == RouteColumn::Angle) {
      const std::string turn = NormalizedHeader(lower);
      if (turn == "左" || turn == "左偏" || turn == "左转") {
        return std::string("左偏角");
      }
      if (turn == "右" || turn == "右偏" || turn == "右转") {
        return std::string("右偏角");
      }
    }
    return std::string(lower);
  };
  return words;
}
