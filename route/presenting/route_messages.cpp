// The messages of the route reader and of the route's computation.
#include "route/presenting/route_messages.h"

#include "entry/slope_sign.h"
#include "notation/number_text.h"
#include "notation/station_notation.h"
#include "route/model/route_limits.h"
#include "route/presenting/section_fields.h"
#include "route/reading/delimited_text.h"
#include "route/reading/equations_table.h"
#include "route/reading/section_settings.h"

namespace {

// "第 3 行 K2：", or "第 3 行：" for the line as a whole.
std::string Where(const RouteProblem& problem, bool with_column) {
  // The place always ends in a full-width colon. The column is added only when asked for and
  // known.
  std::string where = "第 " + WholeNumberText(problem.line) + " 行";
  if (with_column && problem.column != TableColumn::None) {
    where += ' ';
    where += ColumnName(problem.column);
  }
  return where + "：";
}

// What a note says, after its place.
std::string NoteText(const RouteNote& note) {
  // Each kind maps to a fixed text, with the note's value, other and text filled in where the kind
  // uses them.
  switch (note.kind) {
    case NoteKind::LineAboveHeader:
      return "表头之前的行，未读";
    case NoteKind::UnknownHeading:
      return "表头上方的一行（" + note.text + "）没有可识别的列名，未读";
    case NoteKind::HeaderJoined:
      return "与下一行合为表头";
    case NoteKind::UnplacedHeading:
      return "列“" + note.text + "”未识别，未读";
    case NoteKind::EquationRow:
      // The equation is rebuilt from the note's value, other and line, taken in the order of
      // StationEquation's members.
      return "断链 " + EquationText({note.value, note.other, note.line}) + "，按断链读入，不是曲线";
    case NoteKind::EquationBesideCurve:
      return "断链 " + EquationText({note.value, note.other, note.line}) +
             "，按断链读入，本行仍为曲线";
    case NoteKind::EndPointRow:
      return note.text + "，不是曲线，未读";
    case NoteKind::NoCurveCells:
      return "没有曲线的转向、桩号和超高，未读";
    case NoteKind::NoSuperelevationSpan:
      return "不设超高，没有桩号，不列入超高表";
    case NoteKind::NoSuperelevation:
      return "不设超高";
    case NoteKind::SlopeFromCriteria:
      // An `other` of 0 means the lookup found no superelevation; otherwise it is the slope taken.
      return note.other == 0 ? "按半径 " + ShortMetres(note.value) + " m 查超高取值表：不设超高"
                             : "按半径 " + ShortMetres(note.value) + " m 查超高取值表，取 " +
                                   ShortMetres(note.other);
    case NoteKind::CrownGiven:
      return "路拱横坡取 " + ShortMetres(note.value);
    case NoteKind::CrownAsMagnitude:
      return "表中路拱横坡 I1 均为正值，按其大小读取：路拱横坡取负值";
    case NoteKind::CrownGivenInstead:
      return "表中路拱横坡 I1 均为正值，取给出的路拱横坡 " + ShortMetres(note.value) +
             "，不取表中的 " + note.text;
    case NoteKind::RepeatedStation:
      return "桩号在长链重复的一段之中，取其第一次出现处（累距 " + FormatFixed(note.value, 3) +
             " m），请核对";
    case NoteKind::EquationsApart:
      return "断链表另行给出，此处的断链表未读";
    case NoteKind::RadiusRepeated:
      return "半径与第 " + WholeNumberText(note.other_line) + " 行相同而超高不同，取第 " +
             WholeNumberText(note.other_line) + " 行的超高 " + FormatThreeDecimals(note.value) +
             " %，本行未用";
    case NoteKind::EqualGrades:
      return "两侧坡度相同，不设竖曲线";
    case NoteKind::GradeUnlikeComputed:
      // The difference is given as the table's value minus the computed one. For example, 2.5000
      // against 2.4987 gives 0.0013.
      return "表中坡度 " + FormatFixed(note.value, 4) + " %，由桩号和高程算得 " +
             FormatFixed(note.other, 4) + " %，相差 " + FormatFixed(note.value - note.other, 4) +
             " %；按算得的坡度计算";
    case NoteKind::CurveColumnUnused:
      return "未用，竖曲线按列“" + note.text + "”计算";
  }
  // This is reached only by a kind outside the named cases.
  return "";
}

// "竖曲线切线长 T = 80.000 m".
std::string TangentText(const RouteProblem& problem) {
  return "竖曲线切线长 T = " + FormatFixed(problem.length, 3) + " m";
}

}  // namespace

