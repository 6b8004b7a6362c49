// Reading a file within a limit through the system's calls, whose error numbers give the reason.
#include "app/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string Reason(int error) {
  switch (error) {
    case ENOENT:
      return "文件不存在";
    case EACCES:
    case EPERM:
      return "没有读取权限";
    case EISDIR:
      return "这是文件夹，不是文件";
    case ENOTDIR:
      return "路径中的某一级不是文件夹";
    case ENAMETOOLONG:
      return "文件名过长";
    case ELOOP:
      return "符号链接过多";
    case EIO:
      return "读取出错（输入输出错误）";
    default:
      return std::string("读取失败：") + std::strerror(error);
  }
}

FileRead Failed(int error) {
  return {false, {}, Reason(error)};
}

}  // namespace

FileRead ReadFileUpTo(const std::string& path, long long limit) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) {
    return Failed(errno);
  }
  struct stat status {};
  if (::fstat(file, &status) != 0 || S_ISDIR(status.st_mode)) {
    const int error = S_ISDIR(status.st_mode) ? EISDIR : errno;
    ::close(file);
    return Failed(error);
  }
  FileRead read;
  read.bytes.resize(static_cast<std::size_t>(limit) + 1);
  std::size_t have = 0;
  while (have < read.bytes.size()) {
    const ssize_t now = ::read(file, read.bytes.data() + have, read.bytes.size() - have);
    if (now < 0 && errno == EINTR) {
      continue;
    }
    if (now < 0) {
      const int error = errno;
      ::close(file);
      return Failed(error);
    }
    if (now == 0) {
      break;
    }
    have += static_cast<std::size_t>(now);
  }
  ::close(file);
  read.bytes.resize(have);
  read.ok = true;
  return read;
}
