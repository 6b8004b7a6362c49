// The state file: every record of a calculation comes back to the bit; anything else is refused.
#include "app/state_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "app/calculate_command.h"
#include "app/restore_command.h"
#include "tools/script_host.h"

namespace {

// The record a Calculate click leaves after the replies, each value confirmed with Enter.
CalcRecord Calculated(std::vector<std::string> values, std::vector<ScriptHost::Reply> after) {
  // Each value is followed by an empty reply for the Enter that confirms it, and then the replies
  // in after are appended; the host answers the dialogue from this list in order.
  std::vector<ScriptHost::Reply> replies;
  for (std::string& value : values) {
    replies.push_back(std::move(value));
    replies.push_back("");
  }
  replies.insert(replies.end(), after.begin(), after.end());
  ScriptHost host(replies);
  CalcRecord record;
  RunCalculateCommand(record, host);
  // Every reply must be used up, so a dialogue that asks fewer questions than the script expects
  // fails here.
  EXPECT_TRUE(host.replies.empty());
  return record;
}

CalcRecord SingleRun() {
  return Calculated({"1", "1", "100", "2", "160", "6", "115", "N"}, {"", "Y"});
}

// The "-0" reply leaves I1 a negative zero, which == cannot tell from 0; the restore test shows
// this run as K1+000.100 to K1+080.700 with 270 sections.
CalcRecord ContinuousRun() {
  return Calculated({"-1", "2", "K1+000.1", "-0", "1080.7", "0.1", "1000", "Y", "0.3"}, {""});
}

bool SameBits(const CalcRecord& a, const CalcRecord& b) {
  // operator== is checked first. The memcmp then tells apart floats that compare equal but have
  // different bits, such as −0 and 0, field by field and slot by slot while same holds.
  const auto bits = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  bool same = a == b && bits(a.I1, b.I1) && bits(a.I2, b.I2) && bits(a.K1, b.K1) &&
              bits(a.DL, b.DL) && bits(a.TurnDirection, b.TurnDirection);
  for (std::size_t i = 0; same && i < a.Stations.size(); ++i) {
    same = bits(a.Stations[i], b.Stations[i]) && bits(a.LeftSlopes[i], b.LeftSlopes[i]) &&
           bits(a.RightSlopes[i], b.RightSlopes[i]);
  }
  return same;
}

TEST(StateFile, SingleAndContinuousRunsComeBackToTheBit) {
  for (const CalcRecord& record : {SingleRun(), ContinuousRun()}) {
    const StateRead read = ReadStateFile(StateFileBytes(record));
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(SameBits(record, read.record));
  }
  EXPECT_FALSE(SingleRun().CaseText.empty());  // printed, so its case text goes along
  EXPECT_EQ(0.0f, ContinuousRun().I1);
  // The read-back I1 keeps its sign bit, so −0 survives the text form.
  EXPECT_TRUE(std::signbit(ReadStateFile(StateFileBytes(ContinuousRun())).record.I1));
}

TEST(StateFile, TheLargestRunFitsWithinTheLimit) {
  // This record has 32766 sections in 32768 slots, a station with more digits than a double holds,
  // the most negative float and the smallest denormal. Even so, the largest record must stay under
  // kMaxStateFileBytes and still come back bit for bit.
  CalcRecord record = SingleRun();
  record.SectionCount = 32766;
  record.ComputedSections = 32767;
  record.Stations.assign(32768, -123456789.123456789);
  record.LeftSlopes.assign(32768, -std::numeric_limits<float>::max());
  record.RightSlopes.assign(32768, std::numeric_limits<float>::denorm_min());
  const std::string bytes = StateFileBytes(record);
  EXPECT_LT(bytes.size(), kMaxStateFileBytes);
  EXPECT_TRUE(SameBits(record, ReadStateFile(bytes).record));
}

TEST(StateFile, StartsWithItsNameAndVersion) {
  // rfind with position 0 matches only at the start, so this checks that the file opens with the
  // name and version line followed by TurnDirection.
  EXPECT_EQ(0u, StateFileBytes(SingleRun()).rfind("superelevation-state 1\nTurnDirection 1\n", 0));
}

// The bytes of the single run with one line changed: `from` replaced by `to`.
std::string Edited(const std::string& from, const std::string& to) {
  std::string bytes = StateFileBytes(SingleRun());
  // Only the first occurrence is replaced; if from is not found, the failed expectation names it
  // and the bytes come back unedited.
  const std::size_t at = bytes.find(from);
  EXPECT_NE(std::string::npos, at) << from;
  return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
}

struct RefusedCase {
  const char* name;
  std::string bytes;
  StateOutcome outcome;
};

// Each case changes one thing in a valid file. A version above 1 is told as FutureVersion, while 0
// or none is Damaged. Field order counts, so I1 and I2 swapped are refused, and counts must fit a
// run. The last case is refused on size alone, being nothing but newlines one byte over the limit.
const RefusedCase kRefused[] = {
    {"empty", "", StateOutcome::Damaged},
    {"other_file", "PK\x03\x04 zip", StateOutcome::Damaged},
    {"later_version", Edited("state 1\n", "state 2\n"), StateOutcome::FutureVersion},
    {"much_later_version", Edited("state 1\n", "state 300\n"), StateOutcome::FutureVersion},
    {"version_zero", Edited("state 1\n", "state 0\n"), StateOutcome::Damaged},
    {"no_version", Edited("state 1\n", "state \n"), StateOutcome::Damaged},
    {"cut_short", StateFileBytes(SingleRun()).substr(0, 150), StateOutcome::Damaged},
    {"no_last_newline", Edited("end\n", "end"), StateOutcome::Damaged},
    {"after_the_end", Edited("end\n", "end\nslot 1 2 3\n"), StateOutcome::Damaged},
    {"field_missing", Edited("I2 6\n", ""), StateOutcome::Damaged},
    {"fields_swapped", Edited("I1 2\nI2 6\n", "I2 6\nI1 2\n"), StateOutcome::Damaged},
    {"not_a_number", Edited("K1 100\n", "K1 1OO\n"), StateOutcome::Damaged},
    {"trailing_text", Edited("K1 100\n", "K1 100 m\n"), StateOutcome::Damaged},
    {"infinite", Edited("K2 160\n", "K2 inf\n"), StateOutcome::Damaged},
    {"not_a_number_nan", Edited("I1 2\n", "I1 nan\n"), StateOutcome::Damaged},
    {"beyond_single_precision", Edited("I2 6\n", "I2 1e39\n"), StateOutcome::Damaged},
    {"negative_length", Edited("L 60\n", "L -60\n"), StateOutcome::Damaged},
    {"count_beyond_a_run", Edited("SectionCount 1\n", "SectionCount 40000\n"),
     StateOutcome::Damaged},
    {"negative_count", Edited("SectionCount 1\n", "SectionCount -1\n"), StateOutcome::Damaged},
    {"counts_of_no_run", Edited("ComputedSections 1\n", "ComputedSections 5\n"),
     StateOutcome::Damaged},
    {"no_calculation", Edited("ComputedSections 1\n", "ComputedSections 0\n"),
     StateOutcome::Damaged},
    {"slot_missing", Edited("slot 115 0 0\n", ""), StateOutcome::Damaged},
    {"slot_short", Edited("slot 115 0 0\n", "slot 115 0\n"), StateOutcome::Damaged},
    {"control_character_in_text", Edited("CaseText ", "CaseText \x1b"), StateOutcome::Damaged},
    {"beyond_the_size_limit", std::string(kMaxStateFileBytes + 1, '\n'), StateOutcome::Damaged},
};

class RefusedStateFile : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedStateFile, GivesNoRecord) {
  const RefusedCase& c = GetParam();
  const StateRead read = ReadStateFile(c.bytes);
  EXPECT_EQ(c.outcome, read.outcome);
  // A refused file gives a default-constructed record, not a partly read one.
  EXPECT_EQ(CalcRecord(), read.record);
}

