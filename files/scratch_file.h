// A temporary file that leaves nothing behind: made in the temporary folder and its name removed
// at once, so that whatever ends the program (a failure, a signal, a crash) no file is left. A
// writer that takes a path writes to it through the path of its open descriptor.
#pragma once

#include <optional>
#include <string>

class ScratchFile {
 public:
  ScratchFile();
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  bool open() const { return descriptor_ >= 0; }
  // The path a writer opens it by (/proc/self/fd/N), and the folder it was made in.
  const std::string& path() const { return path_; }
  const std::string& folder() const { return folder_; }
  // The bytes written into it, or nothing (error() tells why).
  std::optional<std::string> Bytes();
  // The system's error number of the last failure (errno), 0 for none.
  int error() const { return error_; }

 private:
  int descriptor_ = -1;
  std::string path_;
  std::string folder_;
  int error_ = 0;
};
