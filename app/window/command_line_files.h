// The command line's files: written through the program's file unit and printing layer, without a
// window.
#pragma once

#include <string>

#include "app/route_command.h"
#include "base/report.h"

// Lays the report out and writes it as a PDF file at the path, on Qt's offscreen platform so that
// no display is needed, straight into a device or FIFO as a shell's redirection would; what was
// written or why not.
Delivery WriteReportPdfWithoutWindow(const Report& report, const std::string& path);

// The bytes as the file at the path, whole or not at all, or straight into a device or FIFO; what
// was written or why not.
Delivery WriteBytesWithoutWindow(const std::string& path, const std::string& bytes);

// Both, for RunCommandLine.
inline FileWriters CommandLineFileWriters() {
  return {WriteReportPdfWithoutWindow, WriteBytesWithoutWindow};
}
