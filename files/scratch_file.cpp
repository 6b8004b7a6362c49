// A temporary file without a name.
#include "files/scratch_file.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

// On a failure, error_ takes the filesystem error's value or errno and descriptor_ stays -1, so
// open() is false. folder_ is set only once the temporary folder is known.
ScratchFile::ScratchFile() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) {
    error_ = error.value();
    return;
  }
  folder_ = folder.string();
  std::string name = (folder / "superelevation-XXXXXX").string();
  descriptor_ = mkstemp(name.data());
  if (descriptor_ < 0) {
    error_ = errno;
    return;
  }
  // Once the name is unlinked, the open descriptor is the only way to the file. path_ reaches it
  // through /proc/self/fd, which is Linux's procfs.
  unlink(name.c_str());
  path_ = "/proc/self/fd/" + std::to_string(descriptor_);
}

ScratchFile::~ScratchFile() {
  if (descriptor_ >= 0) {
    close(descriptor_);
  }
}

// pread starts at offset 0, so the writer's own file position does not matter. An interrupted read
// is retried, and end of file returns what was gathered.
std::optional<std::string> ScratchFile::Bytes() {
  if (descriptor_ < 0) {
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t got = pread(descriptor_, buffer, sizeof buffer, at);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      error_ = errno;
      return std::nullopt;
    }
    if (got == 0) {
      return bytes;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
    at += got;
  }
}
