// Fuzzes the state file reader: any bytes are read or refused without a crash, and a record it
// reads is one of a calculation that writes back to what reads as the same record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/state_file.h"
#include "fuzz/fuzz_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const StateRead read = ReadStateFile(bytes);
  if (!read.ok()) {
    CHECK_PROPERTY(read.record == CalcRecord(), bytes);
    return 0;
  }
  const CalcRecord& r = read.record;
  const auto slots = static_cast<std::size_t>(r.SectionCount) + 2;
  CHECK_PROPERTY(r.SectionCount >= 0 && r.SectionCount <= 32766, bytes);
  CHECK_PROPERTY(r.ComputedSections >= 1 && r.ComputedSections <= r.SectionCount + 1, bytes);
  CHECK_PROPERTY(
      r.Stations.size() == slots && r.LeftSlopes.size() == slots && r.RightSlopes.size() == slots,
      bytes);
  const StateRead again = ReadStateFile(StateFileBytes(r));
  CHECK_PROPERTY(again.ok() && again.record == r, bytes);
  return 0;
}
