// The calculation table's cells and its two written forms, independent of the locale.
#include "output/section_table.h"

#include "notation/number_text.h"
#include "notation/station_notation.h"

TextTable SectionTable(const CalcRecord& record) {
  TextTable table;
  // Without computed sections not even the header row is made, so the clipboard text comes out
  // empty and the CSV holds only the byte-order mark.
  if (record.ComputedSections <= 0) {
    return table;
  }
  // One row per section plus the header row.
  table.reserve(static_cast<std::size_t>(record.ComputedSections) + 1);
  table.push_back({"序号", "桩号", "桩号（米）", "距起点 Lp（米）", "左侧横坡 Ip(L)（%）",
                   "右侧横坡 Ip(R)（%）"});
  for (int i = 1; i <= record.ComputedSections; ++i) {
    const double station = record.Stations[i];
    // The station appears twice: in K notation as a text cell, which the writers may guard, and as
    // a three-decimal number cell; the number, Lp and slope columns are verbatim number cells.
    table.push_back({NumberCell(WholeNumberText(i)), FormatStation(station, "K"),
                     NumberCell(FormatFixed(station, 3)),
                     NumberCell(FormatFixed(station - record.K1, 3)),
                     NumberCell(FormatThreeDecimals(record.LeftSlopes[i])),
                     NumberCell(FormatThreeDecimals(record.RightSlopes[i]))});
  }
  return table;
}

std::string ClipboardText(const CalcRecord& record) {
  return TabSeparatedText(SectionTable(record));
}

std::string CsvFileBytes(const CalcRecord& record) {
  return CsvBytes(SectionTable(record));
}

std::string TableExportedNote(const std::string& path, std::size_t lines) {
  return "计算表已导出为 " + path + "（" + WholeNumberText(lines) + " 行）";
}

std::string TableExportFailedNote(const std::string& path, const std::string& reason) {
  return "计算表未能导出为 " + path + "：" + reason;
}

std::string TableCopiedNote(std::size_t lines) {
  return "计算表已复制到剪贴板（" + WholeNumberText(lines) + " 行）";
}

std::string NoTableNote() {
  return "尚未计算，没有计算表";
}

std::string ExportFileStem(const CalcRecord& record) {
  std::string stem = "超高渐变段横坡计算表";
  // The K1～K2 range is added only after a calculation, because before one the record's stations
  // mean nothing.
  if (record.ComputedSections > 0) {
    stem += ' ';
    stem += FormatStation(record.K1, "K");
    stem += "～";
    stem += FormatStation(record.K2, "K");
  }
  return stem;
}