std::string RouteProblemMessage(const RouteProblem& problem) {
  // Any table other than the four named kinds is called the curve table.
  const char* table = problem.table == TableKind::Criteria    ? "超高取值表"
                      : problem.table == TableKind::Equations ? "断链表"
                      : problem.table == TableKind::Profile   ? "变坡点表"
                      : problem.table == TableKind::Ground    ? "地面线表"
                                                              : "曲线表";
  switch (problem.fault) {
    case RouteFault::None:
      return "";
    case RouteFault::TooLarge:
      // The limit is divided by 1024 × 1024 to be shown in MB; 16777216 shows as 16.
      return std::string("文件过大：") + table + "不超过 " +
             WholeNumberText(problem.limit / (1024 * 1024)) + " MB，请检查是否选错了文件。";
    case RouteFault::TooManyLines:
      return std::string("行数过多：") + table + "不超过 " + WholeNumberText(problem.limit) +
             " 行，请检查是否选错了文件。";
    case RouteFault::TooManyCells:
      return "第 " + WholeNumberText(problem.line) + " 行单元格过多：每行不超过 " +
             WholeNumberText(problem.limit) + " 个单元格。";
    case RouteFault::CellTooLong:
      return "第 " + WholeNumberText(problem.line) + " 行有单元格过长：每个单元格不超过 " +
             WholeNumberText(problem.limit) + " 字节。";
    case RouteFault::UnknownEncoding:
      return "第 " + WholeNumberText(problem.line) + " 行第 " + WholeNumberText(problem.byte) +
             " 个字节：无法读取文件的文字，应为 UTF-8 或 GB18030（GBK）编码的文本。Excel 或 WPS "
             "表格文件请先另存为 CSV。";
    case RouteFault::UnclosedQuote:
      return "第 " + WholeNumberText(problem.line) + " 行的单元格以双引号开头，但引号没有闭合。";
    case RouteFault::NoHeader:
      // The empty-table text depends on the table. Curves, and any kind not named, fall through to
      // the curve table's text below.
      switch (problem.table) {
        case TableKind::Criteria:
          return "超高取值表是空的：第一行应为表头，列出 半径、超高。";
        case TableKind::Equations:
          return "断链表是空的：第一行应为表头，列出 断链前桩号、断链后桩号（或一列 断链）。";
        case TableKind::Profile:
          return "变坡点表是空的：第一行应为表头，列出 变坡点桩号、高程、竖曲线半径。";
        case TableKind::Ground:
          return "地面线表是空的：第一行应为表头，列出 桩号、地面高程。";
        case TableKind::Curves:
          break;
      }
      return "曲线表是空的：第一行应为表头，列出 交点、转向、K1、K2、K3、K4、I1、I2。";
    case RouteFault::MissingColumn:
      // The PVI table and the ground line are read beside the curves: their refusals say which.
      return std::string(problem.table == TableKind::Profile || problem.table == TableKind::Ground
                             ? table
                             : "") +
             "缺少列 " + ColumnName(problem.column);
    case RouteFault::UnplacedValueHeading:
      return Where(problem, false) + "列“" + problem.text +
             "”未识别，可能是计算所用的超高、加宽、宽度 B′ 或半径：请改用可识别的列名（I2、加宽、"
             "B′、R），或删去此列。";
    case RouteFault::BadCell:
      // For BadCell the problem must carry a kind, since it is dereferenced here.
      return Where(problem, true) + RefusalExplanation(*problem.kind, problem.refusal);
    case RouteFault::BadWidth:
      return Where(problem, true) +
             "宽度须大于零，以米计（中线至边缘），例如 3.75；留空时用整条路线的宽度。";
    case RouteFault::BadWidening:
      return Where(problem, true) + WideningAccepted();
    case RouteFault::StationBeyondLimit:
      return Where(problem, true) + StationBeyondLimitText(problem.text);
    case RouteFault::SlopeBeyondLimit:
      return Where(problem, true) + "横坡“" + problem.text + "”超出 ±" +
             WholeNumberText(kMaxSlopePercent) + " %：道路的横坡不超过 ±" +
             WholeNumberText(kMaxSlopePercent) + " %。";
    case RouteFault::WidthBeyondLimit:
      return Where(problem, true) + WidthBeyondLimitText(problem.text);
    case RouteFault::TransitionTooShort:
      // Here `station` holds the transition's length. It is shown to seven decimals, so a length
      // just short of the limit does not print as equal to it.
      return Where(problem, true) + "超高渐变段长 " + FormatFixed(problem.station, 7) +
             " m，短于 " + FormatFixed(kMinTransitionMetres, 3) +
             " m：桩号写到毫米，渐变段须不短于 " + FormatFixed(kMinTransitionMetres, 3) + " m。";
    case RouteFault::StationsOutOfOrder:
      return Where(problem, false) + "桩号须满足 K1 < K2 ≤ K3 < K4。";
    case RouteFault::CurvesOverlap:
      // Here `station` holds the previous curve's K4.
      return Where(problem, true) + "在上一曲线的 K4（" + FormatStation(problem.station, "K") +
             "）之前，两条曲线的超高段重叠。";
    case RouteFault::NoCurves:
      return "曲线表只有表头，没有曲线。";
    case RouteFault::NoDirection:
      return Where(problem, true) +
             "看不出转向：转角没有写明左或右，表中也没有负的转角，无从判断不带符号的转角。请写明左"
             "或右"
             "（Z、Y、L、R），或以带符号的转角表示转向（左偏为负数，右偏为正数）。";
    case RouteFault::TwoAngles:
      return Where(problem, false) + "左偏角与右偏角须填且只填一个。";
    case RouteFault::CircularWithoutLc:
      return Where(problem, false) + "圆曲线未设缓和曲线，须给出超高渐变段长度 Lc";
    case RouteFault::BadLength:
      return Where(problem, true) + "须为大于零的长度，以米计，例如 70。";
    case RouteFault::RadiusBeyondLimit:
      // The radius limit is turned into a whole number for WholeNumberText.
      return Where(problem, true) + "半径“" + problem.text + "”超出 " +
             WholeNumberText(static_cast<long long>(kMaxRadiusMetres)) +
             " m：道路的圆曲线半径不超过 " +
             WholeNumberText(static_cast<long long>(kMaxRadiusMetres)) + " m。";
    case RouteFault::MissingI1:
      return Where(problem, true) +
             "缺少路拱横坡：请在曲线表中填写，或用选项 --i1（路线窗口中为 路拱横坡 I1）给出。";
    case RouteFault::MissingI2:
      return Where(problem, true) +
             "超高横坡为空：请填写全超高横坡 I2，不设超高时填 0 或 不设；或用选项 --criteria"
             "（路线窗口中为 打开超高取值表…）给出超高取值表，按半径查取。";
    case RouteFault::CrownSignUnknown:
      // This names no cell. The line and its I1 text are given inline, and the two readings follow
      // from CrownReadingsText.
      return "曲线表中每条曲线的路拱横坡 I1 都是正值（第 " + WholeNumberText(problem.line) +
             " 行为 " + problem.text + "）。" + CrownReadingsText(problem.text) +
             "请用选项 --i1-magnitude 按大小读取，或用 --i1 给出路拱横坡（例如 --i1 -2）代替表中的 "
             "I1。";
    case RouteFault::EquationRowUnread:
      return Where(problem, true) +
             "断链行中没有“断链前桩号=断链后桩号”的单元格，例如 "
             "K1+500=K1+480。";
    case RouteFault::EquationUnlike:
      return Where(problem, true) + "“" + problem.text + "”与其桩号不符：" +
             EquationText({problem.station, problem.length, problem.line}) +
             "。请核对断链的桩号、长链或短链及其长度。";
    case RouteFault::MissingRadius:
      return Where(problem, true) + "缺少半径，无法从超高取值表查得 I2。";
    case RouteFault::RadiusBelowCriteria:
      return Where(problem, true) + "半径小于超高取值表的最小半径 " + ShortMetres(problem.station) +
             " m，表中查不到 I2。";
    case RouteFault::EquationWithoutJump:
      return Where(problem, false) + "断链前后桩号相同，不是断链。";
    case RouteFault::EquationOutOfOrder:
      return Where(problem, false) + "断链须按路线次序：其断链前桩号须在上一断链的断链后桩号之后。";
    case RouteFault::NoEquations:
      return "断链表只有表头，没有断链。";
    case RouteFault::StationNotPlaced:
      // Profile and ground rows must run in order. An empty text means no segment holds the
      // station; otherwise the text is the previous row's station.
      if (problem.table == TableKind::Profile || problem.table == TableKind::Ground) {
        return Where(problem, true) +
               (problem.text.empty()
                    ? "没有一段桩号含有此桩号：它落在短链缺少的桩号之中。"
                    : "须在上一行的桩号（" + problem.text +
                          "）之后：各行按路线次序排列，桩号不重复；有断链时，也可能落在短链缺少"
                          "的桩号之中。");
      }
      return Where(problem, true) +
             (problem.text.empty()
                  ? "没有一段桩号含有此桩号：它落在短链缺少的桩号之中。"
                  : "断链所分的各段桩号中，没有一段在上一桩号（" + problem.text +
                        "）之后含有此桩号：它落在短链缺少的桩号之中，或次序颠倒。");
    case RouteFault::StationUnread:
      return Where(problem, true) +
             (problem.text.empty()
                  ? "缺少桩号：应写成以米计的数或 K12+345.678。"
                  : "“" + problem.text + "”不是桩号：应写成以米计的数或 K12+345.678。");
    case RouteFault::BadElevation:
      return Where(problem, true) + "须为以米计的高程，在 ±" +
             WholeNumberText(kMaxElevationMetres) + " m 之内，例如 427.68。";
    case RouteFault::BadVerticalCurve:
      return Where(problem, true) + "须为大于零的长度，以米计，例如 2000；不设竖曲线的变坡点留空。";
    case RouteFault::VerticalRadiusTooSmall:
      // The column tells whether the text is the radius itself or the value it was computed from.
      return Where(problem, true) +
             (problem.column == TableColumn::VerticalRadius
                  ? "竖曲线半径“" + problem.text + "”"
                  : "由“" + problem.text + "”算得的竖曲线半径") +
             "小于 " + ShortMetres(kMinVerticalRadiusMetres) + " m：道路的竖曲线半径不小于 " +
             ShortMetres(kMinVerticalRadiusMetres) + " m。";
    case RouteFault::PviAtSameStation:
      return Where(problem, true) + "与上一变坡点（" + problem.text +
             "）在同一桩号：桩号写到毫米，相邻的变坡点须相距不少于 " +
             FormatFixed(kMinIntervalMetres, 3) + " m。";
    case RouteFault::GradeBeyondLimit:
      return Where(problem, true) + "与上一变坡点之间的纵坡 " + FormatFixed(problem.value, 3) +
             " % 超出 ±" + WholeNumberText(kMaxGradePercent) + " %：道路的纵坡不超过 ±" +
             WholeNumberText(kMaxGradePercent) + " %。";
    case RouteFault::TwoVerticalRadii:
      return Where(problem, false) +
             "凸曲线半径与凹曲线半径只填一个：凸形竖曲线填前者，凹形填后者。";
    case RouteFault::GroundUnlikeAtEquation:
      return Where(problem, true) + "与第 " + WholeNumberText(problem.other_line) +
             " 行同为断链处的地面，高程却不同：断链前后桩号是同一处，地面高程应相同。";
    case RouteFault::BadGrade:
      return Where(problem, true) + "须为以百分数计的坡度，上坡为正，下坡为负，例如 -2.5。";
    case RouteFault::TooFewPoints:
      return "变坡点表至少须有起点和终点两个变坡点。";
    case RouteFault::CurveAtEnd:
      return Where(problem, true) + "起点和终点的变坡点不设竖曲线，应留空。";
    case RouteFault::CurveOnEqualGrades:
      return Where(problem, true) + "两侧坡度相同，不成竖曲线：此变坡点的竖曲线应留空。";
    case RouteFault::TangentPastPrevious:
      // Here `station` is the neighbouring point and `distance` the gap to it, which the tangent
      // exceeds.
      return Where(problem, true) + TangentText(problem) + "，超过至上一变坡点（" +
             FormatStation(problem.station, "K") + "）的距离 " + FormatFixed(problem.distance, 3) +
             " m：竖曲线伸过了相邻的变坡点。";
    case RouteFault::TangentPastNext:
      return Where(problem, true) + TangentText(problem) + "，超过至下一变坡点（" +
             FormatStation(problem.station, "K") + "）的距离 " + FormatFixed(problem.distance, 3) +
             " m：竖曲线伸过了相邻的变坡点。";
    case RouteFault::VerticalCurvesOverlap:
      return Where(problem, true) + TangentText(problem) + "，竖曲线起点在上一竖曲线（第 " +
             WholeNumberText(problem.other_line) + " 行）的终点之前 " +
             FormatFixed(problem.distance, 3) + " m：两条竖曲线重叠。";
    case RouteFault::NoGround:
      return "地面线表只有表头，没有地面高程。";
    case RouteFault::NoCriteria:
      return "超高取值表只有表头，没有数值。";
    case RouteFault::TooManySections:
      return "计算断面过多：不超过 " + WholeNumberText(problem.limit) +
             " 个，请加大断面间距或缩小桩号范围。";
    case RouteFault::SlopeOutOfRange:
      return Where(problem, false) + "计算结果超出数值范围，请检查 I1 和 I2。";
  }
  // This is reached only by a fault outside the named cases.
  return "";
}

