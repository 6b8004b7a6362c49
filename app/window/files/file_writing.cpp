// QSaveFile with every failure's cause: the system's error number is taken as the failing call
// left it, and where QSaveFile refuses on its own (a folder, an existing file that is not
// writable) the path and its folder are asked why.
#include "app/window/files/file_writing.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/file_faults.h"
#include "app/messages.h"

namespace {

// Why a regular file cannot be made or replaced at the path, as an errno value; 0 when neither
// the path nor its folder shows a cause.
int WriteObstacle(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat status {};
  QString folder = QFileInfo(path).absolutePath();
  if (::stat(name.constData(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) {
      return EISDIR;
    }
    if (::access(name.constData(), W_OK) != 0) {
      return errno;
    }
    // QSaveFile writes beside the file a link leads to.
    folder = QFileInfo(QFileInfo(path).canonicalFilePath()).absolutePath();
  } else if (errno != ENOENT) {
    return errno;
  }
  const QByteArray folder_name = QFile::encodeName(folder);
  if (::stat(folder_name.constData(), &status) != 0) {
    return errno;
  }
  if (!S_ISDIR(status.st_mode)) {
    return ENOTDIR;
  }
  return ::access(folder_name.constData(), W_OK | X_OK) == 0 ? 0 : errno;
}

Delivery NotWritten(const std::string& native, int error, const QString& system_text = {}) {
  return Delivery::Failed(message::FileNotWritten(
      native, FileFaultReason(error, FileAccess::Write, system_text.toStdString())));
}

Delivery Written(const std::string& native) {
  Delivery done;
  done.file = native;
  return done;
}

// A device over a file written in pieces, for writers that need a QIODevice (a PDF's painter).
class PiecesDevice : public QIODevice {
 public:
  explicit PiecesDevice(FileInPieces& file) : file_(file) {}

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    return file_.Append(data, size) ? size : -1;
  }

 private:
  FileInPieces& file_;
};

}  // namespace

std::string NativePath(const QString& path) {
  return QDir::toNativeSeparators(path).toStdString();
}

bool WriteAll(QIODevice& device, const QByteArray& bytes, QString& why) {
  qint64 written = 0;
  while (written < bytes.size()) {
    const qint64 now = device.write(bytes.constData() + written, bytes.size() - written);
    if (now <= 0) {
      why = device.errorString();
      return false;
    }
    written += now;
  }
  return true;
}

FileInPieces::FileInPieces(const QString& path, SpecialFiles special)
    : native_(NativePath(path)), file_(path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat status {};
  if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode) &&
      !S_ISDIR(status.st_mode)) {
    // QSaveFile would rename a regular file over it, or fail making one beside it in /dev.
    if (special == SpecialFiles::Refused) {
      failure_ = Delivery::Failed(message::FileNotWritten(native_, message::kNotARegularFile));
      return;
    }
    device_ = ::open(name.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (device_ < 0) {
      failure_ = NotWritten(native_, errno);
    }
    return;
  }
  errno = 0;
  if (!file_.open(QIODevice::WriteOnly)) {
    const int error = errno;
    const int obstacle = WriteObstacle(path);
    failure_ = NotWritten(native_, obstacle != 0 ? obstacle : error, file_.errorString());
  }
}

FileInPieces::~FileInPieces() {
  if (device_ >= 0) {
    ::close(device_);
  }
}

bool FileInPieces::Append(const char* data, qint64 size) {
  if (failure_) {
    return false;
  }
  if (device_ >= 0) {
    qint64 written = 0;
    while (written < size) {
      const ssize_t now =
          ::write(device_, data + written, static_cast<std::size_t>(size - written));
      if (now < 0 && errno == EINTR) {
        continue;
      }
      if (now <= 0) {
        failure_ = NotWritten(native_, now < 0 ? errno : EIO);
        return false;
      }
      written += now;
    }
    return true;
  }
  // A full disk shows as a short write whose cause only the next write gives, or only at commit;
  // errno is taken right after the step that failed, before anything else can set it.
  QString why;
  errno = 0;
  if (!WriteAll(file_, QByteArray::fromRawData(data, size), why)) {
    failure_ = NotWritten(native_, errno, why);
    file_.cancelWriting();
  }
  return !failure_;
}

void FileInPieces::Abandon(const QString& why) {
  if (!failure_) {
    failure_ = Delivery::Failed(message::FileNotWritten(native_, why.toStdString()));
  }
  if (device_ < 0) {
    file_.cancelWriting();
  }
}

Delivery FileInPieces::Commit() {
  if (failure_) {
    return *failure_;
  }
  if (device_ >= 0) {
    const int device = std::exchange(device_, -1);
    if (::close(device) != 0 && errno != EINTR) {
      return NotWritten(native_, errno);
    }
    return Written(native_);
  }
  errno = 0;
  bool written = file_.flush();
  int error = errno;
  if (written) {
    errno = 0;
    written = file_.commit();
    error = errno;
  }
  if (!written) {
    file_.cancelWriting();
    return NotWritten(native_, error, file_.errorString());
  }
  return Written(native_);
}

Delivery WriteWholeFile(const QString& path, const QByteArray& bytes, SpecialFiles special) {
  FileInPieces file(path, special);
  file.Append(bytes.constData(), bytes.size());
  return file.Commit();
}

Delivery WriteFileThrough(const QString& path,
                          const std::function<bool(QIODevice& device, QString& why)>& write,
                          SpecialFiles special) {
  FileInPieces file(path, special);
  PiecesDevice device(file);
  device.open(QIODevice::WriteOnly);
  QString why;
  if (!write(device, why)) {
    file.Abandon(why.isEmpty() ? device.errorString() : why);
  }
  return file.Commit();
}
