// The command line's standard output: every write checked, a failure told with its cause.
#include "app/standard_output.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <string>

namespace {

// What a stream opened on a temporary file holds, read back from the start.
std::string Contents(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char buffer[256];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    text.append(buffer, got);
  }
  return text;
}

TEST(StandardOutput, AFullDiskIsToldWithStatusOne) {
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(nullptr, full);
  std::FILE* err = std::tmpfile();
  ASSERT_NE(nullptr, err);
  const CommandLineRun run{0, std::string(100000, 'x'), ""};
  EXPECT_EQ(1, WriteCommandLineRun(run, full, err));
  EXPECT_EQ("superelevation：写入标准输出失败：磁盘空间不足\n", Contents(err));
  std::fclose(err);
}

// A short table sits in the buffer until the close, so the failure shows only there.
TEST(StandardOutput, AFailureSeenOnlyAtTheCloseIsToldToo) {
  CheckedOutput out{std::fopen("/dev/full", "w")};
  ASSERT_NE(nullptr, out.file);
  EXPECT_TRUE(WriteChecked(out, "1\tK0+100.000\n"));
  EXPECT_FALSE(CloseChecked(out));
  EXPECT_EQ(ENOSPC, out.error);
  EXPECT_EQ(nullptr, out.file);
}

TEST(StandardOutput, TheFirstFailureIsKeptThroughLaterWritesAndTheClose) {
  CheckedOutput out{std::fopen("/dev/full", "w")};
  ASSERT_NE(nullptr, out.file);
  EXPECT_FALSE(WriteChecked(out, std::string(100000, 'x')));
  EXPECT_EQ(ENOSPC, out.error);
  EXPECT_FALSE(WriteChecked(out, "more"));
  EXPECT_FALSE(CloseChecked(out));
  EXPECT_EQ(ENOSPC, out.error);
}

TEST(StandardOutput, AWholeWriteKeepsTheRunsStatusAndMessages) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  ASSERT_NE(nullptr, out);
  ASSERT_NE(nullptr, err);
  // The stream is closed by the run, so a second one reads what it wrote.
  const int fd = dup(fileno(out));
  const CommandLineRun run{2, "table\n", "superelevation：第 2 行 K2：……\n"};
  EXPECT_EQ(2, WriteCommandLineRun(run, out, err));
  std::FILE* written = fdopen(fd, "r");
  ASSERT_NE(nullptr, written);
  EXPECT_EQ("table\n", Contents(written));
  EXPECT_EQ("superelevation：第 2 行 K2：……\n", Contents(err));
  std::fclose(written);
  std::fclose(err);
}

TEST(StandardOutput, FailureMessageNamesTheCause) {
  EXPECT_EQ("写入标准输出失败：读取的一方已关闭", StandardOutputFailed(EPIPE));
}

}  // namespace
