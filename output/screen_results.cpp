// Result fields Kp, Lp, Ip(L), Ip(R), and the transition length.
#include "output/screen_results.h"

#include <cmath>

#include "calc/section_stationing.h"
#include "entry/prompt_texts.h"
#include "entry/value_text.h"
#include "notation/station_notation.h"

namespace {

// Lp is the signed difference station − K1, so a station before K1 gives a negative distance.
void ShowDistance(const CalcRecord& record, double station, CalcHost& host) {
  host.SetText(TextField::Text8, MetresText(station - record.K1));
}

// The key prompt before section `section` of `sections`; any reply, Cancel included, goes on.
KeyAnswer AskForKey(CalcHost& host, int section, int sections) {
  return host.AskForKey(
      Prompt(prompt::kKeyPrompt, prompt::SectionTitle(section, sections), {}, true));
}

}  // namespace

// SetTransitionLength decides whether L fits; on false, Text5 keeps whatever it showed before.
bool SetAndShowTransitionLength(CalcRecord& record, CalcHost& host) {
  if (!SetTransitionLength(record)) {
    return false;
  }
  host.SetText(TextField::Text5, MetresText(record.L));
  return true;
}

// Lp is shown from ki alone, before section 1's station and slopes exist in the record.
void ShowSingleResultDistance(const CalcRecord& record, double ki, CalcHost& host) {
  ShowDistance(record, ki, host);
}

void ShowSingleResult(const CalcRecord& record, CalcHost& host) {
  // The reply is ignored: a single run has one section, so every answer leads to showing it.
  AskForKey(host, 1, 1);
  host.SetText(TextField::Text6, FormatStation(record.Stations[1]));
  host.SetText(TextField::Text7, SlopeText(record.LeftSlopes[1]));
  host.SetText(TextField::Text11, SlopeText(record.RightSlopes[1]));
}

void ClearResultFields(CalcHost& host) {
  // Only fields that hold text are set, so fields that are already empty get no SetText call.
  for (TextField field :
       {TextField::Text6, TextField::Text8, TextField::Text7, TextField::Text11}) {
    if (!host.GetText(field).empty()) {
      host.SetText(field, {});
    }
  }
}

void ShowSection(const CalcRecord& record, CalcHost& host, int section) {
  host.SetText(TextField::Text6, FormatStation(record.Stations[section]));
  ShowDistance(record, record.Stations[section], host);
  host.SetText(TextField::Text7, SlopeText(record.LeftSlopes[section], "%"));
  host.SetText(TextField::Text11, SlopeText(record.RightSlopes[section]));
  host.ShowCalculation(record, section);
}

int NearestSection(const CalcRecord& record, double station) {
  // nearest stays 0 until the first section is seen, which also keeps distance unread until then;
  // with ComputedSections 0 the loop never runs and 0 comes back.
  int nearest = 0;
  double distance = 0;
  for (int i = 1; i <= record.ComputedSections; ++i) {
    const double d = std::fabs(record.Stations[i] - station);
    // The strict < keeps the earlier of two equally near sections: stations 300 and 310 with
    // station 305 both give 5, and section 1 is returned.
    if (nearest == 0 || d < distance) {
      nearest = i;
      distance = d;
    }
  }
  return nearest;
}

void StepThroughResults(const CalcRecord& record, CalcHost& host, int sections) {
  for (int i = 1; i <= sections; ++i) {
    // Answering Last sets i to `sections`, so that section is shown and the loop ends; with 8
    // sections, Last at prompt 3 shows sections 1 and 2, then 8, and no further prompt.
    if (AskForKey(host, i, sections) == KeyAnswer::Last) {
      // As if Enter had been pressed to the end, without showing each section on the way.
      i = sections;
    }
    ShowSection(record, host, i);
  }
}
