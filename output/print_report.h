// The printed report of a calculation, built as a value.
#pragma once

#include <functional>
#include <string>

#include "base/calc_record.h"
#include "base/report.h"

// The report of the record's last run: printer set-up, heading block, then one row per computed
// section, at fixed character columns. Reads the record only.
Report BuildReport(const CalcRecord& record);

// Builds the report and hands it to `deliver`; once it went out, the record's CaseText holds its
// case description (kept as it was when no case matches). What `deliver` answered.
Delivery DeliverCalcReport(CalcRecord& record,
                           const std::function<Delivery(const Report&)>& deliver);

// The footer of page `page` of `pages`, centred at every page's bottom margin: "第 2 页  共 8 页".
std::string PageFooter(int page, int pages);
