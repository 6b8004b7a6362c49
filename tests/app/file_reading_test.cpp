// Files read within a limit, a failure with its cause in Chinese.
#include "app/file_reading.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "tests/support/other_user.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed at its end.
class FileReading : public testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() / ("file-reading-test-" + std::to_string(::getpid()) + "-" +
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

// A small table read under the largest workbook's limit holds the room of its own bytes, not of
// the limit: the command line's memory is its table's, a few kilobytes for a few curves. A file
// whose size the system does not tell (a pipe) is read whole too.
TEST_F(FileReading, HoldsTheRoomOfWhatTheFileHoldsNotOfTheLimit) {
  const std::string table = "交点,转向,K1,K2,K3,K4,I1,I2\nJD1,右,100,160,200,260,-2,6\n";
  const FileRead small = ReadFileUpTo(Write("small.csv", table), 32LL * 1024 * 1024);
  ASSERT_TRUE(small.ok);
  EXPECT_EQ(table, small.bytes);
  EXPECT_LT(small.bytes.capacity(), 1024u * 1024u);
  const std::string large(300 * 1024, 'x');
  int pipe_ends[2];
  ASSERT_EQ(0, ::pipe(pipe_ends));
  const std::string path = "/proc/self/fd/" + std::to_string(pipe_ends[0]);
  std::thread writer([&] {
    std::size_t written = 0;
    while (written < large.size()) {
      const ssize_t now = ::write(pipe_ends[1], large.data() + written, large.size() - written);
      if (now <= 0) {
        break;
      }
      written += static_cast<std::size_t>(now);
    }
    ::close(pipe_ends[1]);
  });
  const FileRead piped = ReadFileUpTo(path, 32LL * 1024 * 1024, FileKinds::Any);
  writer.join();
  ::close(pipe_ends[0]);
  ASSERT_TRUE(piped.ok) << piped.why;
  EXPECT_EQ(large.size(), piped.bytes.size());
  EXPECT_LT(piped.bytes.capacity(), 4u * 1024u * 1024u);
}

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
