// The refusal messages of the parameter dialogue.
#include "entry/refusal_texts.h"

namespace {

// Each reason ends with a full stop so that the step's accepted text can follow it directly.
// ZeroTurnDirection and ZeroInterval share one sentence, because RefusalMessage puts the value's
// name in front of it.
const char* WhatIsWrong(Refusal why) {
  switch (why) {
    case Refusal::NotANumber:
      return "输入的不是有效数值。";
    case Refusal::OutOfRange:
      return "输入的数值超出允许范围。";
    case Refusal::ZeroTurnDirection:
      return "不能为零。";
    case Refusal::BadCurvePosition:
      return "只能是 1 或 2。";
    case Refusal::ZeroLength:
      return "与起点桩号相同，超高渐变段长度不能为零。";
    case Refusal::BadMode:
      return "只能输入 N 或 Y。";
    case Refusal::ZeroInterval:
      return "不能为零。";
    case Refusal::TooManySections:
      return "计算断面过多，断面数不能超过 32767，请加大断面间距。";
    case Refusal::NegativeCount:
      return "按此间距无法从第一个计算断面到达终点桩号，请检查断面间距的正负号。";
  }
  // Reached only for a value outside the listed enumerators, which then gets an empty reason.
  return "";
}

}  // namespace

// Every failure other than OutOfRange is reported as NotANumber.
Refusal RefusalOfNumber(NumberFailure failure) {
  return failure == NumberFailure::OutOfRange ? Refusal::OutOfRange : Refusal::NotANumber;
}

std::string RefusalMessage(const EntryPrompts& step, Refusal why) {
  return std::string(step.name) + "：" + RefusalExplanation(step, why);
}

std::string RefusalReason(Refusal why) {
  return WhatIsWrong(why);
}

// Reason and accepted text are joined with no separator: NotANumber on the start station gives
// "输入的不是有效数值。" followed by kStationAccepted.
std::string RefusalExplanation(const EntryPrompts& step, Refusal why) {
  return RefusalReason(why) + step.accepted;
}
