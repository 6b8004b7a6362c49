// Files written whole or not at all, every failure with its cause in Chinese; devices and FIFOs
// written into or refused, never replaced.
#include "app/window/files/file_writing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "qt_gtest_printers.h"
#include "tests/support/other_user.h"

namespace {

// A device that takes `room` bytes, at most `chunk` at a time, then fails as a full disk does.
class FillingDevice : public QIODevice {
 public:
  // Opens itself write-only, so that write calls reach writeData.
  FillingDevice(qint64 room, qint64 chunk) : room_(room), chunk_(chunk) { open(WriteOnly); }
  QByteArray taken;

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    // With room 700 and chunk 300, a 1000-byte write is taken as 300, 300 and 100; the fourth call
    // gets 0.
    const qint64 now = std::min({size, chunk_, room_ - taken.size()});
    // Zero room is reported as -1, with the system's text for ENOSPC as the error string.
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

// Short writes must be repeated until all the bytes are in; a full device must stop WriteAll with
// the device's own error string.
TEST(FileWriting, ShortWritesAreRetriedUntilTheDeviceSaysWhy) {
  const QByteArray bytes(1000, 'x');
  FillingDevice roomy(2000, 300);
  QString why;
  EXPECT_TRUE(WriteAll(roomy, bytes, why));
  EXPECT_EQ(bytes, roomy.taken);

  FillingDevice full(700, 300);
  EXPECT_FALSE(WriteAll(full, bytes, why));
  EXPECT_EQ(QString::fromLocal8Bit(std::strerror(ENOSPC)), why);
}

// An unreadable or missing file reads as empty.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The path of each refused case, made in `dir`.
enum class Obstacle { Folder, InsideAFile, NameTooLong, NoSuchFolder };

struct RefusedCase {
  const char* name;
  Obstacle obstacle;
  // The cause exactly as it stands inside the message's full-width parentheses.
  std::string reason;  // the cause as the message gives it
};

class RefusedFiles : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFiles, NameTheCauseInChineseAndLeaveNoFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString path;
  // Builds a path the system refuses: a folder named like the file, a path under a regular file, a
  // 300-character name, or a path in a folder that was never made.
  switch (GetParam().obstacle) {
    case Obstacle::Folder:
      ASSERT_TRUE(QDir(dir.path()).mkdir("folder.csv"));
      path = dir.filePath("folder.csv");
      break;
    // The braces close the QFile before its path is used as a folder.
    case Obstacle::InsideAFile: {
      QFile file(dir.filePath("file"));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      path = dir.filePath("file/table.csv");
      break;
    }
    case Obstacle::NameTooLong:
      path = dir.filePath(QString(300, QLatin1Char('n')) + ".csv");
      break;
    case Obstacle::NoSuchFolder:
      path = dir.filePath("missing/table.csv");
      break;
  }
  const Delivery written = WriteWholeFile(path, "table");
  ASSERT_FALSE(written.ok());
  // The whole message must match exactly: the prefix, the path with native separators, then the
  // cause in full-width parentheses.
  EXPECT_EQ("无法写入文件 " + QDir::toNativeSeparators(path).toStdString() + "（" +
                GetParam().reason + "）",
            written.reason);
  // Nothing new beside what the case made.
  const QStringList made = GetParam().obstacle == Obstacle::Folder ? QStringList{"folder.csv"}
                           : GetParam().obstacle == Obstacle::InsideAFile ? QStringList{"file"}
                                                                          : QStringList{};
  // Both files and folders are listed, so a stray folder left behind would also fail the test.
  EXPECT_EQ(made, QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RefusedFiles,
    testing::Values(RefusedCase{"Folder", Obstacle::Folder, "这是一个文件夹，不是文件"},
                    RefusedCase{"InsideAFile", Obstacle::InsideAFile, "路径中有一级不是文件夹"},
                    RefusedCase{"NameTooLong", Obstacle::NameTooLong, "文件名过长"},
                    RefusedCase{"NoSuchFolder", Obstacle::NoSuchFolder, "文件夹不存在"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file size limit makes the system refuse a write in the middle, as a full disk does: the cause
// is the failing write's, and the old file stays as it was.
TEST(FileWriting, AWriteRefusedHalfWayIsToldAndTheOldFileStaysWhole) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("表.csv");
  ASSERT_TRUE(WriteWholeFile(path, "old table").ok());
  // Only the soft limit is lowered, to 4096 bytes, which an unprivileged process may do; a write
  // past it then fails part way.
  rlimit before{};
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &before));
  rlimit small = before;
  small.rlim_cur = 4096;
  // SIGXFSZ would otherwise end the process when the limit is passed. It is ignored before the
  // limit is set, so the write fails with an error instead.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
  const Delivery written = WriteWholeFile(path, QByteArray(100000, 'x'));
  // The limit and the handler are restored right after the call, before any assertion could return
  // early and leave them in place for later tests.
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(
      "无法写入文件 " + QDir::toNativeSeparators(path).toStdString() + "（文件超出系统允许的大小）",
      written.reason);
  // The refused write must leave the old nine bytes untouched,
  EXPECT_EQ(QByteArray("old table"), Bytes(path));
  // and the folder must hold only that file.
  EXPECT_EQ(QStringList{"表.csv"}, QDir(dir.path()).entryList(QDir::Files));
}

TEST(FileWriting, AFileOrFolderWithoutWritePermissionIsToldSoAndKept) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The owner keeps full rights and others may enter and read the folder, but not create or rename
  // entries in it.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                        QFileDevice::ExeOther);
  const QString locked = dir.filePath("locked.csv");
  ASSERT_TRUE(WriteWholeFile(locked, "old table").ok());
  // Read-only for everyone, so the other user can neither write the file nor, lacking write access
  // to the folder, replace it.
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadOther);
  EXPECT_EQ("无法写入文件 " + QDir::toNativeSeparators(locked).toStdString() + "（没有写入权限）",
            AsAnotherUser([&] { return WriteWholeFile(locked, "table").reason; }));
  EXPECT_EQ(QByteArray("old table"), Bytes(locked));
  const QString beside = dir.filePath("new.csv");
  EXPECT_EQ("无法写入文件 " + QDir::toNativeSeparators(beside).toStdString() + "（没有写入权限）",
            AsAnotherUser([&] { return WriteWholeFile(beside, "table").reason; }));
  // A refused new file must not be created.
  EXPECT_FALSE(QFile::exists(beside));
}

