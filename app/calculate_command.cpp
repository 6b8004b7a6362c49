// The Calculate and Print commands.
#include "app/calculate_command.h"

#include <array>
#include <string>
#include <utility>

#include "app/messages.h"
#include "calc/section_stationing.h"
#include "entry/case_texts.h"
#include "entry/parameter_dialogue.h"
#include "entry/prompt_texts.h"
#include "entry/refusal_texts.h"
#include "entry/slope_sign.h"
#include "output/print_report.h"
#include "output/report_texts.h"
#include "output/screen_results.h"

namespace {

using FieldTexts = std::array<std::string, kFieldCount>;

FieldTexts NoteFields(CalcHost& host) {
  FieldTexts texts;
  for (std::size_t slot = 0; slot < kFieldCount; ++slot) {
    texts[slot] = host.GetText(FieldAt(slot));
  }
  return texts;
}

// Gives every field that a click changed its earlier text back.
void RestoreFields(CalcHost& host, const FieldTexts& earlier) {
  for (std::size_t slot = 0; slot < kFieldCount; ++slot) {
    if (host.GetText(FieldAt(slot)) != earlier[slot]) {
      host.SetText(FieldAt(slot), earlier[slot]);
    }
  }
}

// Parameters, stations and slopes of one run, on the given copy of the record. The section the
// result fields show afterwards (0: none of this run), or nullopt when the click is to be
// abandoned (Cancel, or a result beyond the number range, already told).
// `values(work)` asks for or reads the parameters, storing them in `work`.
template <class Values>
std::optional<int> ComputeRun(CalcRecord& work, CalcHost& host, Values values) {
  const std::optional<DialogueResult> dialogue = values(work);
  if (!dialogue) {
    return std::nullopt;
  }
  // K2 was refused unless |K2 − K1| fits, so the length can always be shown.
  SetAndShowTransitionLength(work, host);
  const std::vector<float> intervals = PrepareSectionTables(work, dialogue->ki);
  if (dialogue->mode == RunMode::Continuous) {
    if (ComputeContinuousRun(work, intervals) != RunFailure::None) {
      host.ShowMessage(message::kComputationOutOfRange);
      return std::nullopt;
    }
    return 0;
  }
  ShowSingleResultDistance(work, dialogue->ki, host);
  if (ComputeSingleRun(work, dialogue->ki) != RunFailure::None) {
    host.ShowMessage(message::kComputationOutOfRange);
    return std::nullopt;
  }
  ShowSingleResult(work, host);
  return 1;
}

// The record with everything but its section tables, which every run re-creates: copying up to
// 32,768 slots of them for nothing would take longer than the run itself.
CalcRecord WithoutTables(CalcRecord& record) {
  std::vector<double> stations = std::move(record.Stations);
  std::vector<float> left = std::move(record.LeftSlopes);
  std::vector<float> right = std::move(record.RightSlopes);
  CalcRecord work = record;
  record.Stations = std::move(stations);
  record.LeftSlopes = std::move(left);
  record.RightSlopes = std::move(right);
  return work;
}

void PrintLastCalculation(CalcRecord& record, CalcHost& host) {
  std::string noun;
  const Delivery delivery = DeliverCalcReport(record, [&host, &noun](const Report& report) {
    noun = report.noun;
    return host.DeliverReport(report);
  });
  if (delivery.failure == DeliveryFailure::Failed) {
    host.ShowMessage(message::kPrintFailed + delivery.reason);
  } else if (delivery.ok()) {
    host.ShowNote(DeliveredNote(noun, delivery));
  }
}

}  // namespace

void RunCalculateCommand(CalcRecord& record, CalcHost& host) {
  CalcMemory memory;
  RunCalculateCommand(record, host, memory);
}

