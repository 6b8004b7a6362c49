// Calculations run through the main window's real dialogs.
#include "main_window_runs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTest>

#include "app/window/calculation/main_window.h"

// Each of the eight values is followed by an empty reply, the Enter that confirms it: 16 replies.
// Then come one for the key prompt and the output answer, plus one more empty reply when the
// answer is "N" (18 or 19 in all).
std::vector<Reply> SingleRun(const QString& output) {
  std::vector<Reply> replies;
  for (const char* value : {"1", "1", "100", "2", "160", "6", "115", "N"}) {
    replies.push_back({value});
    replies.push_back({""});
  }
  replies.push_back({""});  // the key prompt of the immediate display
  replies.push_back({output});
  if (output == "N") {
    replies.push_back({""});
  }
  return replies;
}

QPushButton* Button(MainWindow& window, const char* name) {
  return window.findChild<QPushButton*>(name);
}

void Calculate(MainWindow& window, const std::vector<Reply>& replies) {
  DialogScript script(replies);
  // Calculate is the button named "Command1". The script has to answer every dialog the click
  // opens before allRepliesUsed is checked.
  QTest::mouseClick(Button(window, "Command1"), Qt::LeftButton);
  EXPECT_TRUE(script.allRepliesUsed());
}

QRect InWindow(QWidget* dialog, MainWindow& window) {
  const QRect frame = dialog->frameGeometry();
  // The frame's top-left corner is mapped from screen coordinates into the window's; the size
  // needs no mapping.
  return QRect(window.mapFromGlobal(frame.topLeft()), frame.size());
}

const QStringList kMenu = {"复制计算表", "导出计算表为 CSV 文件…", "保存计算书为 PDF 文件…",
                           "打印预览…", "保存示意图为图片…"};

QAction* MenuAction(MainWindow& window, const QString& caption) {
  for (QAction* action : window.findChildren<QAction*>()) {
    if (action->text() == caption)
      return action;
  }
  // ADD_FAILURE does not return, so the caller gets null and must check it before use.
  ADD_FAILURE() << "no action " << caption.toStdString();
  return nullptr;
}
