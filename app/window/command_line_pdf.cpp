// The command line's PDF files, laid out with the fonts of an offscreen Qt application.
#include "app/window/command_line_pdf.h"

#include <QGuiApplication>
#include <memory>

#include "app/window/report_output.h"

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
  return SaveReportPdf(report, QString::fromStdString(path));
}
