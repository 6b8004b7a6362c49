// Files the program reads from outside, by the command line and the windows alike: never more
// than a limit, a failure with its reason in the user's words.
#pragma once

#include <string>

struct FileRead {
  bool ok = false;
  std::string bytes;
  std::string why;  // when not ok: the reason, in Chinese, with the system's text only where
                    // there is no Chinese one
};

// Which files a reader takes: the command line reads a pipe or a device as a user names it; a
// window, whose thread must not wait on a pipe with no writer, takes regular files only.
enum class FileKinds { Any, RegularOnly };

// The file's bytes, at most `limit` + 1 of them, so that the reader of the bytes can refuse a file
// that is too large; or why the file cannot be read (a folder among the reasons, and, for
// RegularOnly, a pipe, a device or a terminal, refused before any wait on it).
FileRead ReadFileUpTo(const std::string& path, long long limit, FileKinds kinds = FileKinds::Any);