namespace {

// A click's run up to its output question: the parameters by `values`, the run on a copy of the
// record, which becomes the record once complete, and the calculation shown. False when the
// click was abandoned, the record and the fields left as they were.
template <class Values>
bool RunAndShow(CalcRecord& record, CalcHost& host, Values values) {
  host.ShowNote({});
  // The click works on a copy: the record and the fields change for good only once the run is
  // complete, so an abandoned click leaves the last calculation printable.
  const FieldTexts earlier = NoteFields(host);
  CalcRecord work = WithoutTables(record);
  const std::optional<int> shown = ComputeRun(work, host, values);
  if (!shown) {
    RestoreFields(host, earlier);
    host.ShowCase(record.ComputedSections > 0 ? CaseLine(record.TurnDirection, record.CurvePosition)
                                              : std::string());
    return false;
  }
  record = std::move(work);
  if (*shown == 0) {
    ClearResultFields(host);
  }
  host.ShowCalculation(record, *shown);
  // A note, never a refusal: the slopes were computed as typed.
  if (SameSignSlopes(record.I1, record.I2)) {
    host.ShowNote(kSameSignNote);
  }
  return true;
}

// What a window would show of a calculation that asks nothing: every key prompt goes straight to
// the last section.
class ShownResults : public CalcHost {
 public:
  explicit ShownResults(TransitionResult& result) : result_(result) {}

  std::optional<std::string> InputBox(const Prompt&) override { return std::nullopt; }
  KeyAnswer AskForKey(const Prompt&) override { return KeyAnswer::Last; }
  void SetText(TextField field, const std::string& text) override {
    result_.fields[FieldSlot(field)] = text;
  }
  std::string GetText(TextField field) override { return result_.fields[FieldSlot(field)]; }
  void ShowMessage(const std::string& text) override {
    if (result_.message.empty()) {
      result_.message = text;
    }
  }
  void ShowNote(const std::string& text) override { result_.note = text; }
  void ShowCase(const std::string& text) override { result_.case_line = text; }
  void ShowCalculation(const CalcRecord&, int) override {}
  Delivery DeliverReport(const Report&) override { return {}; }
  void End() override {}

 private:
  TransitionResult& result_;
};

}  // namespace

void RunCalculateCommand(CalcRecord& record, CalcHost& host, CalcMemory& memory) {
  const OfferedReplies offered = OffersFrom(record);
  const bool completed = RunAndShow(record, host, [&host, &offered](CalcRecord& work) {
    return RunParameterDialogue(work, host, offered);
  });
  if (!completed) {
    return;
  }
  const std::optional<std::string> answer =
      host.InputBox(Prompt(prompt::kOutputQuestion, prompt::OutputTitle(), memory.output_answer));
  if (answer == "n" || answer == "N") {
    memory.output_answer = *answer;
    StepThroughResults(record, host, record.ComputedSections);
  } else if (answer == "y" || answer == "Y") {
    memory.output_answer = *answer;
    PrintLastCalculation(record, host);
  }
}

TransitionResult CalculateTransition(const TransitionValues& values) {
  TransitionResult result;
  ShownResults host(result);
  const ParameterTexts texts = {
      values.turn,    values.position, values.k1, values.i1,
      values.k2,      values.i2,       values.ki, values.interval.empty() ? "N" : "Y",
      values.interval};
  RefusedValue refused;
  const bool completed = RunAndShow(result.record, host, [&](CalcRecord& work) {
    ParametersRead read = ReadParameters(work, host, texts);
    if (!read.dialogue) {
      refused = read.refused;
      host.ShowMessage(RefusalMessage(*refused.step, refused.why));
    }
    return read.dialogue;
  });
  if (refused.step != nullptr) {
    result.prompt = refused.step->first;
  }
  if (completed) {
    // The sections stepped through to the last, as after N at the output question.
    ShowSection(result.record, host, result.record.ComputedSections);
  }
  return result;
}

void RunPrintCommand(CalcRecord& record, CalcHost& host) {
  host.ShowNote({});
  if (record.ComputedSections == 0) {
    host.ShowMessage(message::kNothingToPrint);
    return;
  }
  PrintLastCalculation(record, host);
}