std::string CrownReadingsText(const std::string& i1) {
  std::string magnitude = i1;
  // Leading plus signs and spaces are stripped, so "+2" reads as 2 in the first reading. An input
  // made only of those characters leaves an empty magnitude.
  magnitude.erase(0, magnitude.find_first_not_of("+ "));
  return "可有两种读法：一是表中写的是路拱横坡的大小，路拱横坡实为 -" + magnitude +
         "（边缘低于中线，通常如此）；二是照写为正值 " + i1 +
         "（边缘高于中线，外侧边缘始终不经过水平）。";
}

std::string RouteNoteMessage(const RouteNote& note) {
  std::string where;
  if (note.line > 0) {
    where = "第 " + WholeNumberText(note.line) + " 行";
    if (note.column != TableColumn::None) {
      where += ' ';
      where += ColumnName(note.column);
    }
    where += "：";
  }
  return where + NoteText(note);
}

std::string SignWarningMessage(const SignWarning& warning) {
  std::string where = "第 " + WholeNumberText(warning.line) + " 行";
  // The row's name is added only when the warning has one.
  if (!warning.name.empty()) {
    where += " " + warning.name;
  }
  return where + "：" + kSameSignNote;
}

std::string ElevationProblemMessage(const char* table, const RouteProblem& problem) {
  // The table's name is prefixed only to a problem of one row, one whose fault IsOfWholeText does
  // not mark as of the whole text.
  const bool of_row = problem.line > 0 && !IsOfWholeText(problem.fault);
  return (of_row ? std::string(table) : std::string()) + RouteProblemMessage(problem);
}

