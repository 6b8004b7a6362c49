// The texts every report shares, the calculation's and the route's alike: its page footer, and
// the note once it went out.
#pragma once

#include <string>

#include "base/report.h"

// The footer of page `page` of `pages`, centred at every page's bottom margin: "第 2 页  共 8 页".
std::string PageFooter(int page, int pages);

// The note after the report called `noun` went out: "计算书已发送到打印机 PDF（作业 12，共 8 页）",
// or "计算书已保存为 /home/…/超高渐变段横坡计算书.pdf（共 8 页）".
std::string DeliveredNote(const std::string& noun, const Delivery& delivery);
