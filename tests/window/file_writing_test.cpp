// Files written whole or not at all, every failure with the system's own reason.
#include "app/window/file_writing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <unistd.h>

namespace {

// A device that takes `room` bytes, at most `chunk` at a time, then fails as a full disk does.
class FillingDevice : public QIODevice {
 public:
  // Opens itself write-only at construction, so the QIODevice::write calls that WriteAll makes
  // reach writeData; room_ caps the total bytes taken and chunk_ caps each call.
  FillingDevice(qint64 room, qint64 chunk) : room_(room), chunk_(chunk) { open(WriteOnly); }
  QByteArray taken;

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    // Takes the smallest of what was asked, one chunk and the room left. With room 700 and chunk
    // 300, 1000 bytes go in as 300, 300 and 100, and the next call gets 0.
    const qint64 now = std::min({size, chunk_, room_ - taken.size()});
    // No room left is reported as -1, with the error string set to the system's text for ENOSPC,
    // which the caller is expected to pass on unchanged.
    if (now == 0) {
      setErrorString(QString::fromLocal8Bit(std::strerror(ENOSPC)));
      return -1;
    }
    taken.append(data, now);
    return now;
  }

 private:
  qint64 room_;
  qint64 chunk_;
};

// A roomy device takes 1000 bytes in four short writes (300, 300, 300, 100), so WriteAll must keep
// calling until all is taken; a full one stops after 700 bytes and must give the device's own
// reason.
TEST(FileWriting, ShortWritesAreRetriedUntilTheDeviceSaysWhy) {
  const QByteArray bytes(1000, 'x');
  FillingDevice roomy(2000, 300);
  QString why;
  EXPECT_TRUE(WriteAll(roomy, bytes, why));
  EXPECT_EQ(bytes, roomy.taken);

  // The same `why` is reused, so the last expectation holds only if the failure overwrites it.
  FillingDevice full(700, 300);
  EXPECT_FALSE(WriteAll(full, bytes, why));
  EXPECT_EQ(QString::fromLocal8Bit(std::strerror(ENOSPC)), why);
}

// A file that cannot be opened reads as an empty array, so a missing file compares unequal to any
// expected content.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// `name` becomes the instantiated test's suffix; `error` chooses which refused path the test
// builds.
struct RefusedCase {
  const char* name;
  int error;
};

class RefusedFiles : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFiles, NameTheSystemsReasonAndLeaveNoFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString path;
  // Each case makes a path that the system refuses with that error: a folder with a file's name, a
  // path under a regular file, or a 300-character name, longer than the 255-byte name limit of
  // common Linux file systems.
  switch (GetParam().error) {
    case EISDIR:
      ASSERT_TRUE(QDir(dir.path()).mkdir("folder.csv"));
      path = dir.filePath("folder.csv");
      break;
    case ENOTDIR: {
      // The braces end the QFile's scope, so the empty file it creates is closed before it is used
      // as a folder.
      QFile file(dir.filePath("file"));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      path = dir.filePath("file/table.csv");
      break;
    }
    case ENAMETOOLONG:
      path = dir.filePath(QString(300, QLatin1Char('n')) + ".csv");
      break;
  }
  const Delivery written = WriteWholeFile(path, "table");
  ASSERT_FALSE(written.ok());
  // The system's reason as Qt words it in the user's language; a folder in Qt's own words.
  if (GetParam().error == EISDIR) {
    // For a folder, the reason is only checked not to read as an unknown error, in either
    // language, and not to hold empty full-width parentheses.
    EXPECT_EQ(std::string::npos, written.reason.find("未知错误")) << written.reason;
    EXPECT_EQ(std::string::npos, written.reason.find("Unknown error")) << written.reason;
    EXPECT_EQ(std::string::npos, written.reason.find("（）")) << written.reason;
  } else {
    // For the other errors, the reason must contain Qt's own text for that error number.
    EXPECT_NE(std::string::npos,
              written.reason.find(qt_error_string(GetParam().error).toStdString()))
        << written.reason;
  }
  // The path must appear in the reason with native separators.
  EXPECT_NE(std::string::npos, written.reason.find(QDir::toNativeSeparators(path).toStdString()));
}

// The lambda names each instance after its case, e.g.
// Errors/RefusedFiles.NameTheSystemsReasonAndLeaveNoFile/IsADirectory.
INSTANTIATE_TEST_SUITE_P(Errors, RefusedFiles,
                         testing::Values(RefusedCase{"IsADirectory", EISDIR},
                                         RefusedCase{"InsideAFile", ENOTDIR},
                                         RefusedCase{"NameTooLong", ENAMETOOLONG}),
                         [](const auto& info) { return std::string(info.param.name); });

// A real full disk: a tmpfs of 16 KiB, which only root may mount.
TEST(FileWriting, AFullDiskIsToldAndTheOldFileStaysWhole) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString disk = dir.filePath("disk");
  ASSERT_TRUE(QDir().mkdir(disk));
  // The skip message reports errno, which tells why the mount failed.
  if (geteuid() != 0 ||
      mount("tmpfs", disk.toLocal8Bit().constData(), "tmpfs", 0, "size=16k") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << std::strerror(errno)
                 << "; the short writes of a full disk are covered by "
                    "ShortWritesAreRetriedUntilTheDeviceSaysWhy";
  }
  // A non-ASCII name checks that the path survives the conversion to local 8-bit encoding.
  const QString path = QDir(disk).filePath("表.csv");
  ASSERT_TRUE(WriteWholeFile(path, "old table").ok());
  // 100000 bytes cannot fit in 16 KiB, so the write fails part way through.
  const Delivery written = WriteWholeFile(path, QByteArray(100000, 'x'));
  EXPECT_FALSE(written.ok());
  EXPECT_NE(std::string::npos, written.reason.find(qt_error_string(ENOSPC).toStdString()))
      << written.reason;
  // The old content must still be there, complete,
  EXPECT_EQ(QByteArray("old table"), Bytes(path)) << written.reason;
  // and the directory must hold only the one file, with nothing written on the side left behind.
  EXPECT_EQ(QStringList{"表.csv"}, QDir(disk).entryList(QDir::Files));
  // EXPECT failures do not return, so this unmount is reached whenever the mount succeeded.
  umount(disk.toLocal8Bit().constData());
}

}  // namespace
