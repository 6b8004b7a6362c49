// What each value prompt of a Calculate click offers in its input line: the last calculation.
#pragma once

#include <array>
#include <iterator>
#include <string>

#include "base/calc_record.h"
#include "entry/prompt_texts.h"

// One text per step of the dialogue, in the order of prompt::kSteps; empty: nothing offered.
using OfferedReplies = std::array<std::string, std::size(prompt::kSteps)>;

// The record's calculation as the user would type it, each value in a text that reads back to
// exactly the same value; all empty before the first calculation. DL is offered whenever the
// record holds one, also after a single run.
OfferedReplies OffersFrom(const CalcRecord& record);

// What the first-section prompt offers once K1 is typed: the last calculation's KI while K1 is
// the last calculation's, else the K1 just typed, since a new transition's sections start there;
// nothing before the first calculation, as for every prompt.
std::string FirstSectionOffer(const OfferedReplies& offered, double k1);

// Whether the record's calculation was a single run (else a continuous one).
bool WasSingleRun(const CalcRecord& record);

// The shortest text that reads back as this single-precision value ("2", "-1.5").
std::string NumberOffer(float value);

// The station in notation as its echo writes it, without the leading blank ("K12+345.678"), with
// more metre decimals where three do not read back to the same value; a plain number for
// stations too far out for notation to help.
std::string StationOffer(double station);
