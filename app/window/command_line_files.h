// The command line's files: written through the program's file unit and printing layer, without a
// window.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/route_command.h"
#include "base/report.h"

// Lays the report out and writes it as a PDF file at the path, on Qt's offscreen platform so that
// no display is needed; what was written or why not.
Delivery WriteReportPdfWithoutWindow(const Report& report, const std::string& path);

// The file at the path, written piece by piece and in place of the old one only when committed
// whole (QSaveFile).
std::unique_ptr<StreamedFile> OpenFileWithoutWindow(const std::string& path);

// The bytes on standard output; false when they were not all taken.
bool WriteStandardOutput(std::string_view bytes);

// All three, for RunCommandLine.
inline FileWriters CommandLineFileWriters() {
  return {WriteReportPdfWithoutWindow, OpenFileWithoutWindow, WriteStandardOutput};
}
