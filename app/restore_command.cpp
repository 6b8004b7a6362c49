// Restoring the last calculation at start.
#include "app/restore_command.h"

#include "app/state_file.h"
#include "entry/case_texts.h"
#include "entry/offered_replies.h"
#include "entry/value_text.h"
#include "notation/number_text.h"
#include "notation/station_notation.h"

namespace {

// The fields as the dialogue and the run left them; the result fields stay empty until a
// section is shown.
void ShowParameters(const CalcRecord& r, CalcHost& host) {
  host.SetText(TextField::Text1, FormatStation(r.K1));
  host.SetText(TextField::Text3, SlopeText(r.I1));
  host.SetText(TextField::Text2, FormatStation(r.K2));
  host.SetText(TextField::Text4, SlopeText(r.I2));
  host.SetText(TextField::Text10, FormatStation(r.Stations[0]));
  // For a record that WasSingleRun reports, Text9 holds kSingleModeText in place of the metres of
  // DL.
  host.SetText(TextField::Text9, WasSingleRun(r) ? std::string(kSingleModeText) : MetresText(r.DL));
  host.SetText(TextField::Text5, MetresText(r.L));
}

}  // namespace

namespace restore_note {

// FormatStation gets the "K" prefix here, and ComputedSections is written as a whole number.
std::string Restored(const CalcRecord& record) {
  return "已恢复上次的计算（" + FormatStation(record.K1, "K") + " 至 " +
         FormatStation(record.K2, "K") + "，" + WholeNumberText(record.ComputedSections) +
         " 个断面）";
}

std::string Unreadable(const std::string& why) {
  return "无法读取上次的计算（" + why + "），从空白开始。";
}

}  // namespace restore_note

// For Missing and Unreadable, only the note is shown before returning, so record and fields stay
// as they were.
void RunRestoreCommand(CalcRecord& record, CalcHost& host, const StoredState& stored) {
  switch (stored.kind) {
    case StoredState::Missing:
      host.ShowNote(restore_note::kMissing);
      return;
    case StoredState::Unreadable:
      host.ShowNote(restore_note::Unreadable(stored.why));
      return;
    case StoredState::Bytes:
      break;
  }
  // A FutureVersion outcome gets its own note, and any other failure gets kDamaged; in both cases
  // record is left unchanged.
  StateRead read = ReadStateFile(stored.bytes);
  if (!read.ok()) {
    host.ShowNote(read.outcome == StateOutcome::FutureVersion ? restore_note::kFutureVersion
                                                              : restore_note::kDamaged);
    return;
  }
  // The record is moved in first, so the fields, case line and calculation shown after it all come
  // from the restored record.
  record = std::move(read.record);
  ShowParameters(record, host);
  host.ShowCase(CaseLine(record.TurnDirection, record.CurvePosition));
  host.ShowCalculation(record, 0);
  // The note comes last, after the fields and the calculation are on screen.
  host.ShowNote(restore_note::Restored(record));
}
