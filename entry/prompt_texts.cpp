// The titles of the Calculate command's prompts.
#include "entry/prompt_texts.h"

#include "notation/number_text.h"

namespace prompt {

namespace {

std::string Titled(const std::string& where) {
  std::string title = kProgramTitle;
  title += " — ";
  title += where;
  return title;
}

}  // namespace

std::vector<std::string> PromptPieces(const std::string& text) {
  // Chinese punctuation after which a line may break, in UTF-8.
  static const char* const kBreaksAfter[] = {"，", "；", "：", "。", "、", "）"};
  std::vector<std::string> pieces;
  std::string piece;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string ch = text.substr(i, length);
    piece += ch;
    i += length;
    const bool next_is_blank = i < text.size() && text[i] == ' ';
    const bool next_is_chinese = i < text.size() && static_cast<unsigned char>(text[i]) >= 0x80;
    bool next_is_mark = i < text.size() && std::string(",:;").find(text[i]) != std::string::npos;
    bool breaks = (ch == "," || ch == ":" || ch == ";") && next_is_chinese;
    for (const char* mark : kBreaksAfter) {
      breaks = breaks || (ch == mark && !next_is_blank);
      next_is_mark = next_is_mark || text.compare(i, std::string(mark).size(), mark) == 0;
    }
    // A line never starts with a punctuation mark.
    breaks = breaks || (ch == " " && !next_is_blank && !next_is_mark);
    if (breaks && i < text.size()) {
      pieces.push_back(std::move(piece));
      piece.clear();
    }
  }
  if (!piece.empty()) {
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

std::string StepTitle(const EntryPrompts& step) {
  return Titled("第 " + WholeNumberText(step.step) + " 步：" + step.name);
}

std::string SectionTitle(int section, int sections) {
  // The key prompt is small and stands left of the panel while the fields still show the section
  // before; its title names the one the key brings, short enough to be read whole up to
  // "下一断面 32767/32767" in the narrowest title bar.
  return "下一断面 " + WholeNumberText(section) + "/" + WholeNumberText(sections);
}

std::string OutputTitle() {
  return Titled("输出方式");
}

}  // namespace prompt
