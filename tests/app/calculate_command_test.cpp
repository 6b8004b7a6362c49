// The Calculate and Print commands through the scripted host: dialogue, runs, output, and
// abandoned clicks that leave everything as it was.
#include "app/calculate_command.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/messages.h"
#include "calc/section_slopes.h"
#include "entry/prompt_texts.h"
#include "entry/refusal_texts.h"
#include "entry/slope_sign.h"
#include "tools/script_host.h"

namespace {

using Replies = std::vector<ScriptHost::Reply>;
// Cancel at a prompt: a reply holding no value.
const ScriptHost::Reply kCancel = std::nullopt;

// Each step's prompt texts: first is the first asking, and reentry is the text asked after a
// refusal or a zero confirmation.
constexpr const char* kTurnPrompt = prompt::kTurnDirection.first;
constexpr const char* kPositionPrompt = prompt::kCurvePosition.first;
constexpr const char* kPositionAgain = prompt::kCurvePosition.reentry;
constexpr const char* kK1Prompt = prompt::kStartStation.first;
constexpr const char* kK1Again = prompt::kStartStation.reentry;
constexpr const char* kI1Prompt = prompt::kStartSlope.first;
constexpr const char* kI1Again = prompt::kStartSlope.reentry;
constexpr const char* kK2Prompt = prompt::kEndStation.first;
constexpr const char* kI2Prompt = prompt::kFullSlope.first;
constexpr const char* kKIPrompt = prompt::kFirstSection.first;
constexpr const char* kModePrompt = prompt::kMode.first;
constexpr const char* kDLPrompt = prompt::kInterval.first;
constexpr const char* kKeyPrompt = prompt::kKeyPrompt;
constexpr const char* kOutputPrompt = prompt::kOutputQuestion;

// The confirmation prompt asked after each value; a reply of zero there sends the step back to its
// re-entry prompt.
std::string Confirm(const char* what) {
  return std::string("确认") + what + " : 输入正确单击 Enter 键 ; 错误输入零";
}

// Replies for a whole click, each value confirmed with Enter.
Replies Click(std::vector<std::string> values, std::vector<ScriptHost::Reply> after = {}) {
  // Each value is followed by an empty reply, Enter at its confirmation; after is appended
  // unchanged. Click({"1", "2"}, {"x"}) gives "1", "", "2", "", "x".
  Replies replies;
  for (std::string& value : values) {
    replies.push_back(std::move(value));
    replies.push_back("");
  }
  replies.insert(replies.end(), after.begin(), after.end());
  return replies;
}

// The example transition: right turn, first transition curve, K1 100, I1 2, K2 160, I2 6.
Replies Single(const std::string& ki, std::vector<ScriptHost::Reply> after = {"", ""}) {
  // Eight confirmed values ending in N, a single run. The default after answers the key prompt and
  // the output question with Enter.
  return Click({"1", "1", "100", "2", "160", "6", ki, "N"}, after);
}

Replies Continuous(const std::string& ki, const std::string& dl,
                   std::vector<ScriptHost::Reply> after = {""}) {
  // Nine confirmed values: Y, then the interval dl. The default after answers only the output
  // question.
  return Click({"1", "1", "100", "2", "160", "6", ki, "Y", dl}, after);
}

std::vector<std::string> Prompts(const ScriptHost& host) {
  std::vector<std::string> prompts;
  for (const std::string& line : host.log) {
    // Keeps the log's INPUT lines with their six-character prefix cut off. A prompt that offered a
    // value keeps it after a further tab.
    if (line.rfind("INPUT\t", 0) == 0) {
      prompts.push_back(line.substr(6));
    }
  }
  return prompts;
}

std::vector<std::string> LinesStartingWith(const ScriptHost& host, const std::string& prefix) {
  std::vector<std::string> lines;
  std::copy_if(host.log.begin(), host.log.end(), std::back_inserter(lines),
               [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
  return lines;
}

// The record, host and memory outlive a single click, so a later Calculate sees the fields,
// results and offered answers left by earlier ones.
struct Session {
  CalcRecord record;
  ScriptHost host;
  CalcMemory memory;

  void Calculate(Replies replies) {
    // Each click gets new replies and an empty log, so every check reads only this click's
    // dialogue.
    host.replies.assign(replies.begin(), replies.end());
    host.log.clear();
    RunCalculateCommand(record, host, memory);
    // Every reply must be used and the host must never run short; otherwise the dialogue differs
    // from the script.
    EXPECT_TRUE(host.replies.empty()) << host.replies.size() << " replies left over";
    EXPECT_FALSE(host.exhausted);
  }
};

TEST(CalculateCommand, SingleRunAsksEveryPromptInOrderAndShowsSectionOne) {
  Session s;
  // Enter at the key prompt, N at the output question, then Enter at the step-through's one key
  // prompt for the single section.
  s.Calculate(Single("115", {"", "N", ""}));
  const std::vector<std::string> expected = {
      kTurnPrompt,     Confirm("平曲线走向是否正确"),
      kPositionPrompt, Confirm("超高渐变段位于平曲线的位置是否正确"),
      kK1Prompt,       Confirm("起点桩号输入是否正确"),
      kI1Prompt,       Confirm("起始横坡 I1 输入是否正确"),
      kK2Prompt,       Confirm("超高渐变段终点桩号输入是否正确"),
      kI2Prompt,       Confirm("全超高横坡输入是否正确"),
      kKIPrompt,       Confirm("计算断面的桩号输入是否正确"),
      kModePrompt,     Confirm("输入是否正确"),
      kKeyPrompt,      kOutputPrompt,
      kKeyPrompt};
  EXPECT_EQ(expected, Prompts(s.host));
  // Lp before the key prompt, the rest after it; the step-through writes Ip(L) with "%"
  const std::vector<std::string> sets = {
      "SET\tText1\t K0+100.000", "SET\tText3\t 2.000 %",     "SET\tText2\t K0+160.000",
      "SET\tText4\t 6.000 %",    "SET\tText10\t K0+115.000", "SET\tText9\t单点计算",
      "SET\tText5\t 60.000 米",  "SET\tText8\t 15.000 米",   "SET\tText6\t K0+115.000",
      "SET\tText7\t 2.625 %",    "SET\tText11\t 0.750 %",    "SET\tText6\t K0+115.000",
      "SET\tText8\t 15.000 米",  "SET\tText7\t 2.625%",      "SET\tText11\t 0.750 %"};
  EXPECT_EQ(sets, LinesStartingWith(s.host, "SET"));
  // The key prompt comes right after Text8, the distance from K1 (115 − 100 = 15), is set.
  const auto key =
      std::find(s.host.log.begin(), s.host.log.end(), "INPUT\t" + std::string(kKeyPrompt));
  EXPECT_EQ("SET\tText8\t 15.000 米", *(key - 1));

  const CalcRecord& r = s.record;
  // One section, KI 115, lying 15 m into a 60 m transition. The section sits at index 1 of each
  // array; Stations also holds 115 at index 0, and each array ends with a 0.
  EXPECT_EQ(1, r.SectionCount);
  EXPECT_EQ(1, r.ComputedSections);
  EXPECT_EQ(60, r.L);
  EXPECT_EQ(0, r.DL);
  EXPECT_EQ((std::vector<double>{115, 115, 0}), r.Stations);
  EXPECT_EQ((std::vector<float>{0, 2.625f, 0}), r.LeftSlopes);
  EXPECT_EQ((std::vector<float>{0, 0.75f, 0}), r.RightSlopes);
  EXPECT_EQ("", r.CaseText);
}

TEST(CalculateCommand, ContinuousRunComputesEverySectionAndClearsTheEarlierResults) {
  Session s;
  s.Calculate(Single("115"));
  // x at the output question chooses neither printing nor the step-through.
  s.Calculate(Continuous("100", "20", {"x"}));
  EXPECT_EQ(kOutputPrompt, Prompts(s.host).back());
  EXPECT_EQ(" 20.000 米", s.host.Field(TextField::Text9));
  // No display was chosen: no field shows the earlier single run's section.
  for (TextField field :
       {TextField::Text6, TextField::Text7, TextField::Text8, TextField::Text11}) {
    EXPECT_EQ("", s.host.Field(field)) << static_cast<int>(field);
  }
  const CalcRecord& r = s.record;
  // SectionCount counts intervals, (160 − 100) / 20 = 3. ComputedSections counts both ends, 4,
  // stored at indices 1 to 4.
  EXPECT_EQ(3, r.SectionCount);
  EXPECT_EQ(4, r.ComputedSections);
  EXPECT_EQ(20, r.DL);
  EXPECT_EQ((std::vector<double>{100, 100, 120, 140, 160}), r.Stations);
  for (int i = 1; i <= 4; ++i) {
    // Each section's slopes must equal, exactly as floats, those ComputeSectionSlopes gives for
    // the same entry.
    const SectionSlopes expected = ComputeSectionSlopes(1, 1, 100, 160, 60, 2, 6, r.Stations[i]);
    EXPECT_EQ(expected.left, r.LeftSlopes[i]);
    EXPECT_EQ(expected.right, r.RightSlopes[i]);
  }
  // At K2 the full superelevation: 6 on the left and −6 on the right for this right turn.
  EXPECT_EQ(6, r.LeftSlopes[4]);
  EXPECT_EQ(-6, r.RightSlopes[4]);
}

TEST(CalculateCommand, StepThroughShowsEverySectionAfterItsKeyPrompt) {
  Session s;
  // Sections at 100, 115, 130, 145 and 160 give five key prompts. Lowercase n starts the
  // step-through, and Cancel at the second key prompt moves on like Enter, since every reply is
  // used.
  s.Calculate(Continuous("100", "15", {"n", "", kCancel, "", "", ""}));
  const std::vector<std::string> prompts = Prompts(s.host);
  EXPECT_EQ(5, std::count(prompts.begin(), prompts.end(), kKeyPrompt));
  EXPECT_EQ(" K0+160.000", s.host.Field(TextField::Text6));
  EXPECT_EQ(" 60.000 米", s.host.Field(TextField::Text8));
  EXPECT_EQ(" 6.000%", s.host.Field(TextField::Text7));
  EXPECT_EQ(" -6.000 %", s.host.Field(TextField::Text11));
}

TEST(CalculateCommand, ButtonToTheLastSectionEndsTheStepThroughThere) {
  Session s;
  // kEnd at the second key prompt jumps to the fifth and last section and ends the step-through
  // there.
  s.Calculate(Continuous("100", "15", {"n", "", ScriptHost::kEnd}));
  const std::vector<std::string> prompts = Prompts(s.host);
  EXPECT_EQ(2, std::count(prompts.begin(), prompts.end(), kKeyPrompt));
  // The host logs LAST right after that key prompt.
  const auto last = std::find(s.host.log.begin(), s.host.log.end(), "LAST");
  ASSERT_NE(s.host.log.end(), last);
  EXPECT_EQ("INPUT\t" + std::string(kKeyPrompt), *(last - 1));
  // Section 1, then straight to section 5: nothing of sections 2 to 4 is shown.
  EXPECT_EQ((std::vector<std::string>{"SET\tText6\t K0+100.000", "SET\tText6\t K0+160.000"}),
            LinesStartingWith(s.host, "SET\tText6\t"));
  EXPECT_EQ(" 60.000 米", s.host.Field(TextField::Text8));
  EXPECT_EQ(" 6.000%", s.host.Field(TextField::Text7));
  EXPECT_EQ(" -6.000 %", s.host.Field(TextField::Text11));
  EXPECT_EQ(5, s.host.shown_section);
}

TEST(CalculateCommand, SectionsBeforeK1ShowANegativeDistance) {
  Session s;
  // KI 70 lies 30 m before K1 100.
  s.Calculate(Single("70", {"", ""}));
  EXPECT_EQ(" -30.000 米", s.host.Field(TextField::Text8));
  EXPECT_EQ(" 2.000 %", s.host.Field(TextField::Text7));  // the start value before the start
}

TEST(CalculateCommand, SecondCurveLeftTurnEchoesAndComputes) {
  Session s;
  // Station notation is accepted in either case, K0+100 and k0+160. A turn of -3 is stored as -3,
  // a left turn.
  s.Calculate(Click({"-3", "2", "K0+100", "-1.5", "k0+160", "6", "115", "N"}, {"", ""}));
  EXPECT_EQ(-3, s.record.TurnDirection);
  EXPECT_EQ(2, s.record.CurvePosition);
  EXPECT_EQ(" -1.500 %", s.host.Field(TextField::Text3));
  // The same entry, with I1 as a float, goes through ComputeSectionSlopes to give the expected
  // slopes.
  const SectionSlopes expected = ComputeSectionSlopes(-3, 2, 100, 160, 60, -1.5f, 6, 115);
  EXPECT_EQ(expected.left, s.record.LeftSlopes[1]);
  EXPECT_EQ(expected.right, s.record.RightSlopes[1]);
}

TEST(CalculateCommand, ConfirmationOfZeroReEntersWithTheReEntryPrompt) {
  Session s;
  // A zero confirmation may read 0, 0.000, " -0 " or 00, and each sends its step to re-entry. A
  // non-zero confirmation such as 1 or -1 accepts. The mode's N is refused once by 0 and then
  // accepted by -1.
  s.Calculate(
      {"3",         "0",  "-2",  "", "1",   "0.000", "1", " -0 ", "1", "1",  // turn, position
       "12345.678", "0",  "500", "",                                         // K1 re-entered
       "2",         "00", "2",   "",                                         // I1 re-entered
       "160",       "",   "6",   "", "115", "",      "N", "0",    "N", "-1", "", ""});
  const std::vector<std::string> prompts = Prompts(s.host);
  // Each re-entry offers the reply the user has just said is wrong.
  const auto offering = [](const char* prompt, const char* offered) {
    return std::string(prompt) + "\t" + offered;
  };
  // The turn's re-entry reuses its first prompt, offering the refused 3. The position is
  // re-entered twice.
  const std::vector<std::string> head = {kTurnPrompt,
                                         Confirm("平曲线走向是否正确"),
                                         offering(kTurnPrompt, "3"),
                                         Confirm("平曲线走向是否正确"),
                                         kPositionPrompt,
                                         Confirm("超高渐变段位于平曲线的位置是否正确"),
                                         offering(kPositionAgain, "1"),
                                         Confirm("超高渐变段位于平曲线的位置是否正确"),
                                         offering(kPositionAgain, "1"),
                                         Confirm("超高渐变段位于平曲线的位置是否正确"),
                                         kK1Prompt,
                                         Confirm("起点桩号输入是否正确"),
                                         offering(kK1Again, "12345.678"),
                                         Confirm("起点桩号输入是否正确"),
                                         kI1Prompt,
                                         Confirm("起始横坡 I1 输入是否正确"),
                                         offering(kI1Again, "2")};
  EXPECT_EQ(head, std::vector<std::string>(prompts.begin(), prompts.begin() + head.size()));
  // The value typed at re-entry is kept, not the one confirmed as wrong.
  EXPECT_EQ(-2, s.record.TurnDirection);
  EXPECT_EQ(500, s.record.K1);
  // Each value is echoed before it is confirmed, so the rejected 12345.678 shows once before 500
  // replaces it.
  EXPECT_EQ((std::vector<std::string>{"SET\tText1\t K12+345.678", "SET\tText1\t K0+500.000"}),
            LinesStartingWith(s.host, "SET\tText1\t"));
  EXPECT_EQ(" K0+500.000", s.host.Field(TextField::Text1));
  // The mode has no separate re-entry text: its prompt comes back with N offered.
  EXPECT_EQ(1, std::count(prompts.begin(), prompts.end(), kModePrompt));
  EXPECT_EQ(1, std::count(prompts.begin(), prompts.end(), offering(kModePrompt, "N")));
}

// The replies of a click that takes every offered value with Enter alone.
Replies EnterOnEveryOffer(int values, std::vector<ScriptHost::Reply> after) {
  // Every value prompt gets kEnter, which takes the offered value, and every confirmation gets
  // Enter.
  return Click(std::vector<std::string>(values, ScriptHost::kEnter), after);
}

struct RepeatCase {
  const char* name;
  // The click that sets up the values later offered.
  Replies first;
  int values;     // value prompts of the click
  Replies after;  // the key prompt of a single run, and the output question
};

class RepeatedByEnter : public testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatedByEnter, ASecondClickOfEnterAloneRepeatsTheFirst) {
  const RepeatCase& c = GetParam();
  Session s;
  s.Calculate(c.first);
  // The record and echoed fields are copied before the repeat, so each can be compared whole.
  const CalcRecord first = s.record;
  const std::vector<std::string> sets = LinesStartingWith(s.host, "SET");
  s.Calculate(EnterOnEveryOffer(c.values, c.after));
  EXPECT_EQ(first, s.record);
  EXPECT_EQ(sets, LinesStartingWith(s.host, "SET"));
  // Every value prompt offered something, and the confirmations nothing.
  for (const std::string& prompt : Prompts(s.host)) {
    // A prompt carries a tab, meaning an offered value, exactly when it is a value prompt rather
    // than a confirmation, the output question or the key prompt.
    EXPECT_EQ(prompt.rfind("确认", 0) != 0 && prompt != kOutputPrompt && prompt != kKeyPrompt,
              prompt.find('\t') != std::string::npos)
        << prompt;
  }
}

// Three cases: a left-turn single run using station notation, a continuous run of 600 intervals of
// 0.1 m, and values finer than the three decimals the fields show. Each repeated click must
// rebuild an equal record.
const RepeatCase kRepeats[] = {
    {"single_left_turn",
     Click({"-2", "2", "K1+100", "-1.5", "1160", "6.25", "1115", "N"}, {"", ""}),
     8,
     {"", ""}},
    {"continuous_by_tenths", Continuous("100", "0.1", {""}), 9, {""}},
    {"finer_than_the_echo",
     Click({"1", "1", "100.0004", "2.1", "160.00001", "6", "100.12345", "Y", "0.3"}, {""}),
     9,
     {""}},
};

INSTANTIATE_TEST_SUITE_P(CalculateCommand, RepeatedByEnter, testing::ValuesIn(kRepeats),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CalculateCommand, NothingIsOfferedBeforeTheFirstCalculationNorAfterAnAbandonedOne) {
  Session s;
  // Turn and position are confirmed, then Cancel at K1; no memory is passed.
  s.host.replies = {"1", "", "1", "", kCancel};
  RunCalculateCommand(s.record, s.host);
  for (const std::string& prompt : Prompts(s.host)) {
    EXPECT_EQ(std::string::npos, prompt.find('\t')) << prompt;
  }
}

TEST(CalculateCommand, TypingReplacesTheOfferedValue) {
  Session s;
  s.Calculate(Single("115"));
  // Enter keeps the offered turn, position, I1, I2 and mode, while 200, 260 and 230 replace K1, K2
  // and KI.
  s.Calculate(Click({ScriptHost::kEnter, ScriptHost::kEnter, "200", ScriptHost::kEnter, "260",
                     ScriptHost::kEnter, "230", ScriptHost::kEnter},
                    {"", ""}));
  EXPECT_EQ(200, s.record.K1);
  EXPECT_EQ(230, s.record.Stations[1]);
  EXPECT_EQ(" K0+200.000", s.host.Field(TextField::Text1));
  // Text8 is KI − K1: 230 − 200 = 30.
  EXPECT_EQ(" 30.000 米", s.host.Field(TextField::Text8));
}

// A designer who prints every transition answers Y once; a reply that chose no output, or a
// cancelled question, leaves the last choice offered.
TEST(CalculateCommand, TheOutputQuestionOffersTheLastAnswerThatChoseAnOutput) {
  const std::string offering_y = std::string(kOutputPrompt) + "\ty";
  struct Click {
    Replies answers;  // the output question's, then the key prompts' of a step-through
    std::string asked;
  };
  // In order: y prints and is remembered. x chooses nothing and Cancel gives no answer, so y stays
  // offered. Enter takes the offered y and prints again. N with four Enters steps through the
  // sections and is remembered.
  const Click clicks[] = {{{"y"}, kOutputPrompt},
                          {{"x"}, offering_y},
                          {{kCancel}, offering_y},
                          {{ScriptHost::kEnter}, offering_y},
                          {{"N", "", "", "", ""}, offering_y}};
  Session s;
  for (const Click& click : clicks) {
    s.Calculate(Continuous("100", "20", click.answers));
    const std::vector<std::string> prompts = Prompts(s.host);
    EXPECT_NE(prompts.end(), std::find(prompts.begin(), prompts.end(), click.asked));
  }
  // Two reports, from the first and fourth clicks; the step-through's N is the last answer
  // remembered.
  EXPECT_EQ(2, s.host.reports);
  EXPECT_EQ("N", s.memory.output_answer);
}

// The first section of a new transition is offered at its K1, typed a moment before.
TEST(CalculateCommand, TheFirstSectionPromptOffersTheK1JustTyped) {
  Session s;
  s.Calculate(Single("115"));
  // Only K1 and K2 are typed, 300.779 and 370.779. Enter at KI takes its offer, the new K1 in
  // station notation.
  s.Calculate(Click({ScriptHost::kEnter, ScriptHost::kEnter, "300.779", ScriptHost::kEnter,
                     "370.779", ScriptHost::kEnter, ScriptHost::kEnter, ScriptHost::kEnter},
                    {"", ""}));
  EXPECT_EQ(300.779, s.record.Stations[1]);
  const std::vector<std::string> prompts = Prompts(s.host);
  EXPECT_NE(prompts.end(),
            std::find(prompts.begin(), prompts.end(), std::string(kKIPrompt) + "\tK0+300.779"));
}

TEST(CalculateCommand, ConfirmationByWordsOrCancelAccepts) {
  Session s;
  // Confirmations of yes, Cancel, 2.5, -1 and 对 each accept their value, and the run still
  // computes its one section.
  s.Calculate({"1", "yes", "1", kCancel, "100", "2.5", "2", "-1", "160", "对", "6", "", "115", "",
               "N", "", "", ""});
  EXPECT_EQ(1, s.record.ComputedSections);
}

// Replies that fail their check: a message that names the value and says what it accepts, the
// re-entry prompt offering the refused text again, and nothing stored or echoed.
struct RefusedCase {
  const char* name;
  Replies replies;  // up to and including the refused reply; then a valid value follows
  std::string message;
  const char* reentry_prompt;
};

// What each kind of value accepts: the closing part of its refusal messages.
constexpr const char* kStationAccepted =
    "请输入以米计的桩号，例如 12345.678，或桩号写法，例如 K12+345.678。";
constexpr const char* kSlopeAccepted = "请输入以百分数计的横坡，例如 2 或 -1.5。";
constexpr const char* kCrownAccepted =
    "请输入以百分数计的横坡，路拱横坡边缘低于中线为负，例如 -2 或 -1.5。";
constexpr const char* kIntervalAccepted =
    "请输入以米计的间距，例如 20；终点桩号小于第一个计算断面桩号时输入负数，例如 -20。";

std::string Refusal(const char* name, const char* wrong, const char* accepted) {
  // The value's name, a full-width colon, what is wrong, then what the value accepts.
  return std::string(name) + "：" + wrong + accepted;
}

class RefusedReply : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedReply, ShowsItsMessageAndAsksAgain) {
  const RefusedCase& c = GetParam();
  Session s;
  // A marker in fields[0], read back below as Text1, showing that a refusal changes no field.
  s.host.fields[0] = "before";
  s.host.replies.assign(c.replies.begin(), c.replies.end());
  s.host.log.clear();
  RunCalculateCommand(s.record, s.host);  // runs out of replies at the re-entry prompt
  ASSERT_TRUE(s.host.exhausted);
  const std::vector<std::string>& log = s.host.log;
  const auto exhausted = std::find(log.begin(), log.end(), "EXHAUSTED");
  // EXHAUSTED must stand at index 3 or later, so the message two entries before it exists.
  ASSERT_GE(exhausted - log.begin(), 3);
  EXPECT_EQ(std::string("MESSAGE\t") + c.message, *(exhausted - 2));
  const std::string refused = *c.replies.back();
  // An empty refused reply gives the bare prompt, with no tab.
  EXPECT_EQ(std::string("INPUT\t") + c.reentry_prompt + (refused.empty() ? "" : "\t" + refused),
            *(exhausted - 1));
  // A default record: nothing of the refused click is kept.
  EXPECT_EQ(CalcRecord(), s.record);
  EXPECT_EQ("before", s.host.Field(TextField::Text1));
}

// Replies up to the next value: kUpToK2 confirms turn, position, K1 and I1, and kUpToMode also
// confirms K2, I2 and KI.
const Replies kUpToK2 = {"1", "", "1", "", "100", "", "2", ""};
const Replies kUpToMode = {"1", "", "1", "", "100", "", "2", "", "160", "", "6", "", "115", ""};

Replies With(Replies head, std::vector<ScriptHost::Reply> tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Every refusal message, exactly.
const std::string kTurnNaN =
    Refusal("平曲线走向", "输入的不是有效数值。", "右偏输入正数，例如 1；左偏输入负数，例如 -1。");
const std::string kTurnZero =
    Refusal("平曲线走向", "不能为零。", "右偏输入正数，例如 1；左偏输入负数，例如 -1。");
const std::string kTurnOOR = Refusal("平曲线走向", "输入的数值超出允许范围。",
                                     "右偏输入正数，例如 1；左偏输入负数，例如 -1。");
const std::string kPositionBad = Refusal("超高渐变段位置", "只能是 1 或 2。",
                                         "位于第一缓和曲线输入 1，位于第二缓和曲线输入 2。");
const std::string kK1NaN =
    Refusal("超高渐变段起点桩号 K1", "输入的不是有效数值。", kStationAccepted);
const std::string kK1OOR =
    Refusal("超高渐变段起点桩号 K1", "输入的数值超出允许范围。", kStationAccepted);
const std::string kI1OOR =
    Refusal("超高渐变段起点横坡 I1", "输入的数值超出允许范围。", kCrownAccepted);
const std::string kK2Zero =
    Refusal("超高渐变段终点桩号 K2", "与起点桩号相同，超高渐变段长度不能为零。", kStationAccepted);
const std::string kK2OOR =
    Refusal("超高渐变段终点桩号 K2", "输入的数值超出允许范围。", kStationAccepted);
const std::string kKINaN =
    Refusal("第一个计算断面桩号 KI", "输入的不是有效数值。", kStationAccepted);
const std::string kModeBad =
    Refusal("计算方式", "只能输入 N 或 Y。", "单点计算输入 N，连续计算输入 Y，前后不留空格。");
const std::string kDLZero = Refusal("断面间距 DL", "不能为零。", kIntervalAccepted);
const std::string kDLWrongWay =
    Refusal("断面间距 DL", "按此间距无法从第一个计算断面到达终点桩号，请检查断面间距的正负号。",
            kIntervalAccepted);
const std::string kDLTooMany = Refusal(
    "断面间距 DL", "计算断面过多，断面数不能超过 32767，请加大断面间距。", kIntervalAccepted);
const std::string kDLNaN = Refusal("断面间距 DL", "输入的不是有效数值。", kIntervalAccepted);

// Single precision ends near 3.4e38, so 1e39 and 4e38 overflow it, and 1e309 overflows a double.
// An interval of 0.001 over the 45 m from KI 115 to K2 160 needs 45000 sections, beyond 32767. An
// interval of −10 points away from K2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedReply,
    testing::Values(
        RefusedCase{"EmptyTurnDirection", {""}, kTurnNaN, kTurnPrompt},
        RefusedCase{"WordForTurnDirection", {"右"}, kTurnNaN, kTurnPrompt},
        RefusedCase{"TurnDirectionZero", {"0"}, kTurnZero, kTurnPrompt},
        RefusedCase{"TurnDirectionBeyondSingle", {"1e39"}, kTurnOOR, kTurnPrompt},
        RefusedCase{"PositionThree", {"1", "", "3"}, kPositionBad, kPositionAgain},
        RefusedCase{"PositionOneAndAHalf", {"1", "", "1.5"}, kPositionBad, kPositionAgain},
        RefusedCase{"EmptyK1", {"1", "", "1", "", ""}, kK1NaN, kK1Again},
        RefusedCase{"MalformedStation", {"1", "", "1", "", "K12+"}, kK1NaN, kK1Again},
        RefusedCase{"K1BeyondDouble", {"1", "", "1", "", "1e309"}, kK1OOR, kK1Again},
        RefusedCase{"I1BeyondSingle", {"1", "", "1", "", "100", "", "4e38"}, kI1OOR, kI1Again},
        RefusedCase{"K2EqualToK1", With(kUpToK2, {"K0+100"}), kK2Zero, kK2Prompt},
        // K1 0 and K2 1e-50 differ as doubles, but the length rounds to a float 0.
        RefusedCase{"LengthZeroInSingle",
                    {"1", "", "1", "", "0", "", "2", "", "1e-50"},
                    kK2Zero,
                    kK2Prompt},
        RefusedCase{"LengthBeyondSingle", With(kUpToK2, {"1e300"}), kK2OOR, kK2Prompt},
        RefusedCase{"EmptyKI", With(kUpToK2, {"160", "", "6", "", " "}), kKINaN, kKIPrompt},
        RefusedCase{"EmptyMode", With(kUpToMode, {""}), kModeBad, kModePrompt},
        RefusedCase{"ModeWithBlank", With(kUpToMode, {" Y"}), kModeBad, kModePrompt},
        RefusedCase{"ModeAsWord", With(kUpToMode, {"yes"}), kModeBad, kModePrompt},
        RefusedCase{"IntervalZero", With(kUpToMode, {"Y", "", "0"}), kDLZero, kDLPrompt},
        RefusedCase{"IntervalWrongWay", With(kUpToMode, {"Y", "", "-10"}), kDLWrongWay, kDLPrompt},
        RefusedCase{"IntervalTooSmall", With(kUpToMode, {"Y", "", "0.001"}), kDLTooMany, kDLPrompt},
        RefusedCase{"EmptyInterval", With(kUpToMode, {"Y", "", ""}), kDLNaN, kDLPrompt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalculateCommand, RefusedReplyIsNeitherStoredNorEchoedAndTheStepGoesOn) {
  Session s;
  // After Y: interval 0 is refused, −20 is refused as the wrong way, and 20 is confirmed with
  // Enter, followed by Enter at the output question.
  s.Calculate(Click({"1", "1", "100", "2", "160", "6", "115", "Y"}, {"0", "-20", "20", "", ""}));
  // Each refused interval is offered again.
  const std::string dl_prompt = "INPUT\t" + std::string(kDLPrompt);
  EXPECT_EQ((std::vector<std::string>{dl_prompt, dl_prompt + "\t0", dl_prompt + "\t-20"}),
            LinesStartingWith(s.host, dl_prompt));
  // Only the accepted interval is echoed.
  EXPECT_EQ(1, std::count(s.host.log.begin(), s.host.log.end(), "SET\tText9\t 20.000 米"));
  EXPECT_EQ(20, s.record.DL);
  EXPECT_EQ(2, s.record.SectionCount);  // 115 to 160 by 20
}

// A complete calculation and its fields, to be kept through abandoned clicks.
Session Calculated() {
  // N at the output question, then Enter at each of the four key prompts, so the fields end on the
  // section at K2.
  Session s;
  s.Calculate(Continuous("100", "20", {"N", "", "", "", ""}));
  return s;
}

TEST(CalculateCommand, CancelOnAnyValuePromptLeavesRecordAndFieldsAsTheyWere) {
  const Session done = Calculated();
  // A full click that differs from Calculated's in every value, so any change it left behind would
  // show.
  const Replies full = Click({"-1", "2", "200", "3", "300", "7", "250", "Y", "10"}, {""});
  // Every value prompt: cancel at the reply with this index (the last one answers the output
  // question, after the calculation is complete).
  for (size_t at = 0; at + 1 < full.size(); at += 2) {
    // A copy of the calculated session, so each cancel point starts from the same record, fields
    // and memory.
    Session s = done;
    // Even indices hold value replies, each followed by its confirmation; Cancel takes the place
    // of the value at index at.
    Replies replies(full.begin(), full.begin() + at);
    replies.push_back(kCancel);
    s.Calculate(replies);
    EXPECT_EQ(done.record, s.record) << "cancelled at reply " << at;
    EXPECT_EQ(done.host.fields, s.host.fields) << "cancelled at reply " << at;
    // A cancel is not a refusal, so no message appears.
    EXPECT_TRUE(LinesStartingWith(s.host, "MESSAGE").empty());
  }
}

TEST(CalculateCommand, CancelAtAReEntryPromptAlsoAbandons) {
  const Session done = Calculated();
  Session s = done;
  // K1 200 is confirmed as wrong with 0, then Cancel is given at its re-entry prompt.
  s.Calculate({"-1", "", "2", "", "200", "0", kCancel});
  EXPECT_EQ(done.record, s.record);
  EXPECT_EQ(done.host.fields, s.host.fields);
}

TEST(CalculateCommand, ResultBeyondTheRangeAbandonsWithAMessage) {
  const Session done = Calculated();
  Session s = done;
  // I2 − I1 beyond single precision
  s.Calculate(Click({"1", "1", "100", "-3e38", "160", "3e38", "115", "N"}));
  EXPECT_EQ((std::vector<std::string>{std::string("MESSAGE\t") + message::kComputationOutOfRange}),
            LinesStartingWith(s.host, "MESSAGE"));
  // The earlier calculation survives; only the message is added.
  EXPECT_EQ(done.record, s.record);
  EXPECT_EQ(done.host.fields, s.host.fields);
}

TEST(CalculateCommand, LastSectionOfAnInexactIntervalReachesK2) {
  Session s;
  // 1000 to 1001 by 0.1 gives ten intervals and eleven sections. The last lands on K2 within 1e-5,
  // even though 0.1 is inexact in binary.
  s.Calculate(Click({"1", "1", "1000", "2", "1001", "6", "1000", "Y", "0.1"}, {""}));
  EXPECT_EQ(10, s.record.SectionCount);
  EXPECT_EQ(11, s.record.ComputedSections);
  EXPECT_EQ(" 0.100 米", s.host.Field(TextField::Text9));
  EXPECT_NEAR(1001, s.record.Stations[11], 1e-5);
}

TEST(CalculateCommand, LargestRunHas32767Sections) {
  Session s;
  // The log is switched off for the output of 32767 sections.
  s.host.keep_log = false;
  // 655320 / 20 = 32766 intervals, giving 32767 sections; Stations holds one more entry, at index
  // 0.
  s.Calculate(Click({"1", "1", "0", "2", "655320", "6", "0", "Y", "20"}, {""}));
  EXPECT_EQ(32766, s.record.SectionCount);
  EXPECT_EQ(32767, s.record.ComputedSections);
  EXPECT_EQ(32768u, s.record.Stations.size());
  EXPECT_EQ(655320, s.record.Stations[32767]);
  EXPECT_EQ(6, s.record.LeftSlopes[32767]);
}

TEST(CalculateCommand, SecondClickReplacesTheTablesWhole) {
  Session s = Calculated();
  // A single run after a continuous one: the station array shrinks to three entries.
  s.Calculate(Single("130"));
  EXPECT_EQ((std::vector<double>{130, 130, 0}), s.record.Stations);
  EXPECT_EQ(1, s.record.ComputedSections);
  EXPECT_EQ(20, s.record.DL);  // a single run leaves the interval alone
}

TEST(CalculateCommand, OutputAnswerYPrintsTheReport) {
  Session s;
  // Enter at the key prompt, then Y at the output question, gives one printed document.
  s.Calculate(Single("115", {"", "Y"}));
  EXPECT_EQ(1, std::count(s.host.log.begin(), s.host.log.end(), "ENDDOC"));
  EXPECT_EQ("本超高渐变段位于第一缓和曲线 ( 平曲线右偏 )", s.record.CaseText);
}

TEST(CalculateCommand, OtherOutputAnswersShowAndPrintNothing) {
  // None of these answers prints or steps through: yes, a leading blank, Enter with nothing
  // offered, Cancel, and NN.
  for (const ScriptHost::Reply& answer : Replies{"yes", " y", "", kCancel, "NN"}) {
    Session s;
    s.Calculate(Continuous("100", "20", {answer}));
    EXPECT_TRUE(LinesStartingWith(s.host, "LINE").empty());
    EXPECT_EQ("", s.host.Field(TextField::Text6));
    EXPECT_EQ(4, s.record.ComputedSections);  // the calculation itself is kept
  }
}

TEST(PrintCommand, BeforeAnyCalculationTellsTheUserAndPrintsNothing) {
  Session s;
  // With no calculation, the log holds only the message: no prompt and no printing.
  RunPrintCommand(s.record, s.host);
  EXPECT_EQ((std::vector<std::string>{std::string("MESSAGE\t") + message::kNothingToPrint}),
            s.host.log);
}

TEST(PrintCommand, PrinterFailureIsToldAndTheCalculationKept) {
  Session s = Calculated();
  const CalcRecord before = s.record;
  s.host.log.clear();
  // Setting failing_report to the number of reports so far makes the next report fail.
  s.host.failing_report = s.host.reports;
  RunPrintCommand(s.record, s.host);
  EXPECT_EQ((std::vector<std::string>{"MESSAGE\t打印失败：打印机缺纸"}),
            LinesStartingWith(s.host, "MESSAGE"));
  EXPECT_TRUE(LinesStartingWith(s.host, "ENDDOC").empty());
  EXPECT_EQ(before, s.record);
  // and Print can try again
  s.host.log.clear();
  RunPrintCommand(s.record, s.host);
  EXPECT_EQ(1, std::count(s.host.log.begin(), s.host.log.end(), "ENDDOC"));
}

TEST(PrintCommand, DeclinedPrintingShowsNothing) {
  Session s = Calculated();
  s.host.log.clear();
  s.host.failing_report = s.host.reports;
  // Unlike a failure, a declined delivery brings no message.
  s.host.failure = Delivery::Declined();
  RunPrintCommand(s.record, s.host);
  EXPECT_TRUE(LinesStartingWith(s.host, "MESSAGE").empty());
  EXPECT_TRUE(LinesStartingWith(s.host, "LINE").empty());
}

// Each prompt's title says where the user is: the step and its value, the section of the
// display, the output question.
TEST(CalculateCommand, TitlesOfAWholeClickNameTheStepOrTheSection) {
  Session s;
  // DL 20 is confirmed with 0, entered again as 20 and confirmed, then N and four key prompts
  // follow.
  s.Calculate(Click({"1", "1", "100", "2", "160", "6", "100", "Y"},
                    {"20", "0", "20", "", "N", "", "", "", ""}));
  std::vector<std::string> expected;
  // Every step's title appears twice: once at its value prompt and once at its confirmation.
  for (const EntryPrompts* step : prompt::kSteps) {
    const std::string title = prompt::StepTitle(*step);
    expected.insert(expected.end(), {title, title});
  }
  // DL confirmed with 0, entered again and confirmed.
  expected.insert(expected.end(), {prompt::StepTitle(prompt::kInterval),
                                   prompt::StepTitle(prompt::kInterval), prompt::OutputTitle()});
  for (int i = 1; i <= 4; ++i) {
    // The step-through's titles name each section out of four.
    expected.push_back(prompt::SectionTitle(i, 4));
  }
  // The interval is the ninth step in kSteps; its title sits at index 16, the first of its pair.
  EXPECT_EQ("超高渐变段横坡计算 — 第 9 步：断面间距 DL", expected[16]);
  EXPECT_EQ("下一断面 4/4", expected.back());
  EXPECT_EQ(expected, std::vector<std::string>(s.host.titles.begin(), s.host.titles.end()));
}

// The window's diagram follows the program: the calculation once it is complete, with the
// section the fields show as the display moves; an abandoned click leaves it as it was.
TEST(CalculateCommand, ShowsEachCalculationAndTheSectionTheFieldsShow) {
  Session s;
  // x at the output question: the run is shown, but the fields show no section.
  s.Calculate(Continuous("100", "20", {"x"}));
  EXPECT_EQ(1, s.host.calculations_shown);
  EXPECT_EQ(0, s.host.shown_section);  // the fields show nothing of this run
  // A single run's key prompt shows its one section.
  s.Calculate(Single("115", {"", "x"}));
  EXPECT_EQ(1, s.host.shown_section);
  const int shown = s.host.calculations_shown;
  s.Calculate({"1", "", kCancel});
  EXPECT_EQ(shown, s.host.calculations_shown);
  EXPECT_EQ(1, s.host.shown_section);
  // N steps through all four sections, ending on section 4.
  s.Calculate(Continuous("100", "20", {"N", "", "", "", ""}));
  EXPECT_EQ(4, s.host.shown_section);
  EXPECT_EQ(shown + 5, s.host.calculations_shown);  // the run, then each of its four sections
}

// After a print the note says where the report went; the next command clears it, and a failed
// print leaves none.
TEST(CalculateCommand, APrintLeavesANoteUntilTheNextCommand) {
  Session s;
  s.Calculate(Continuous("100", "20", {"Y"}));
  // The note names the printer, the job and the page count that the host reported.
  EXPECT_EQ("计算书已发送到打印机 Script（作业 1，共 1 页）", s.host.note);
  EXPECT_EQ(1, std::count(s.host.log.begin(), s.host.log.end(),
                          "NOTE\t计算书已发送到打印机 Script（作业 1，共 1 页）"));
  // Even a cancelled click clears the note.
  s.Calculate({"1", "", kCancel});
  EXPECT_EQ("", s.host.note);
  // The next report fails: no note, a PRINTFAIL entry, and the failure message last in the log.
  s.host.failing_report = s.host.reports;
  RunPrintCommand(s.record, s.host);
  EXPECT_EQ("", s.host.note);
  EXPECT_EQ(1, std::count(s.host.log.begin(), s.host.log.end(), "PRINTFAIL"));
  EXPECT_EQ(std::string("MESSAGE\t") + message::kPrintFailed + "打印机缺纸", s.host.log.back());
}

// Slopes of the same sign are computed as typed, with a note after the calculation; the usual
// negative crown and a level one get none.
TEST(CalculateCommand, NotesSlopesOfTheSameSignAfterTheCalculation) {
  struct Case {
    const char* i1;
    const char* i2;
    bool noted;
  };
  // Slopes that are both positive or both negative are noted. A negative I1 with a positive I2, a
  // zero I1, or a positive I1 with a negative I2 is not.
  for (const Case& c : {Case{"2", "6", true}, Case{"-2", "-6", true}, Case{"-2", "6", false},
                        Case{"0", "6", false}, Case{"2", "-6", false}}) {
    Session s;
    s.Calculate(Click({"1", "1", "100", c.i1, "160", c.i2, "100", "Y", "20"}, {""}));
    // The note does not stop the run: it is still shown once.
    EXPECT_EQ(1, s.host.calculations_shown) << c.i1 << " " << c.i2;
    EXPECT_EQ(c.noted ? std::string(kSameSignNote) : std::string(), s.host.note)
        << c.i1 << " " << c.i2;
  }
}

}  // namespace

// The dialogue of a click answered with the values of a form, each confirmed with Enter, N at the
// output question and the key prompts taken to the last section: the first message, the value
// prompt whose reply it refused (none for a run beyond the number range), and the click ended
// there as Cancel.
class FormDialogue : public ScriptHost {
 public:
  // A value list with an interval is a continuous run. Each value and the mode get an Enter
  // confirmation, and a single run answers its key prompt with kEnd. Then N goes to the output
  // question and kEnd to the step-through's first key prompt.
  explicit FormDialogue(const TransitionValues& v) {
    const bool series = !v.interval.empty();
    for (const std::string& value :
         {v.turn, v.position, v.k1, v.i1, v.k2, v.i2, v.ki, std::string(series ? "Y" : "N")}) {
      replies.insert(replies.end(), {value, ""});
    }
    if (series) {
      replies.insert(replies.end(), {v.interval, ""});
    } else {
      replies.push_back(kEnd);  // the single run's key prompt
    }
    replies.insert(replies.end(), {"N", kEnd});
  }

  std::optional<std::string> InputBox(const Prompt& prompt) override {
    // After the first message, every prompt is cancelled, ending the click where the value was
    // refused.
    if (!message.empty()) {
      return std::nullopt;
    }
    // Remembers the prompt only when it asks for a step's value, first or again. Any other prompt
    // clears it, so a message raised after a confirmation names no prompt.
    const bool value_prompt = std::any_of(
        std::begin(prompt::kSteps), std::end(prompt::kSteps), [&](const EntryPrompts* step) {
          return prompt.text == step->first || prompt.text == step->reentry;
        });
    value_prompt_ = value_prompt ? prompt.text : std::string();
    return ScriptHost::InputBox(prompt);
  }
  void ShowMessage(const std::string& text) override {
    // Only the first message and its prompt are recorded; later messages only reach the host's
    // log.
    if (message.empty()) {
      message = text;
      refused_prompt = value_prompt_;
    }
    ScriptHost::ShowMessage(text);
  }

  std::string message;
  std::string refused_prompt;

 private:
  std::string value_prompt_;
};

TEST(CalculateTransition, LeavesWhatTheDialogueAnsweredWithTheSameValuesLeaves) {
  // Runs of every kind, then one case for each value refused in turn: turn 0, position 3, K1 x, an
  // empty I1, K2 equal to K1, I2 1e39, an empty KI, and intervals 0, −15 and 0.001.
  const std::vector<TransitionValues> cases = {
      {"1", "1", "100", "-2", "160", "6", "100", "15"},
      {"1", "1", "100", "2", "160", "6", "100", "15"},  // same sign: the note
      {"1", "1", "100", "-2", "160", "6", "130", ""},   // single run
      {"-1", "2", "K1+100", "-2", "K1+160", "6", "K1+100", "20"},
      {"-3", "1", "1160", "-1.5", "1100", "4", "1160", "-7"},  // K2 before K1
      {"1", "2", "100", "-2", "160", "6", "155", "20"},        // the second curve, KI near K2
      {"1", "1", "100", "-2", "160", "6", "200", ""},          // KI beyond K2
      {"1", "1", "100", "3e38", "160", "-3e38", "100", "15"},  // slopes beyond the range
      // Each value refused in turn, the click ending there.
      {"0", "1", "100", "-2", "160", "6", "100", "15"},
      {"1", "3", "100", "-2", "160", "6", "100", "15"},
      {"1", "1", "x", "-2", "160", "6", "100", "15"},
      {"1", "1", "100", "", "160", "6", "100", "15"},
      {"1", "1", "100", "-2", "100", "6", "100", "15"},
      {"1", "1", "100", "-2", "160", "1e39", "100", "15"},
      {"1", "1", "100", "-2", "160", "6", "", "15"},
      {"1", "1", "100", "-2", "160", "6", "100", "0"},
      {"1", "1", "100", "-2", "160", "6", "100", "-15"},
      {"1", "1", "100", "-2", "160", "6", "100", "0.001"},
  };
  for (const TransitionValues& values : cases) {
    SCOPED_TRACE(values.turn + " " + values.position + " " + values.k1 + " " + values.i1 + " " +
                 values.k2 + " " + values.i2 + " " + values.ki + " " + values.interval);
    FormDialogue dialogue(values);
    CalcRecord record;
    RunCalculateCommand(record, dialogue);
    // The click either used every reply or was cut short by a message.
    EXPECT_TRUE(dialogue.replies.empty() || !dialogue.message.empty());

    const TransitionResult result = CalculateTransition(values);
    // CalculateTransition, given the same values without a dialogue, must leave the same message,
    // prompt, case line, note, fields and record.
    EXPECT_EQ(dialogue.message, result.message);
    EXPECT_EQ(dialogue.refused_prompt, result.prompt);
    EXPECT_EQ(dialogue.case_line, result.case_line);
    EXPECT_EQ(dialogue.note, result.note);
    EXPECT_EQ(dialogue.fields, result.fields);
    EXPECT_EQ(RecordLines(record), RecordLines(result.record));
  }
}

TEST(CalculateTransition, NamesTheRefusedValuesPromptAndKeepsNoSections) {
  // An empty value is refused at its own prompt, not at the one before it.
  const TransitionResult k1 = CalculateTransition({"1", "1", "", "-2", "160", "6", "100", "15"});
  EXPECT_EQ(prompt::kStartStation.first, k1.prompt);
  EXPECT_EQ(RefusalMessage(prompt::kStartStation, Refusal::NotANumber), k1.message);
  // A refused value leaves no sections and no case line.
  EXPECT_EQ(0, k1.record.ComputedSections);
  EXPECT_EQ(std::string(), k1.case_line);
  // Interval 0 is named at the interval prompt as a zero interval.
  const TransitionResult dl = CalculateTransition({"1", "1", "100", "-2", "160", "6", "100", "0"});
  EXPECT_EQ(prompt::kInterval.first, dl.prompt);
  EXPECT_EQ(RefusalMessage(prompt::kInterval, Refusal::ZeroInterval), dl.message);
  // A run beyond the number range names no value.
  const TransitionResult beyond =
      CalculateTransition({"1", "1", "100", "3e38", "160", "-3e38", "100", "15"});
  EXPECT_EQ(message::kComputationOutOfRange, beyond.message);
  EXPECT_EQ(std::string(), beyond.prompt);
  EXPECT_EQ(0, beyond.record.ComputedSections);
  // A good run: 100 to 160 by 15 gives five sections and leaves Text6 at K2.
  const TransitionResult run =
      CalculateTransition({"1", "1", "100", "-2", "160", "6", "100", "15"});
  EXPECT_EQ(std::string(), run.message);
  EXPECT_EQ(5, run.record.ComputedSections);
  EXPECT_EQ(" K0+160.000", run.fields[FieldSlot(TextField::Text6)]);
}