std::string ElevationNoteMessage(const char* table, const RouteNote& note) {
  // As for problems, the table's name goes only before a note on a row.
  return (note.line > 0 ? std::string(table) : std::string()) + RouteNoteMessage(note);
}

std::string WorkbookFaultMessage(const WorkbookSheet& sheet) {
  // "工作表“曲线”的", or nothing when the sheet is not known yet.
  const std::string of_sheet = sheet.sheet.empty() ? "" : "工作表“" + sheet.sheet + "”的";
  // "第 3 行 B3" for a cell's reference, the reference alone when it names no row.
  const auto cell_place = [&] {
    // Only the parsed row is used; the column is filled but not read.
    int column = 0;
    int row = 0;
    return CellReference(sheet.detail, column, row)
               ? "第 " + WholeNumberText(row) + " 行 " + sheet.detail
               : sheet.detail;
  };
  const std::string resave = "请在 Excel 或 WPS 中打开后重新保存，或另存为 CSV。";
  switch (sheet.fault) {
    case WorkbookFault::None:
      return "";
    case WorkbookFault::Damaged:
      return "文件是损坏的 .xlsx 工作簿（zip 压缩包无法解开）。" + resave;
    case WorkbookFault::NotWorkbook:
      return "文件是 zip 压缩包，但不是 .xlsx 工作簿。";
    case WorkbookFault::NoSuchSheet: {
      std::string names;
      for (const std::string& name : sheet.sheets) {
        // The names are quoted and joined with 、: two sheets give “A”、“B”.
        names += (names.empty() ? "“" : "、“") + name + "”";
      }
      return "工作簿中没有名为“" + sheet.detail + "”的工作表；工作表有：" + names + "。";
    }
    case WorkbookFault::TooLarge:
      // Each limit gets its own text; an unset limit breaks out to the general text after the
      // switch.
      switch (sheet.limit) {
        case WorkbookLimit::None:
          break;
        case WorkbookLimit::FileBytes:
          return "工作簿文件过大：不超过 " + WholeNumberText(kMaxWorkbookBytes / (1024 * 1024)) +
                 " MB，不予读取。请检查是否选错了文件。";
        case WorkbookLimit::Entries:
          return "工作簿中的文件过多：不超过 " + WholeNumberText(kMaxWorkbookEntries) +
                 " 个，不予读取。请检查是否选错了文件。";
        case WorkbookLimit::PartBytes:
          return "工作簿的“" + sheet.detail + "”部分解压后超过 " +
                 WholeNumberText(kMaxWorkbookPartBytes / (1024 * 1024)) +
                 " MB，不予读取（文件本身虽小，解压后的内容超出限度）。";
        case WorkbookLimit::TotalBytes:
          return "工作簿解压后的内容超过 " +
                 WholeNumberText(kMaxWorkbookTotalBytes / (1024 * 1024)) + " MB（至“" +
                 sheet.detail + "”部分），不予读取（文件本身虽小，解压后的内容超出限度）。";
        case WorkbookLimit::Cells:
          return of_sheet + "单元格超过 " + WholeNumberText(kMaxWorkbookCells) + " 个（至单元格 " +
                 sheet.detail + "），不予读取。";
        case WorkbookLimit::Strings:
          return "工作簿的共享字符串超过 " + WholeNumberText(kMaxWorkbookCells) + " 个，不予读取。";
        case WorkbookLimit::Styles:
          return "工作簿的单元格格式超过 " + WholeNumberText(kMaxWorkbookStyles) +
                 " 种，不予读取。";
        case WorkbookLimit::Row:
          return of_sheet + "单元格 " + sheet.detail + " 超出 " + WholeNumberText(kMaxWorkbookRow) +
                 " 行，不予读取。请删除该单元格（或清除其内容和格式）后重新保存。";
        case WorkbookLimit::Column:
          return of_sheet + "单元格 " + sheet.detail + " 超出 " +
                 WholeNumberText(kMaxWorkbookColumn) + " 列（" +
                 CellReferenceText(kMaxWorkbookColumn - 1, 1).substr(0, 2) +
                 " 列之后），不予读取。请删除该单元格（或清除其内容和格式）后重新保存。";
        case WorkbookLimit::CellBytes:
          // A slash in the detail marks a part of the workbook's package rather than a cell
          // reference, and the wording follows.
          return (sheet.detail.find('/') != std::string::npos
                      ? "工作簿的“" + sheet.detail + "”部分有文字"
                      : of_sheet + "单元格 " + sheet.detail + " 的内容") +
                 "超过 " + WholeNumberText(kMaxWorkbookCellBytes) +
                 " 字节：每个单元格不超过此长度，不予读取。";
        case WorkbookLimit::ShownBytes:
          return of_sheet + "单元格显示的文字共超过 " +
                 WholeNumberText(kMaxWorkbookShownBytes / (1024 * 1024)) + " MB（至单元格 " +
                 sheet.detail + "），不予读取（文件本身虽小，单元格展开后的内容超出限度）。";
        case WorkbookLimit::SheetText:
          return of_sheet + "表格展开成文字后超过 " +
                 WholeNumberText(kMaxTableBytes / (1024 * 1024)) + " MB（表格延伸至单元格 " +
                 sheet.detail + "），不予读取。请检查表格之外远处是否有单元格，删除后重新保存。";
        case WorkbookLimit::Merges:
          return of_sheet + "合并单元格超过 " + WholeNumberText(kMaxWorkbookMerges) + " 处（至 " +
                 sheet.detail + "），不予读取。";
        case WorkbookLimit::MergedRow:
          return of_sheet + "合并单元格 " + sheet.detail + " 超出 " +
                 WholeNumberText(kMaxWorkbookRow) + " 行，不予读取。请取消该合并后重新保存。";
        case WorkbookLimit::MergedColumn:
          return of_sheet + "合并单元格 " + sheet.detail + " 超出 " +
                 WholeNumberText(kMaxWorkbookColumn) + " 列（" +
                 CellReferenceText(kMaxWorkbookColumn - 1, 1).substr(0, 2) +
                 " 列之后），不予读取。请取消该合并后重新保存。";
      }
      return "工作簿过大（解压后的内容或单元格数超出限度），不予读取。";
    case WorkbookFault::BadPart:
      return "工作簿的“" + sheet.detail + "”部分已损坏，无法读取。" + resave;
    case WorkbookFault::OldWorkbook:
      return "文件是旧版 Excel 工作簿（.xls），不能直接读取。请在 Excel 或 WPS 中用“另存为”保存为 "
             "Excel 工作簿（.xlsx）或 CSV（逗号分隔）（.csv）后再读取。";
    case WorkbookFault::Empty:
      return "文件是空的（没有任何内容），不是 .xlsx 工作簿。请检查是否选错了文件。";
    case WorkbookFault::Encrypted:
      return "工作簿设有打开密码（已加密），无法读取。请在 Excel 或 WPS 中打开，取消打开密码后"
             "重新保存，再读取。";
    case WorkbookFault::Doctype:
      return "工作簿的“" + sheet.detail +
             "”部分含有文档类型声明（DOCTYPE），Excel 和 WPS 保存的工作簿没有这种声明，"
             "为安全起见不予读取。" +
             resave;
    case WorkbookFault::FormulaWithoutValue:
      return of_sheet + cell_place() +
             "：公式没有计算结果（工作簿保存时没有算出公式的值）。请在 WPS 或 Excel "
             "中打开该工作簿并保存，使公式算出结果后再读取。";
    case WorkbookFault::NoSuchString:
      return of_sheet + cell_place() + "：引用的共享字符串不存在，工作簿已损坏。" + resave;
    case WorkbookFault::BadReference:
      return of_sheet + "单元格位置“" + sheet.detail + "”无法识别，工作簿已损坏。" + resave;
  }
  // This is reached only by a fault outside the named cases.
  return "";
}

