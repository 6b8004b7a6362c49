// Files read within a limit, a failure with its cause in Chinese.
#include "app/window/file_reading.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/window/file_writing.h"
#include "other_user.h"
#include "qt_gtest_printers.h"

namespace {

// With a limit of 4, five bytes come back, so a caller can tell the file is longer than the limit
// without reading all of it.
TEST(FileReading, ReadsAtMostOneByteBeyondTheLimit) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("表.csv");
  ASSERT_TRUE(WriteWholeFile(path, "0123456789").ok());
  const FileRead read = ReadFileUpTo(path, 4);
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(QByteArray("01234"), read.bytes);
  // On success the cause is an empty string.
  EXPECT_EQ(QString(), read.why);
}

enum class Obstacle { Missing, Folder, InsideAFile, NameTooLong };

struct UnreadableCase {
  const char* name;
  Obstacle obstacle;
  QString why;
};

class UnreadableFile : public testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableFile, SaysWhyInChinese) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString path;
  switch (GetParam().obstacle) {
    case Obstacle::Missing:
      path = dir.filePath("missing.csv");
      break;
    case Obstacle::Folder:
      // Reads the temporary directory itself.
      path = dir.path();
      break;
    case Obstacle::InsideAFile:
      ASSERT_TRUE(WriteWholeFile(dir.filePath("file"), "x").ok());
      // A path whose parent is a regular file.
      path = dir.filePath("file/table.csv");
      break;
    case Obstacle::NameTooLong:
      // A single name of 300 characters.
      path = dir.filePath(QString(300, QLatin1Char('n')));
      break;
  }
  const FileRead read = ReadFileUpTo(path, 100);
  EXPECT_FALSE(read.ok);
  // The cause must match the Chinese text exactly.
  EXPECT_EQ(GetParam().why, read.why);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, UnreadableFile,
    testing::Values(UnreadableCase{"Missing", Obstacle::Missing, "文件不存在"},
                    UnreadableCase{"Folder", Obstacle::Folder, "这是一个文件夹，不是文件"},
                    UnreadableCase{"InsideAFile", Obstacle::InsideAFile, "路径中有一级不是文件夹"},
                    UnreadableCase{"NameTooLong", Obstacle::NameTooLong, "文件名过长"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileReading, AFileWithoutReadPermissionIsToldSo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Owner rwx on the folder and execute only for others, so another user can reach the file
  // without listing the folder.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner | QFileDevice::ExeOther);
  const QString path = dir.filePath("locked.csv");
  ASSERT_TRUE(WriteWholeFile(path, "table").ok());
  // The file is left writable by its owner only, with no permission for anyone else.
  QFile::setPermissions(path, QFileDevice::WriteOwner);
  EXPECT_EQ("没有读取权限",
            AsAnotherUser([&] { return ReadFileUpTo(path, 100).why.toStdString(); }));
}

}  // namespace
