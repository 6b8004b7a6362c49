// Why the system refused to read or write a file, in the user's words.
#pragma once

#include <string>

// Whether the file was being read or written: a missing file is the file itself when reading,
// its folder when writing.
enum class FileAccess { Read, Write };

// The cause of the system's error number (an errno value) in Chinese: no space, no permission, a
// read-only file system, a folder, no such file or folder, a name too long, and a few more; for
// any other number, or none (0), "系统错误：" and the system's own text (`system_text` where the
// caller has one, else the C library's).
std::string FileFaultReason(int error, FileAccess access, const std::string& system_text = "");
