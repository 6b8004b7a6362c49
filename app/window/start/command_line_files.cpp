// The command line's files: PDF reports laid out with the fonts of an offscreen Qt application,
// and every file through the file unit, a device or FIFO written straight into.
#include "app/window/start/command_line_files.h"

#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "app/window/files/file_writing.h"
#include "app/window/printing/report_output.h"

Delivery WriteReportPdfWithoutWindow(const Report& report, const std::string& path) {
  std::unique_ptr<QGuiApplication> app;
  if (QGuiApplication::instance() == nullptr) {
    // Fonts need an application; the command line has no display to give it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "superelevation";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
  }
  return SaveReportPdf(report, QString::fromStdString(path), SpecialFiles::WrittenInto);
}

namespace {

class StreamedSaveFile : public StreamedFile {
 public:
  explicit StreamedSaveFile(const std::string& path)
      : file_(QString::fromStdString(path), SpecialFiles::WrittenInto) {}

  bool Append(std::string_view bytes) override {
    return file_.Append(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  Delivery Commit() override { return file_.Commit(); }

 private:
  FileInPieces file_;
};

}  // namespace

std::unique_ptr<StreamedFile> OpenFileWithoutWindow(const std::string& path) {
  return std::make_unique<StreamedSaveFile>(path);
}