INSTANTIATE_TEST_SUITE_P(StateFile, RefusedStateFile, testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RestoreCommand, ShowsTheStoredCalculationAsItsDialogueLeftIt) {
  for (const CalcRecord& stored : {SingleRun(), ContinuousRun()}) {
    CalcRecord record;
    ScriptHost host;
    // The stored state here is bytes to read; its two empty fields are the read error and the save
    // failure that the failing starts below fill in.
    RunRestoreCommand(record, host, {StoredState::Bytes, StateFileBytes(stored), {}, {}});
    EXPECT_TRUE(SameBits(stored, record));
    // Restoring shows the calculation once with section 0 selected, and the note is the one
    // restore_note::Restored makes from the stored record.
    EXPECT_EQ(1, host.calculations_shown);
    EXPECT_EQ(0, host.shown_section);
    EXPECT_EQ(restore_note::Restored(stored), host.note);
    // No section is shown until one is asked for.
    for (TextField field :
         {TextField::Text6, TextField::Text7, TextField::Text8, TextField::Text11}) {
      EXPECT_EQ("", host.Field(field));
    }
  }
  CalcRecord record;
  ScriptHost host;
  RunRestoreCommand(record, host, {StoredState::Bytes, StateFileBytes(ContinuousRun()), {}, {}});
  EXPECT_EQ(" K1+000.100", host.Field(TextField::Text1));
  EXPECT_EQ(" 0.000 %", host.Field(TextField::Text3));  // as its echo wrote -0
  EXPECT_EQ(" 0.300 米", host.Field(TextField::Text9));
  EXPECT_EQ(" K1+000.000", host.Field(TextField::Text10));
  EXPECT_EQ("已恢复上次的计算（K1+000.100 至 K1+080.700，270 个断面）", host.note);
  EXPECT_EQ("第二缓和曲线 · 平曲线左偏 · 外侧：右", host.case_line);
}

