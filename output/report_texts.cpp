// The texts every report shares.
#include "output/report_texts.h"

#include "notation/number_text.h"

// The page numbers are written as whole numbers, with the current page first and the total second.
std::string PageFooter(int page, int pages) {
  return "第 " + WholeNumberText(page) + " 页  共 " + WholeNumberText(pages) + " 页";
}

std::string DeliveredNote(const std::string& noun, const Delivery& delivery) {
  // This shared tail holds the closing full-width parenthesis, and each branch opens its own.
  const std::string pages = "共 " + WholeNumberText(delivery.pages) + " 页）";
  if (!delivery.file.empty()) {
    return noun + "已保存为 " + delivery.file + "（" + pages;
  }
  // An empty file name means the report went to a printer, so only then are the printer and job
  // read.
  return noun + "已发送到打印机 " + delivery.printer + "（作业 " + WholeNumberText(delivery.job) +
         "，" + pages;
}
