// Resident memory of the running benchmark, for the benchmarks that watch memory.
#pragma once

#include <fstream>

#include <unistd.h>

// Resident set size in MB (2^20 bytes), from /proc/self/statm.
inline double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}
