// Files the program writes: whole or not at all, and a failure names the system's reason.
#pragma once

#include <QByteArray>
#include <QString>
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
