// Reading a file within a limit through the system's calls, whose error numbers give the reason.
#include "app/file_reading.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "app/file_faults.h"
#include "app/messages.h"

namespace {

// The room a read starts with where the file's size is not known (a pipe, a device).
constexpr std::size_t kFirstRoom = 64 * 1024;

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
  // Room grows with what the file holds, up to one byte past the limit: a curve table of a few
  // kilobytes never takes the largest workbook's 32 MB of memory.
  const std::size_t most = static_cast<std::size_t>(limit) + 1;
  const std::size_t expected =
      S_ISREG(status.st_mode) ? static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)) : 0;
  read.bytes.resize(std::min(most, std::max<std::size_t>(expected + 1, kFirstRoom)));
  std::size_t have = 0;
  while (have < most) {
    if (have == read.bytes.size()) {
      read.bytes.resize(std::min(most, read.bytes.size() * 2));
    }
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
