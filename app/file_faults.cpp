// The Chinese names of the causes a user can act on; the rest in the system's words.
#include "app/file_faults.h"

#include <cerrno>
#include <cstring>

std::string FileFaultReason(int error, FileAccess access, const std::string& system_text) {
  const bool reading = access == FileAccess::Read;
  switch (error) {
    case ENOSPC:
      return "磁盘空间不足";
    case EDQUOT:
      return "超出磁盘配额";
    case EFBIG:
      return "文件超出系统允许的大小";
    case EACCES:
    case EPERM:
      return reading ? "没有读取权限" : "没有写入权限";
    case EROFS:
      return "文件系统是只读的";
    case EISDIR:
      return "这是一个文件夹，不是文件";
    case ENOENT:
      return reading ? "文件不存在" : "文件夹不存在";
    case ENOTDIR:
      return "路径中有一级不是文件夹";
    case ENAMETOOLONG:
      return "文件名过长";
    case ELOOP:
      return "符号链接的层数过多";
    case EMFILE:
    case ENFILE:
      return "打开的文件过多";
    case EBADF:
      return "文件没有打开";
    case EPIPE:
      return "读取的一方已关闭";
    case EIO:
      return "读写设备出错";
    case ETXTBSY:
      return "文件正被使用";
    default:
      break;
  }
  // Only after the causes above is the locale's wording of the rest good enough.
  return "系统错误：" + (system_text.empty() ? std::string(std::strerror(error)) : system_text);
}
