// Files read within a limit, a failure with its cause in Chinese.
#include "app/file_reading.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tests/support/other_user.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed at its end.
class FileReading : public testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() / ("superelevation-reading-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  fs::path dir_;
};

TEST_F(FileReading, ReadsAtMostOneByteBeyondTheLimit) {
  const FileRead read = ReadFileUpTo(Write("表.csv", "0123456789"), 4);
  EXPECT_TRUE(read.ok);
  EXPECT_EQ("01234", read.bytes);
  EXPECT_EQ("", read.why);
}

TEST_F(FileReading, SaysWhyAPathCannotBeReadInChinese) {
  Write("file", "x");
  const struct {
    const char* name;
    fs::path path;
    const char* why;
  } cases[] = {
      {"Missing", dir_ / "missing.csv", "文件不存在"},
      {"Folder", dir_, "这是一个文件夹，不是文件"},
      {"InsideAFile", dir_ / "file" / "table.csv", "路径中有一级不是文件夹"},
      {"NameTooLong", dir_ / std::string(300, 'n'), "文件名过长"},
  };
  for (const auto& c : cases) {
    const FileRead read = ReadFileUpTo(c.path.string(), 100);
    EXPECT_FALSE(read.ok) << c.name;
    EXPECT_EQ(c.why, read.why) << c.name;
  }
}

TEST_F(FileReading, AFileWithoutReadPermissionIsToldSo) {
  // The folder lets another user in; the file lets no one read it.
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::others_exec);
  const std::string path = Write("locked.csv", "table");
  fs::permissions(path, fs::perms::owner_write);
  EXPECT_EQ("没有读取权限", AsAnotherUser([&] { return ReadFileUpTo(path, 100).why; }));
}

}  // namespace
