// Resident memory of the running benchmark, for the benchmarks that watch memory.
#pragma once

#include <fstream>
#include <string>

#include <unistd.h>

// Resident set size in MB (2^20 bytes), from /proc/self/statm.
inline double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// The highest resident set size of the process so far in MB, from /proc/self/status (VmHWM).
inline double PeakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) {
      return std::stod(line.substr(6)) / 1024;
    }
  }
  return 0;
}
