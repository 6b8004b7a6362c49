// The prompt texts, checks and echoes of the parameter dialogue.
#include "entry/parameter_dialogue.h"

#include <cmath>
#include <string>

#include "calc/section_stationing.h"
#include "calc/single_precision.h"
#include "calc/transition_case.h"
#include "entry/case_texts.h"
#include "entry/confirmed_entry.h"
#include "entry/prompt_texts.h"
#include "entry/value_text.h"
#include "notation/number_conversion.h"
#include "notation/station_notation.h"

namespace {

// A conversion failure becomes the matching refusal, so every step reports a non-number the same
// way.
template <class T>
Checked<T> FromConversion(const Converted<T>& converted) {
  if (converted.ok()) {
    return {converted.value};
  }
  return {std::nullopt, RefusalOfNumber(converted.failure)};
}

Checked<float> ReadSingle(const std::string& reply) {
  return FromConversion(ConvertSingle(reply));
}

Checked<double> ReadStation(const std::string& reply) {
  return FromConversion(ConvertStation(reply));
}

Checked<float> ReadTurnDirection(const std::string& reply) {
  Checked<float> checked = ReadSingle(reply);
  // A zero direction, −0 included, matches no case in CaseOf, so it is refused here instead of
  // giving slopes of 0.
  if (checked.value && *checked.value == 0) {
    return {std::nullopt, Refusal::ZeroTurnDirection};
  }
  return checked;
}

Checked<float> ReadCurvePosition(const std::string& reply) {
  Checked<float> checked = ReadSingle(reply);
  // Only exactly 1 or 2 in single precision passes, the same rule CaseOf applies later.
  if (checked.value && !PositionOf(*checked.value)) {
    return {std::nullopt, Refusal::BadCurvePosition};
  }
  return checked;
}

Checked<double> ReadEndStation(const std::string& reply, double k1) {
  Checked<double> checked = ReadStation(reply);
  if (!checked.value) {
    return checked;
  }
  // The length is taken against the K1 already stored by the start-station step, which must
  // therefore come first.
  const double length = std::fabs(*checked.value - k1);
  if (!FitsSingle(length)) {
    return {std::nullopt, Refusal::OutOfRange};
  }
  // The formulas divide by L in single precision, where a length too short to represent is 0.
  if (static_cast<float>(length) == 0) {
    return {std::nullopt, Refusal::ZeroLength};
  }
  return checked;
}

Checked<RunMode> ReadMode(const std::string& reply) {
  // Only the single letters are accepted; "yes" or "no" is refused as BadMode.
  if (reply == "n" || reply == "N") {
    return {RunMode::Single};
  }
  if (reply == "y" || reply == "Y") {
    return {RunMode::Continuous};
  }
  return {std::nullopt, Refusal::BadMode};
}

// DL together with the section count it gives, so that an interval that cannot make a run is
// refused before it is echoed.
struct Interval {
  float dl = 0;
  int16_t count = 0;
};

// The count runs from the first section's station ki, not from K1, to K2. Negative is the one
// failure that leaves the switch, which is why the refusal after it stands.
Checked<Interval> ReadInterval(const std::string& reply, double k2, double ki) {
  const Checked<float> dl = ReadSingle(reply);
  if (!dl.value) {
    return {std::nullopt, dl.why};
  }
  const IntervalCount count = ComputeSectionCount(k2, ki, *dl.value);
  switch (count.failure) {
    case CountFailure::None:
      return {Interval{*dl.value, count.count}};
    case CountFailure::ZeroInterval:
      return {std::nullopt, Refusal::ZeroInterval};
    case CountFailure::TooMany:
      return {std::nullopt, Refusal::TooManySections};
    case CountFailure::Negative:
      break;
  }
  return {std::nullopt, Refusal::NegativeCount};
}

// Once direction and position are confirmed the case is known; true, to go on.
bool ShowCaseOf(const CalcRecord& record, CalcHost& host) {
  host.ShowCase(CaseLine(record.TurnDirection, record.CurvePosition));
  return true;
}

void EchoSlope(CalcHost& host, TextField field, float slope) {
  host.SetText(field, SlopeText(slope));
}

// The steps in the dialogue's order, each value read, stored and echoed through
// `entry(step, offered, read, store)`, which is false to end the steps there.
template <class Entry>
std::optional<DialogueResult> ParameterSteps(CalcRecord& record, CalcHost& host,
                                             const OfferedReplies& offered, Entry entry) {
  // The steps run through && in order, so each store happens before a later read that needs it: K1
  // before the end-station check, ki before the interval. The first-section offer is built only
  // once K1 has been stored.
  DialogueResult result;
  const auto offer = [&offered](const EntryPrompts& step) -> const std::string& {
    return offered[static_cast<std::size_t>(step.step - 1)];
  };
  const bool completed =
      entry(prompt::kTurnDirection, offer(prompt::kTurnDirection), ReadTurnDirection,
            [&](float v) { record.TurnDirection = v; }) &&
      entry(prompt::kCurvePosition, offer(prompt::kCurvePosition), ReadCurvePosition,
            [&](float v) { record.CurvePosition = v; }) &&
      ShowCaseOf(record, host) &&
      entry(prompt::kStartStation, offer(prompt::kStartStation), ReadStation,
            [&](double v) {
              record.K1 = v;
              host.SetText(TextField::Text1, FormatStation(v));
            }) &&
      entry(prompt::kStartSlope, offer(prompt::kStartSlope), ReadSingle,
            [&](float v) {
              record.I1 = v;
              EchoSlope(host, TextField::Text3, v);
            }) &&
      entry(
          prompt::kEndStation, offer(prompt::kEndStation),
          [&](const std::string& reply) { return ReadEndStation(reply, record.K1); },
          [&](double v) {
            record.K2 = v;
            host.SetText(TextField::Text2, FormatStation(v));
          }) &&
      entry(prompt::kFullSlope, offer(prompt::kFullSlope), ReadSingle,
            [&](float v) {
              record.I2 = v;
              EchoSlope(host, TextField::Text4, v);
            }) &&
      entry(prompt::kFirstSection, FirstSectionOffer(offered, record.K1), ReadStation,
            [&](double v) {
              result.ki = v;
              host.SetText(TextField::Text10, FormatStation(v));
            }) &&
      entry(prompt::kMode, offer(prompt::kMode), ReadMode,
            [&](RunMode mode) { result.mode = mode; });
  // After a cancel or refusal, the values stored by earlier steps stay in the record and their
  // fields keep their echoes.
  if (!completed) {
    return std::nullopt;
  }
  // Single mode leaves DL as it was, so a later offer can still show it.
  if (result.mode == RunMode::Single) {
    host.SetText(TextField::Text9, kSingleModeText);
    record.SectionCount = 1;
    return result;
  }
  // SectionCount is taken from the interval check itself, so the stored count is the one that made
  // the interval acceptable.
  const bool interval_given = entry(
      prompt::kInterval, offer(prompt::kInterval),
      [&](const std::string& reply) { return ReadInterval(reply, record.K2, result.ki); },
      [&](const Interval& v) {
        record.DL = v.dl;
        record.SectionCount = v.count;
        host.SetText(TextField::Text9, MetresText(v.dl));
      });
  if (!interval_given) {
    return std::nullopt;
  }
  return result;
}

}  // namespace

