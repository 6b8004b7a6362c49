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

// Starts the peak resident set size afresh from the current size (Linux's clear_refs 5).
inline void ResetPeakResident() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// The peak resident set size in MB since the start or the last ResetPeakResident (VmHWM).
inline double PeakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmHWM:") {
      double kilobytes = 0;
      status >> kilobytes;
      return kilobytes / 1024;
    }
  }
  return 0;
}
