// Reading a file within a limit through the system's calls, whose error numbers give the reason.
#include "app/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "app/file_faults.h"
#include "app/messages.h"

namespace {

FileRead Failed(int error) {
  return {false, {}, FileFaultReason(error, FileAccess::Read)};
}

}  // namespace

FileRead ReadFileUpTo(const std::string& path, long long limit, FileKinds kinds) {
  // Opening a pipe without a writer waits for one, unless the opening does not block.
  const int blocking = kinds == FileKinds::RegularOnly ? O_NONBLOCK : 0;
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | blocking);
  if (file < 0) {
    return Failed(errno);
  }
  struct stat status {};
  if (::fstat(file, &status) != 0 || S_ISDIR(status.st_mode)) {
    const int error = S_ISDIR(status.st_mode) ? EISDIR : errno;
    ::close(file);
    return Failed(error);
  }
  if (kinds == FileKinds::RegularOnly && !S_ISREG(status.st_mode)) {
    ::close(file);
    return {false, {}, message::kNotARegularFile};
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
