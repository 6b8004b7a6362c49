// Files the program reads from outside: never more than a limit, a failure with its reason.
#pragma once

#include <QByteArray>
#include <QString>

struct FileRead {
  bool ok = false;
  QByteArray bytes;
  QString why;  // when not ok: the cause, in the user's language
};

// The file's bytes, at most `limit` + 1 of them, so that the reader of the bytes can refuse a file
// that is too large; or why the file cannot be read.
FileRead ReadFileUpTo(const QString& path, qint64 limit);
