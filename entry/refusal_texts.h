// Why a reply to a value prompt was refused, and the message that tells the user.
#pragma once

#include <string>

#include "entry/prompt_texts.h"
#include "notation/number_conversion.h"

enum class Refusal {
  NotANumber,
  OutOfRange,
  ZeroTurnDirection,
  BadCurvePosition,
  ZeroLength,
  BadMode,
  ZeroInterval,
  TooManySections,
  NegativeCount,
};

// Why a text that did not convert was refused: NotANumber, or OutOfRange beyond the type's range.
// The one mapping for every reader of typed numbers: the dialogue, the curve table, the route's
// settings and the command line.
Refusal RefusalOfNumber(NumberFailure failure);

// The value's name and a full-width colon, what is wrong, and what the step accepts:
// "超高渐变段起点桩号 K1：输入的不是有效数值。请输入以米计的桩号，例如 12345.678，……".
std::string RefusalMessage(const EntryPrompts& step, Refusal why);

// What is wrong, alone: "输入的不是有效数值。".
std::string RefusalReason(Refusal why);

// The message without the value's name: what is wrong and what the step accepts, for readers
// that name the value their own way (a column of a route file).
std::string RefusalExplanation(const EntryPrompts& step, Refusal why);