std::string StationPlaceText(const StationPlace& place) {
  const std::string text = FormatStation(place.number, "K");
  // The accumulated distance, to the millimetre, is added only where the number repeats within a
  // long chain.
  return place.repeated ? text + "（累距 " + FormatFixed(place.distance, 3) + " m）" : text;
}

std::string StationOfPlace(const Route& route, double distance) {
  return StationPlaceText(StationPlaceOf(route, distance));
}

std::string SubgradeRangeMessage(const SubgradeRangeFault& fault) {
  return "桩号 " + StationPlaceText(fault.place) + " 在纵断面之外（变坡点表自 " +
         StationPlaceText(fault.first) + " 至 " + StationPlaceText(fault.last) +
         "），求不出设计高程：请缩小桩号范围，或补全变坡点表。";
}

std::string SubgradeWithoutSectionText(SectionGivenIn where) {
  // The wording points to the command-line options or to the window's field, as the section was to
  // be given.
  return std::string("路基设计表须给出路基横断面：") +
         (where == SectionGivenIn::Options
              ? "请用 --pavement 给出路面宽度（及 --shoulder 路肩宽度）"
              : "请在“路面宽度”中给出路面宽度（及路肩宽度）") +
         "，以求出路基宽度和边缘的设计高程";
}

std::string EquationText(const StationEquation& equation) {
  // It is a long chain when the number after the equation is below the one before. Back 1500 and
  // ahead 1480 give 长链 20.000 m; back 1480 and ahead 1500 give 短链 20.000 m.
  const bool long_chain = equation.ahead < equation.back;
  const double length =
      long_chain ? equation.back - equation.ahead : equation.ahead - equation.back;
  return FormatStation(equation.back, "K") + " = " + FormatStation(equation.ahead, "K") +
         (long_chain ? " 长链 " : " 短链 ") + FormatFixed(length, 3) + " m";
}

std::string StationBeyondLimitText(const std::string& text) {
  // An empty text gives the bare word 桩号. The limit is shown in km in the first clause and in
  // metres in the second.
  const std::string station = text.empty() ? "桩号" : "桩号“" + text + "”";
  return station + "超出 ±" + WholeNumberText(kMaxStationMetres / 1000) +
         " km：道路的桩号不超过 ±" + WholeNumberText(kMaxStationMetres) + " m。";
}

std::string WidthBeyondLimitText(const std::string& text) {
  // The lower width limit is shown to the millimetre, the upper in whole metres.
  return "宽度“" + text + "”超出范围：中线至边缘的宽度须在 " + FormatFixed(kMinWidthMetres, 3) +
         " m 至 " + FormatFixed(kMaxWidthMetres, 0) + " m 之间。";
}