TEST(RestoreCommand, ASingleRunShowsItsModeAndIsReprintable) {
  CalcRecord record;
  ScriptHost host;
  RunRestoreCommand(record, host, {StoredState::Bytes, StateFileBytes(SingleRun()), {}, {}});
  // A single run shows 单点计算 in Text9, where the continuous run shows its interval.
  EXPECT_EQ("单点计算", host.Field(TextField::Text9));
  EXPECT_EQ(" 60.000 米", host.Field(TextField::Text5));
  // The log is cleared so that only the print's own entries are searched for ENDDOC.
  host.log.clear();
  RunPrintCommand(record, host);
  EXPECT_NE(host.log.end(), std::find(host.log.begin(), host.log.end(), "ENDDOC"));
  EXPECT_EQ(1, host.documents_printed);
}

// stored gives the kind of stored state, its bytes, the read error and the save failure left by
// the last exit; note is the whole message the start must show.
struct FailedStart {
  const char* name;
  StoredState stored;
  std::string note;
};

// The read error and the save failure are quoted in parentheses in their notes; the other notes
// are restore_note's constants.
const FailedStart kFailedStarts[] = {
    {"missing", {StoredState::Missing, {}, {}, {}}, restore_note::kMissing},
    {"unreadable",
     {StoredState::Unreadable, {}, "权限不足", {}},
     "无法读取上次的计算（权限不足），从空白开始。"},
    {"damaged",
     {StoredState::Bytes, "superelevation-state 1\nK1 x\n", {}, {}},
     restore_note::kDamaged},
    {"later_version",
     {StoredState::Bytes, "superelevation-state 9\n", {}, {}},
     restore_note::kFutureVersion},
    {"missing_after_an_end_that_could_not_keep_it",
     {StoredState::Missing, {}, {}, "磁盘空间不足"},
     "上次退出时未能保存计算（磁盘空间不足）；没有上次的计算可恢复，从空白开始。"},
};

class StartsEmpty : public testing::TestWithParam<FailedStart> {};

TEST_P(StartsEmpty, WithANoteSayingWhy) {
  const FailedStart& c = GetParam();
  CalcRecord record;
  ScriptHost host;
  RunRestoreCommand(record, host, c.stored);
  // Every failed start leaves the record default, the fields as a fresh host has them, and no
  // calculation shown.
  EXPECT_EQ(CalcRecord(), record);
  EXPECT_EQ(c.note, host.note);
  EXPECT_EQ(ScriptHost().fields, host.fields);
  EXPECT_EQ(0, host.calculations_shown);
}

INSTANTIATE_TEST_SUITE_P(RestoreCommand, StartsEmpty, testing::ValuesIn(kFailedStarts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