// Devices and FIFOs: the command line writes straight into them, the window refuses them; none is
// ever replaced by a regular file.
TEST(FileWriting, TheNullDeviceIsWrittenIntoAndStaysADevice) {
  // Written into rather than replaced: the 100000 bytes go into the device itself.
  const Delivery written =
      WriteWholeFile("/dev/null", QByteArray(100000, 'x'), SpecialFiles::WrittenInto);
  EXPECT_TRUE(written.ok()) << written.reason;
  // Still a character device afterwards, so no regular file has taken its name.
  struct stat status {};
  ASSERT_EQ(0, stat("/dev/null", &status));
  EXPECT_TRUE(S_ISCHR(status.st_mode));
}

TEST(FileWriting, AFullDeviceIsToldAsAFullDisk) {
  const Delivery written = WriteWholeFile("/dev/full", "table", SpecialFiles::WrittenInto);
  // Every write to /dev/full fails with ENOSPC, so the cause is the same as for the tmpfs test.
  // The path has no separators to convert.
  EXPECT_EQ("无法写入文件 /dev/full（磁盘空间不足）", written.reason);
  struct stat status {};
  ASSERT_EQ(0, stat("/dev/full", &status));
  EXPECT_TRUE(S_ISCHR(status.st_mode));
}

TEST(FileWriting, AFifoIsWrittenIntoForItsReaderAndStaysAFifo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString fifo = dir.filePath("pipe.csv");
  ASSERT_EQ(0, mkfifo(QFile::encodeName(fifo).constData(), 0600));
  // 200000 bytes exceed the pipe's buffer, so the writer waits for the reader to drain it; without
  // the reader thread the write could not finish.
  const QByteArray bytes(200000, 'x');  // more than a pipe holds at once
  QByteArray read_back;
  // Opening the FIFO for reading waits for the writer to open it, and readAll ends when the writer
  // closes its end.
  std::thread reader([&] {
    QFile file(fifo);
    if (file.open(QIODevice::ReadOnly)) {
      read_back = file.readAll();
    }
  });
  const Delivery written = WriteWholeFile(fifo, bytes, SpecialFiles::WrittenInto);
  // Joined before checking, so read_back is complete.
  reader.join();
  EXPECT_TRUE(written.ok()) << written.reason;
  EXPECT_EQ(bytes.size(), read_back.size());
  struct stat status {};
  ASSERT_EQ(0, stat(QFile::encodeName(fifo).constData(), &status));
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST(FileWriting, TheWindowRefusesADeviceOrFifoAndLeavesItAsItIs) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString fifo = dir.filePath("pipe.csv");
  ASSERT_EQ(0, mkfifo(QFile::encodeName(fifo).constData(), 0600));
  // Without WrittenInto, both the FIFO and the device are refused with the same cause, worded
  // exactly.
  for (const QString& path : {fifo, QStringLiteral("/dev/null")}) {
    const Delivery written = WriteWholeFile(path, "table");
    EXPECT_EQ("无法写入文件 " + QDir::toNativeSeparators(path).toStdString() +
                  "（这不是普通文件（而是设备、管道或终端））",
              written.reason);
  }
  struct stat status {};
  ASSERT_EQ(0, stat(QFile::encodeName(fifo).constData(), &status));
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  // QDir::System is needed to list the FIFO at all; the FIFO must be the only entry, so nothing
  // was left beside it and it was not replaced.
  EXPECT_EQ(QStringList{"pipe.csv"},
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot));
}

