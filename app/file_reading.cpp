// Reading a file within a limit through the system's calls, whose error numbers give the reason.
#include "app/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "app/file_faults.h"

namespace {

FileRead Failed(int error) {
  return {false, {}, FileFaultReason(error, FileAccess::Read)};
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
