// The program's windows as a process of their own: the route window started alone, with a curve
// table or without, closed as a window manager closes it, ends the process with status 0.
#include "app/window/start/window_start.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <cstdlib>

#include "app/window/route/route_window.h"

namespace {

// In a process of its own: the windows run as the program runs them, and a close arrives on
// the route window as its × would send it, once it is shown. A process that does not end by
// itself ends with status 3.
[[noreturn]] void RunAloneAndClose(const QString& file) {
  QApplication::setQuitOnLastWindowClosed(true);
  QTimer::singleShot(200, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (qobject_cast<RouteWindow*>(widget) != nullptr && widget->isVisible()) {
        widget->windowHandle()->close();
      }
    }
  });
  QTimer::singleShot(10000, [] { std::_Exit(3); });
  std::exit(RunWindows(true, file));
}

struct LoneCase {
  const char* name;
  QString file;
};

class LoneRouteWindowProcess : public testing::TestWithParam<LoneCase> {};

TEST_P(LoneRouteWindowProcess, EndsWithStatusZeroWhenItsWindowIsClosed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunAloneAndClose(GetParam().file), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Starts, LoneRouteWindowProcess,
    testing::Values(LoneCase{"WithoutFile", QString()},
                    LoneCase{"WithFile", QStringLiteral(EXAMPLES_DIR "/直曲表.csv")}),
    [](const testing::TestParamInfo<LoneCase>& info) { return std::string(info.param.name); });

}  // namespace
