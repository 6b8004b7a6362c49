// The causes of failed reads and writes in Chinese, and the system's words for the rest.
#include "app/file_faults.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

struct ReasonCase {
  const char* name;
  int error;
  std::string reading;
  std::string writing;
};

class FileFaultReasonCase : public testing::TestWithParam<ReasonCase> {};

TEST_P(FileFaultReasonCase, NamesTheCauseInChinese) {
  EXPECT_EQ(GetParam().reading, FileFaultReason(GetParam().error, FileAccess::Read));
  EXPECT_EQ(GetParam().writing, FileFaultReason(GetParam().error, FileAccess::Write));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, FileFaultReasonCase,
    testing::Values(
        ReasonCase{"NoSpace", ENOSPC, "磁盘空间不足", "磁盘空间不足"},
        ReasonCase{"Quota", EDQUOT, "超出磁盘配额", "超出磁盘配额"},
        ReasonCase{"NoPermission", EACCES, "没有读取权限", "没有写入权限"},
        ReasonCase{"NotPermitted", EPERM, "没有读取权限", "没有写入权限"},
        ReasonCase{"ReadOnly", EROFS, "文件系统是只读的", "文件系统是只读的"},
        ReasonCase{"Folder", EISDIR, "这是一个文件夹，不是文件", "这是一个文件夹，不是文件"},
        // Reading, the file is missing; writing, the folder it would go in.
        ReasonCase{"NoSuchEntry", ENOENT, "文件不存在", "文件夹不存在"},
        ReasonCase{"NotAFolder", ENOTDIR, "路径中有一级不是文件夹", "路径中有一级不是文件夹"},
        ReasonCase{"NameTooLong", ENAMETOOLONG, "文件名过长", "文件名过长"},
        ReasonCase{"TooLarge", EFBIG, "文件超出系统允许的大小", "文件超出系统允许的大小"},
        ReasonCase{"ClosedPipe", EPIPE, "读取的一方已关闭", "读取的一方已关闭"},
        ReasonCase{"NotOpen", EBADF, "文件没有打开", "文件没有打开"}),
    [](const testing::TestParamInfo<ReasonCase>& info) { return info.param.name; });

// No Chinese name: the system's own words, after a Chinese word that says whose they are.
TEST(FileFaultReason, GivesTheSystemsTextWhereItHasNoChineseName) {
  EXPECT_EQ(std::string("系统错误：") + std::strerror(EXDEV),
            FileFaultReason(EXDEV, FileAccess::Write));
  EXPECT_EQ("系统错误：Unknown error", FileFaultReason(0, FileAccess::Write, "Unknown error"));
  EXPECT_EQ("磁盘空间不足", FileFaultReason(ENOSPC, FileAccess::Write, "No space left on device"));
}

}  // namespace
