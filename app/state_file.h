// The state file: the last calculation kept across a restart, as bytes and read back from them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/calc_record.h"

// The version this program writes; a file of a later one is not read.
inline constexpr int kStateFileVersion = 1;
// No state file of a calculation is larger (32,768 slots of three numbers each, and the rest).
inline constexpr std::size_t kMaxStateFileBytes = 4 * 1024 * 1024;

// The record as the state file holds it: a header line with the version, one line per field,
// one line per table slot, then "end". Numbers in their shortest exact text.
std::string StateFileBytes(const CalcRecord& record);

enum class StateOutcome { Read, Damaged, FutureVersion };

struct StateRead {
  StateOutcome outcome = StateOutcome::Damaged;
  CalcRecord record;  // when Read: a record of a completed calculation, its tables consistent

  bool ok() const { return outcome == StateOutcome::Read; }
};

// Reads what StateFileBytes wrote. Anything else, or a record that no calculation leaves (a
// number out of range, tables that do not fit the section count, a file beyond
// kMaxStateFileBytes), is Damaged; a file of a later version is FutureVersion.
StateRead ReadStateFile(std::string_view bytes);
