// The window's commands: Calculate and Print, run on the window's record through its host.
//
// How a Calculate click flows through the folders:
//   app/      RunCalculateCommand works on a copy of the record and notes the field texts;
//   entry/    OffersFrom turns the record's last calculation into the texts offered again;
//   entry/    RunParameterDialogue asks, reads and echoes every value (ConfirmedEntry);
//   output/   SetAndShowTransitionLength sets L and writes it; ShowSingleResultDistance writes Lp
//             of a single run;
//   calc/     PrepareSectionTables, then ComputeSingleRun or ComputeContinuousRun fill the tables
//             from ComputeSectionSlopes, touching nothing but the record;
//   output/   ShowSingleResult shows a single run's section after the key prompt;
//   app/      the copy becomes the record (or the fields get their texts back); a run that showed
//             no section empties the result fields (ClearResultFields, output/); then the output
//             question: StepThroughResults (output/), or DeliverCalcReport (output/) builds the
//             report as a value and the host's DeliverReport sends it to the printer or a file.
#pragma once

#include <array>
#include <string>

#include "base/calc_host.h"
#include "base/calc_record.h"

// What a window's Calculate clicks remember between them besides the record: the last answer to
// the output question that chose an output (N or Y, as typed), offered at the next click.
struct CalcMemory {
  std::string output_answer;
};

// Runs one Calculate click to its end: the dialogue, the run, and the chosen output.
// An abandoned click (Cancel, or a result beyond the number range) leaves the record and
// the fields exactly as they were before the click.
void RunCalculateCommand(CalcRecord& record, CalcHost& host, CalcMemory& memory);
// The same with nothing remembered from earlier clicks' answers.
void RunCalculateCommand(CalcRecord& record, CalcHost& host);

// One transition's values as a form gives them, each the text that would be typed at its prompt;
// an empty interval asks for a single run, any other a continuous run at that interval.
struct TransitionValues {
  std::string turn;      // 平曲线走向
  std::string position;  // 超高渐变段位置
  std::string k1;
  std::string i1;
  std::string k2;
  std::string i2;
  std::string ki;
  std::string interval;  // DL
};

// What a Calculate click with these values as its replies leaves, each confirmed with Enter, N at
// the output question and the sections stepped through to the last: the first message (a
// value's refusal, or a run beyond the number range) and, for a refusal, its value's prompt; the
// case line, the note line and the eleven fields; the calculation (no sections when refused).
struct TransitionResult {
  std::string message;
  std::string prompt;
  std::string case_line;
  std::string note;
  std::array<std::string, kFieldCount> fields;
  CalcRecord record;
};

TransitionResult CalculateTransition(const TransitionValues& values);

// Prints the report of the last calculation, or tells the user why it cannot.
void RunPrintCommand(CalcRecord& record, CalcHost& host);
