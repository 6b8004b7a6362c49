// Files the program writes: whole or not at all, and a failure names the system's reason.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <string>

#include "base/report.h"

class QIODevice;

// The path as the user's system writes it, for messages and notes.
std::string NativePath(const QString& path);

// Writes every byte to the device, a short write retried until the device takes the rest or
// says why not. False, with the device's reason in `why`, when it does not take them all.
bool WriteAll(QIODevice& device, const QByteArray& bytes, QString& why);

// Writes the bytes to the file through QSaveFile, so that a complete new file replaces the old
// one or nothing changes: the file written, or the reason in the user's language.
Delivery WriteWholeFile(const QString& path, const QByteArray& bytes);

// Writes a file as WriteWholeFile does, its bytes given by `write` to the open device as they
// are made: true when it wrote them all, else false with the reason in `why` (empty: the
// device's own).
Delivery WriteFileThrough(const QString& path,
                          const std::function<bool(QIODevice& device, QString& why)>& write);
