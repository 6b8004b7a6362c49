// The parameter dialogue of a Calculate click: nine prompt-and-confirm steps and the mode; and
// the same steps over values typed all at once, as a form gives them.
#pragma once

#include <array>
#include <iterator>
#include <optional>
#include <string>

#include "base/calc_host.h"
#include "base/calc_record.h"
#include "entry/offered_replies.h"
#include "entry/prompt_texts.h"
#include "entry/refusal_texts.h"

enum class RunMode { Single, Continuous };

struct DialogueResult {
  RunMode mode = RunMode::Single;
  double ki = 0;  // first section's station
};

// Asks for every parameter, stores it in the record and echoes it in its field; in single mode
// sets SectionCount to 1, in continuous mode DL and SectionCount. Each value prompt first offers
// its text of `offered`. Nullopt when the user cancels.
std::optional<DialogueResult> RunParameterDialogue(CalcRecord& record, CalcHost& host,
                                                   const OfferedReplies& offered);

// The values of every step as typed, in the order of prompt::kSteps: the mode "N" or "Y", the
// interval read only after a "Y".
using ParameterTexts = std::array<std::string, std::size(prompt::kSteps)>;

// A value that its step refuses, and why.
struct RefusedValue {
  const EntryPrompts* step = nullptr;
  Refusal why = Refusal::NotANumber;
};

// The values read, or the first of them refused.
struct ParametersRead {
  std::optional<DialogueResult> dialogue;  // nullopt: `refused` says which value and why
  RefusedValue refused;
};

// Reads every value as the dialogue reads its accepted reply, each stored in the record and
// echoed in its field as there, in the same order, and stops at the first value refused.
ParametersRead ReadParameters(CalcRecord& record, CalcHost& host, const ParameterTexts& texts);
