// The state file through the window: kept at the end, shown again at the start, and a start
// that cannot restore it begins empty with a note.
#include "app/window/start/state_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include "app/state_file.h"
#include "app/window/calculation/main_window.h"
#include "app/window/drawing/diagram_view.h"
#include "app/window/files/file_writing.h"
#include "dialog_script.h"

namespace {

// A continuous run by 10 m over the example transition, with no output.
std::vector<Reply> ContinuousRun() {
  std::vector<Reply> replies;
  for (const char* value : {"1", "1", "100", "2", "160", "6", "100", "Y", "10"}) {
    replies.push_back({value});
    replies.push_back({""});
  }
  replies.push_back({""});
  return replies;
}

std::map<QString, QString> FieldTexts(MainWindow& window) {
  std::map<QString, QString> texts;
  for (QLineEdit* field : window.findChildren<QLineEdit*>(QRegularExpression("^Text")))
    texts[field->objectName()] = field->text();
  return texts;
}

QString Note(MainWindow& window) {
  return window.findChild<QLabel*>("NoteLine")->text();
}

TEST(StateStore, TheLastCalculationComesBackAtTheNextStart) {
  QTemporaryDir dir;
  const QString path = dir.filePath("state/last-calculation.state");
  std::map<QString, QString> fields;
  CalcRecord kept;
  {
    MainWindow window;
    window.show();
    DialogScript script(ContinuousRun());
    QTest::mouseClick(window.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    ASSERT_TRUE(script.allRepliesUsed());
    ASSERT_TRUE(WriteStoredState(path, window.record()).ok());
    fields = FieldTexts(window);
    kept = window.record();
  }
  MainWindow window;
  window.show();
  window.restore(ReadStoredState(path));
  EXPECT_EQ(kept, window.record());
  EXPECT_EQ(fields, FieldTexts(window));
  EXPECT_EQ(QString("已恢复上次的计算（K0+100.000 至 K0+160.000，7 个断面）"), Note(window));
  const DiagramModel& diagram = window.findChild<DiagramView*>("Diagram")->model();
  EXPECT_FALSE(diagram.empty);
  EXPECT_EQ("第一缓和曲线 · 平曲线右偏 · 外侧：左", diagram.case_line);
}

struct BadStart {
  const char* name;
  QByteArray bytes;  // empty: no file at all
  bool directory;    // the path is a folder, which cannot be read as a file
  QString note;
  bool fifo = false;  // the path is a named pipe, which nothing writes to
};

class StartsEmpty : public testing::TestWithParam<BadStart> {};

TEST_P(StartsEmpty, WithANoteAndNothingRestored) {
  const BadStart& c = GetParam();
  QTemporaryDir dir;
  const QString path = dir.filePath("last-calculation.state");
  if (c.directory) {
    QDir().mkpath(path);
  } else if (c.fifo) {
    ASSERT_EQ(0, ::mkfifo(QFile::encodeName(path).constData(), 0600));
  } else if (!c.bytes.isEmpty()) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes);
  }
  MainWindow window;
  window.show();
  window.restore(ReadStoredState(path));
  EXPECT_TRUE(Note(window).startsWith(c.note)) << Note(window).toStdString();
  EXPECT_EQ(CalcRecord(), window.record());
  for (const auto& [name, text] : FieldTexts(window))
    EXPECT_EQ(QString(), text) << name.toStdString();
  EXPECT_TRUE(window.findChild<DiagramView*>("Diagram")->model().empty);
}

INSTANTIATE_TEST_SUITE_P(
    StateStore, StartsEmpty,
    testing::Values(BadStart{"Missing", {}, false, "没有上次的计算可恢复"},
                    BadStart{"Unreadable", {}, true, "无法读取上次的计算（"},
                    BadStart{"Pipe", {}, false, "无法读取上次的计算（这不是普通文件", true},
                    BadStart{"Damaged", "superelevation-state 1\nTurnDirection x\n", false,
                             "上次的计算文件已损坏"},
                    BadStart{"Garbage", QByteArray(5000, '\xff'), false, "上次的计算文件已损坏"},
                    BadStart{"FutureVersion", "superelevation-state 2\nwhatever\n", false,
                             "上次的计算由较新版本的程序保存"}),
    [](const testing::TestParamInfo<BadStart>& info) { return info.param.name; });

TEST(StateStore, LivesInTheUsersStateFolderAndIsWrittenWhole) {
  EXPECT_TRUE(StateFilePath().startsWith(
      QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)));
  QTemporaryDir dir;
  const QString path = dir.filePath("last-calculation.state");
  CalcRecord record;
  record.SectionCount = 1;
  record.ComputedSections = 1;
  record.Stations = {5, 5, 0};
  record.LeftSlopes = {0, 1, 0};
  record.RightSlopes = {0, -1, 0};
  ASSERT_TRUE(WriteStoredState(path, record).ok());
  const StoredState stored = ReadStoredState(path);
  EXPECT_EQ(StoredState::Bytes, stored.kind);
  EXPECT_EQ(StateFileBytes(record), stored.bytes);
  // Where the folder cannot be made, nothing is written and it says so.
  EXPECT_FALSE(
      WriteStoredState(dir.filePath("last-calculation.state/inside/x.state"), record).ok());
}

// A state that cannot be written at the end gives its reason, and the next start says so in its
// note, once; a later end that keeps it forgets the reason.
TEST(StateStore, AStateThatCouldNotBeKeptIsToldAtTheNextStartOnce) {
  QTemporaryDir dir;
  const QString path = dir.filePath("last-calculation.state");
  // A folder where the file should be: no user, root included, can write it.
  ASSERT_TRUE(QDir().mkpath(path));
  CalcRecord record;
  record.SectionCount = 1;
  record.ComputedSections = 1;
  record.Stations = {5, 5, 0};
  record.LeftSlopes = {0, 1, 0};
  record.RightSlopes = {0, -1, 0};
  const Delivery kept = WriteStoredState(path, record);
  ASSERT_FALSE(kept.ok());
  EXPECT_FALSE(kept.reason.empty());
  {
    MainWindow window;
    window.restore(ReadStoredState(path));
    EXPECT_EQ(QString::fromStdString(restore_note::NotKept(kept.reason) + "；"),
              Note(window).left(static_cast<int>(
                  QString::fromStdString(restore_note::NotKept(kept.reason) + "；").size())));
  }
  EXPECT_EQ("", ReadStoredState(path).not_kept);
  ASSERT_TRUE(QDir(path).removeRecursively());
  WriteWholeFile(path + ".not-kept", "磁盘空间不足");
  ASSERT_TRUE(WriteStoredState(path, record).ok());
  EXPECT_EQ("", ReadStoredState(path).not_kept);
}

}  // namespace
