// Standard output through the C library with the error number of every failure kept.
#include "app/standard_output.h"

#include <cerrno>

#include "app/file_faults.h"

namespace {

// errno as the failing call left it; a failure that names no cause is still a failure.
int FailureNumber() {
  return errno != 0 ? errno : EIO;
}

}  // namespace

bool WriteChecked(CheckedOutput& out, std::string_view bytes) {
  if (!out.ok() || bytes.empty()) {
    return out.ok();
  }
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), out.file) != bytes.size()) {
    out.error = FailureNumber();
  }
  return out.ok();
}

bool CloseChecked(CheckedOutput& out) {
  // A full disk often shows only when the buffer is flushed, and some file systems only at close.
  errno = 0;
  if (std::fflush(out.file) != 0 && out.ok()) {
    out.error = FailureNumber();
  }
  errno = 0;
  if (std::fclose(out.file) != 0 && out.ok()) {
    out.error = FailureNumber();
  }
  out.file = nullptr;
  return out.ok();
}

std::string StandardOutputFailed(int error) {
  return "写入标准输出失败：" + FileFaultReason(error, FileAccess::Write);
}

int WriteCommandLineRun(const CommandLineRun& run, std::FILE* out, std::FILE* err) {
  CheckedOutput checked{out};
  return WriteCommandLineRun(run, checked, err);
}

int WriteCommandLineRun(const CommandLineRun& run, CheckedOutput& checked, std::FILE* err) {
  WriteChecked(checked, run.out);
  CloseChecked(checked);
  std::string messages = run.err;
  if (!checked.ok()) {
    messages += "superelevation：" + StandardOutputFailed(checked.error) + "\n";
  }
  // Standard error is where a failure is told; if it fails too, nothing is left to tell it on.
  std::fwrite(messages.data(), 1, messages.size(), err);
  std::fflush(err);
  return checked.ok() ? run.status : 1;
}