// A link to the file: the file behind it is replaced, the link stays a link.
TEST(FileWriting, ALinkIsFollowedAndKept) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString target = dir.filePath("table.csv");
  const QString link = dir.filePath("link.csv");
  ASSERT_TRUE(WriteWholeFile(target, "old").ok());
  // On Unix QFile::link makes a symbolic link.
  ASSERT_TRUE(QFile::link(target, link));
  // The new content must reach the target through the link,
  EXPECT_TRUE(WriteWholeFile(link, "new", SpecialFiles::WrittenInto).ok());
  EXPECT_EQ(QByteArray("new"), Bytes(target));
  // and the link must still be a symlink, not a regular file written in its place.
  EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// A real full disk: a tmpfs of 16 KiB, which only root may mount.
TEST(FileWriting, AFullDiskIsToldAndTheOldFileStaysWhole) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString disk = dir.filePath("disk");
  ASSERT_TRUE(QDir().mkdir(disk));
  if (geteuid() != 0 ||
      mount("tmpfs", disk.toLocal8Bit().constData(), "tmpfs", 0, "size=16k") != 0) {
    // errno from the failed mount explains the skip.
    GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << std::strerror(errno)
                 << "; a write refused half way is covered by "
                    "AWriteRefusedHalfWayIsToldAndTheOldFileStaysWhole";
  }
  const QString path = QDir(disk).filePath("表.csv");
  ASSERT_TRUE(WriteWholeFile(path, "old table").ok());
  // 100000 bytes cannot fit in 16 KiB, so the write fails part way.
  const Delivery written = WriteWholeFile(path, QByteArray(100000, 'x'));
  // The cause for a full disk is worded exactly as for /dev/full.
  EXPECT_EQ("无法写入文件 " + QDir::toNativeSeparators(path).toStdString() + "（磁盘空间不足）",
            written.reason);
  // The old content must survive the failed write complete,
  EXPECT_EQ(QByteArray("old table"), Bytes(path)) << written.reason;
  // with no other file left on the disk.
  EXPECT_EQ(QStringList{"表.csv"}, QDir(disk).entryList(QDir::Files));
  // Reached even when an EXPECT fails, since EXPECT does not return.
  umount(disk.toLocal8Bit().constData());
}

// A read-only file system: a tmpfs mounted read-only, which only root may mount.
TEST(FileWriting, AReadOnlyFileSystemIsToldSo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString disk = dir.filePath("disk");
  ASSERT_TRUE(QDir().mkdir(disk));
  if (geteuid() != 0 ||
      mount("tmpfs", disk.toLocal8Bit().constData(), "tmpfs", MS_RDONLY, "size=16k") != 0) {
    GTEST_SKIP() << "cannot mount a read-only tmpfs here (needs root): " << std::strerror(errno);
  }
  const QString path = QDir(disk).filePath("表.csv");
  const Delivery written = WriteWholeFile(path, "table");
  // A read-only file system has its own cause in the message.
  EXPECT_EQ("无法写入文件 " + QDir::toNativeSeparators(path).toStdString() + "（文件系统是只读的）",
            written.reason);
  // Unmounted at the end, even after failed expectations.
  umount(disk.toLocal8Bit().constData());
}

}  // namespace
