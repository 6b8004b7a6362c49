// The route window's texts, independent of the locale.
#include "app/route_window_texts.h"

#include "files/route_dxf.h"
#include "notation/number_text.h"
#include "notation/station_notation.h"
#include "route/computing/transition_check.h"
#include "route/presenting/route_messages.h"
#include "route/presenting/route_report.h"
#include "route/presenting/setting_refusals.h"
#include "route/presenting/speed_texts.h"
#include "route/reading/delimited_text.h"

namespace route_note {

// The title joins kRouteReportTitle and the file's name with " — "; an empty name, a table not yet
// saved to a file, shows 未命名 instead, so "直曲表.csv" gives the title followed by " — 直曲表.csv".
std::string WindowTitle(const std::string& file_name) {
  return std::string(kRouteReportTitle) + " — " + (file_name.empty() ? "未命名" : file_name);
}

std::string Status(const RouteResult& result) {
  // The count adds the curve table's, the fields' and the station equations' problems, so the "N
  // 处输入有误" below counts all three lists.
  const std::size_t count =
      result.problems.size() + result.field_problems.size() + result.equation_problems.size();
  // An empty table is no mistake yet: the window has only just been opened or cleared.
  if (count == 1 && result.problems.size() == 1 &&
      result.problems.front().fault == RouteFault::NoCurves) {
    // This prompt is chosen only when NoCurves is the sole problem of all three lists: NoCurves
    // together with one field problem makes a count of 2 and is reported as an input error.
    return kEmptyTable;
  }
  if (count == 0) {
    // Every valid run starts with the curve and section counts; each later part is appended behind
    // "；" in this order: failing transitions, the first sign note, the design speed's notes, then
    // the reader's notes.
    std::string status = WholeNumberText(result.route.curves.size()) + " 条曲线，" +
                         WholeNumberText(result.sections.sections.size()) + " 个断面";
    if (const std::size_t failing = FailingCount(result.checks); failing > 0) {
      status += "；" + WholeNumberText(failing) + " 个超高渐变段未通过检查";
    }
    if (!result.sign_notes.empty()) {
      status += "；提示：" + SignWarningMessage(result.sign_notes.front());
    }
    // The design speed's notes: the first in full, the others counted.
    if (!result.speed_notes.empty()) {
      status += "；提示：" + SpeedNoteMessage(result.speed_notes.front());
      // With three speed notes the first is written in full and "（另有 2 条设计速度提示）" counts the other
      // two.
      if (result.speed_notes.size() > 1) {
        status += "（另有 " +
                  WholeNumberText(static_cast<long long>(result.speed_notes.size() - 1)) +
                  " 条设计速度提示）";
      }
    }
    if (!result.notes.empty()) {
      // The reader's notes are counted in full, but only the first is quoted: four notes give "；4
      // 条提示：" and the first note's message.
      status += "；" + WholeNumberText(static_cast<long long>(result.notes.size())) + " 条提示：" +
                RouteNoteMessage(result.notes.front());
    }
    return status;
  }
  // The problem quoted is the first of the first non-empty list, in the order curve table, fields,
  // station equations; with no cell problems, two field problems and one equation problem the line
  // is "3 处输入有误：" and the first field's refusal.
  const std::string first = !result.problems.empty() ? CellProblem(result.problems.front())
                            : !result.field_problems.empty()
                                ? SettingRefusalMessage(result.field_problems.front())
                                : EquationProblem(result.equation_problems.front());
  return WholeNumberText(count) + " 处输入有误：" + first;
}

std::string ResultsCaption(const RouteResult& shown, bool out_of_date) {
  std::string caption;
  // Without curves there is no range to show, so the caption is empty, or only the out-of-date
  // note when that is asked for.
  if (!shown.route.curves.empty()) {
    caption = "桩号 " + FormatStation(RangeStart(shown.route, shown.settings), "K") + " — " +
              FormatStation(RangeEnd(shown.route, shown.settings), "K") + "，DL " +
              ShortMetres(shown.settings.interval) + " m";
  }
  if (out_of_date) {
    caption += "（已过期：输入有误，显示的是上一次有效输入的结果）";
  }
  return caption;
}

std::string EquationProblem(const RouteProblem& problem) {
  // The size of a text too large to be read names the table itself.
  const bool named =
      problem.fault == RouteFault::TooLarge || problem.fault == RouteFault::TooManyLines;
  // Every other fault is prefixed with kEquationsTable so that a row's message names the 断链 table.
  return (named ? std::string() : std::string(kEquationsTable)) + RouteProblemMessage(problem);
}

namespace {

// The crown's magnitude as written: "2" of "+2".
std::string Magnitude(const std::string& i1) {
  // Only leading plus signs and spaces are skipped: "+2" and " + 2.5" give "2" and "2.5"; an I1 of
  // nothing but those characters gives an empty string.
  const std::size_t first = i1.find_first_not_of("+ ");
  return first == std::string::npos ? std::string() : i1.substr(first);
}

}  // namespace

std::string CellProblem(const RouteProblem& problem) {
  // A crown of unknown sign gets its own text, quoting the row's line and its I1; every other
  // fault uses RouteProblemMessage.
  if (problem.fault == RouteFault::CrownSignUnknown) {
    // The window asks which reading holds; unanswered, the field 路拱横坡 I1 still decides.
    return "曲线表中每条曲线的路拱横坡 I1 都是正值（第 " + WholeNumberText(problem.line) +
           " 行为 " + problem.text + "）。" + CrownReadingsText(problem.text) +
           "请重新打开曲线表选择读法，或在 路拱横坡 I1 中给出路拱横坡（例如 -2）代替表中的 I1。";
  }
  return RouteProblemMessage(problem);
}

std::string CrownQuestion(const std::string& i1) {
  return "曲线表中每条曲线的路拱横坡 I1 都是正值（如 " + i1 + "）。" + CrownReadingsText(i1) +
         "\n请选择表中 I1 的读法，本表以后按此读取：";
}

std::string CrownAsMagnitude(const std::string& i1) {
  // The sign is stripped first and then written again, so "+2" reads "-2" here and "+2" in
  // CrownAsWritten rather than "-+2" or "++2".
  return "按大小读取：路拱横坡 -" + Magnitude(i1);
}

std::string CrownAsWritten(const std::string& i1) {
  return "照写：边缘高于中线 +" + Magnitude(i1);
}

std::string CellNote(const RouteNote& note) {
  return "提示：" + RouteNoteMessage(note);
}

std::string CurveCheckNote(const std::string& failures) {
  return "检查：" + failures;
}

std::string CriteriaCaption(const std::string& file_name, std::size_t rows) {
  // The row count is left out when no criteria table is chosen.
  if (file_name.empty()) {
    return "超高取值表：未选";
  }
  return "超高取值表：" + file_name + "（" + WholeNumberText(static_cast<long long>(rows)) +
         " 行）";
}

std::string CriteriaOpened(const std::string& path, std::size_t rows) {
  return "已打开超高取值表 " + path + "（" + WholeNumberText(static_cast<long long>(rows)) +
         " 行）";
}

std::string TableCopied(std::size_t rows) {
  return "已复制超高表 " + WholeNumberText(rows) + " 行（含表头），可粘贴到 WPS 或 Excel";
}

std::string TableExported(const std::string& path, std::size_t rows) {
  return "超高表已导出为 " + path + "（" + WholeNumberText(rows) + " 行）";
}

std::string WorkbookExported(const std::string& path, std::size_t rows) {
  return "超高表已导出为 " + path + "（" + WholeNumberText(rows) + " 行，另有检查表）";
}

std::string DrawingExported(const std::string& path) {
  // The two font names come from kDrawingFont and kDrawingBigFont, so this message follows
  // whatever fonts the drawing names.
  return "超高方式图已导出为 " + path + "（AutoCAD 2000 DXF，文字用 " + kDrawingFont + " 与 " +
         kDrawingBigFont + "）";
}

std::string EquationsOpened(const std::string& path, std::size_t rows) {
  return "已打开断链表 " + path + "（" + WholeNumberText(rows) + " 行）";
}

std::string ElevationProblem(const char* table, const RouteProblem& problem) {
  // A const char* plus a std::string uses std::string's operator+, so no conversion is needed on
  // this side.
  return table + RouteProblemMessage(problem);
}

std::string ElevationOpenFailed(const char* table) {
  // The first operand is wrapped in std::string because two character pointers cannot be added.
  return std::string("无法打开") + table + "：";
}

std::string ElevationOpened(const char* table, const std::string& path, std::size_t rows) {
  return std::string("已打开") + table + " " + path + "（" + WholeNumberText(rows) + " 行）";
}

std::string ProfileStatus(const ProfileAnswer& answer, bool section, std::size_t rows) {
  // Each check below returns at once, so only the first refusal is shown, in the order profile,
  // ground line, range, cross section; every non-empty result begins with "；" so that it can be
  // appended to Status.
  if (!answer.profile_given) {
    return "";
  }
  if (!answer.profile.ok()) {
    return "；" + ElevationProblem(kProfileTable, answer.profile.problems.front());
  }
  // The ground line is judged only when one was given; a missing ground line alone refuses
  // nothing.
  if (answer.ground_given && !answer.ground.ok()) {
    return "；" + ElevationProblem(kGroundTable, answer.ground.problems.front());
  }
  if (answer.range_problem) {
    return "；" + SubgradeRangeMessage(*answer.range_problem);
  }
  if (!section) {
    return "；" + SubgradeWithoutSectionText(SectionGivenIn::Fields);
  }
  return "；路基设计表 " + WholeNumberText(rows) + " 行";
}

std::string SubgradeExported(const std::string& path, std::size_t rows) {
  return "路基设计表已导出为 " + path + "（" + WholeNumberText(rows) + " 行）";
}

std::string SheetQuestion(const std::string& file_name, std::size_t sheets, const char* table) {
  return "工作簿“" + file_name + "”有 " + WholeNumberText(sheets) + " 个工作表，请选择" + table +
         "所在的工作表：";
}

std::string SheetRead(const std::string& sheet) {
  return "工作表“" + sheet + "”";
}

std::string SavedBesideName(const std::string& stem) {
  // The stem "直曲表3" gives "直曲表3-超高.csv", whichever extension the opened file had.
  return stem + "-超高.csv";
}

std::string SheetLossQuestion(const std::string& file_name, const SheetLoss& loss) {
  std::string lost;
  // Rows above the header and dropped columns are listed together: 2 rows and the columns 备注 and
  // 图号 give "表头上方的 2 行，列 备注、图号"; "，" is written only when the rows came first.
  if (loss.lines_above > 0) {
    lost += "表头上方的 " + WholeNumberText(loss.lines_above) + " 行";
  }
  if (!loss.columns.empty()) {
    std::string names;
    for (const std::string& column : loss.columns) {
      // "、" goes before every name except the first, so no separator leads or trails.
      names += (names.empty() ? "" : "、") + column;
    }
    lost += (lost.empty() ? "" : "，") + std::string("列 ") + names;
  }
  return "“" + file_name + "”是打开的曲线表，其中有本窗口不保存的内容：" + lost +
         "。保存到此文件，这些内容将丢失。仍要覆盖此文件吗？";
}

std::string RouteSaved(const std::string& path, std::size_t curves) {
  return "曲线表已保存为 " + path + "（" + WholeNumberText(curves) + " 行）";
}

std::string RouteOpened(const std::string& path, std::size_t curves) {
  return "已打开曲线表 " + path + "（" + WholeNumberText(curves) + " 行）";
}

std::string PasteTooLarge() {
  // The limit is written in whole megabytes: integer division rounds down, so a limit of 5.5 ×
  // 1024 × 1024 bytes would show as 5.
  return std::string(kPasteRefused) + "粘贴的内容过大：曲线表不超过 " +
         WholeNumberText(kMaxTableBytes / (1024 * 1024)) + " MB，请分批粘贴";
}

std::string PasteRefusal(const CellsPaste& paste) {
  // Too large is checked before the paste's problem and is reported even if that problem is ok; an
  // ok paste that is not too large gives "".
  if (paste.too_large) {
    return PasteTooLarge();
  }
  return paste.problem.ok() ? "" : kPasteRefused + RouteProblemMessage(paste.problem);
}

std::string PasteNote(const CellsPaste& paste) {
  // A paste that changed nothing gives no note, and neither does a refused one.
  if (!paste.change) {
    return "";
  }
  const std::string pasted =
      paste.header ? Pasted(paste.rows, paste.header_lines, paste.columns) : Pasted(paste.rows);
  if (paste.equations.empty()) {
    return pasted;
  }
  // Station equations found in curve rows are counted after the paste's own text: "已粘贴 3 行，曲线行中的断链
  // 1 处移入断链表".
  return pasted + "，曲线行中的断链 " + WholeNumberText(paste.equations.size()) + " 处移入断链表";
}

std::string Pasted(std::size_t rows) {
  return "已粘贴 " + WholeNumberText(rows) + " 行";
}

std::string Pasted(std::size_t rows, std::size_t header_lines,
                   const std::vector<std::string>& columns) {
  std::string names;
  for (const std::string& column : columns) {
    names += (names.empty() ? "" : "、") + column;
  }
  // Columns {交点, K1, K2} with 3 rows and 2 header lines give "已粘贴 3 行，表头 2 行，列 交点、K1、K2".
  return Pasted(rows) + "，表头 " + WholeNumberText(header_lines) + " 行，列 " + names;
}

std::string UndoStepsDropped(std::size_t steps) {
  return "撤销记录已满，最早的 " + WholeNumberText(steps) + " 步已不能撤销";
}

}  // namespace route_note
