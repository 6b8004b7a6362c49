// The command line's files: written through the program's file unit and printing layer, without a
// window.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/route_command.h"
#include "base/report.h"

// Lays the report out and writes it as a PDF file at the path, on Qt's offscreen platform so that
// no display is needed, straight into a device or FIFO as a shell's redirection would; what was
// written or why not.
Delivery WriteReportPdfWithoutWindow(const Report& report, const std::string& path);

// The file at the path, written piece by piece and in place of the old one only when committed
// whole (QSaveFile), or straight into a device or FIFO.
std::unique_ptr<StreamedFile> OpenFileWithoutWindow(const std::string& path);

// Both, for RunCommandLine; standard output is the caller's (app/standard_output.h).
inline FileWriters CommandLineFileWriters() {
  return {WriteReportPdfWithoutWindow, OpenFileWithoutWindow, {}};
}