std::optional<DialogueResult> RunParameterDialogue(CalcRecord& record, CalcHost& host,
                                                   const OfferedReplies& offered) {
  // Each step becomes an interactive prompt-and-confirm, and a cancel at any value prompt ends the
  // dialogue with nullopt.
  return ParameterSteps(
      record, host, offered,
      [&host](const EntryPrompts& step, const std::string& offer, auto read, auto store) {
        return ConfirmedEntry(host, step, offer, read, store);
      });
}

ParametersRead ReadParameters(CalcRecord& record, CalcHost& host, const ParameterTexts& texts) {
  ParametersRead read;
  // No offers are needed because every value comes from `texts`. The first refusal is recorded and
  // returning false stops the && chain there.
  read.dialogue = ParameterSteps(
      record, host, OfferedReplies{},
      [&texts, &read](const EntryPrompts& step, const std::string&, auto read_value, auto store) {
        // Texts are indexed by step number minus one, the same order as prompt::kSteps and the
        // offered replies. The interval text is read only when the mode text was "Y".
        const auto checked = read_value(texts[static_cast<std::size_t>(step.step - 1)]);
        if (!checked.value) {
          read.refused = RefusedValue{&step, checked.why};
          return false;
        }
        store(*checked.value);
        return true;
      });
  return read;
}
