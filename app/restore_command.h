// At start: the last calculation shown again from the state file, or a note why the window
// starts empty.
#pragma once

#include <string>

#include "base/calc_host.h"
#include "base/calc_record.h"

// What the state folder held at start: no state file, one that could not be read (and why), or
// its bytes.
struct StoredState {
  enum Kind { Missing, Unreadable, Bytes };
  Kind kind = Missing;
  std::string bytes;
  std::string why;       // Unreadable: the system's reason, in the user's language
  std::string not_kept;  // why the last end could not keep its calculation; empty when it did
};

// Puts the stored calculation into the record and shows it as its dialogue left it (the
// parameter fields, the diagram and its case), with the note "已恢复上次的计算（…）"; otherwise
// leaves record and fields empty and says why in the note; a calculation the last end could not
// keep is told first. Never stops the program.
void RunRestoreCommand(CalcRecord& record, CalcHost& host, const StoredState& stored);

// The notes of a start.
namespace restore_note {
std::string Restored(const CalcRecord& record);
inline constexpr const char* kMissing = "没有上次的计算可恢复，从空白开始。";
inline constexpr const char* kDamaged = "上次的计算文件已损坏，无法恢复，从空白开始。";
inline constexpr const char* kFutureVersion =
    "上次的计算由较新版本的程序保存，无法恢复，从空白开始。";
std::string Unreadable(const std::string& why);
// The last end could not write its calculation: "上次退出时未能保存计算（…）".
std::string NotKept(const std::string& why);
}  // namespace restore_note
