#pragma once

#include <QByteArray>
#include <QString>

// The history file's trips to the disk, with the C library's error numbers kept so a failure can
// be told in plain words. Safe to call from any thread.
namespace HistoryFileIo {

// Larger files are not opened: no real history comes near it, and reading one would stall
// start-up and fill the memory.
constexpr qint64 MaxFileSize = qint64(1) << 30;

struct ReadResult {
    enum class Status { Missing, Unreadable, Read };
    Status status = Status::Missing;
    QByteArray bytes;
};

// Reads a regular file (or one a link leads to) of at most maxSize bytes. Anything else there
// (a folder, a FIFO, a device, an oversized or locked file) is Unreadable; opening never blocks.
ReadResult readRegularFile(const QString &path, qint64 maxSize = MaxFileSize);

// Follows a chain of symbolic links to its last element (which may not exist yet). The path
// itself when it is no link; the path as given after too many links.
QString resolveLinks(const QString &path);

// What a failed trip to the disk was doing, and the error number it ended with.
struct Failure {
    enum class Step { CreateFolder, Write, MoveAside };
    Step step = Step::Write;
    int errorNumber = 0;
};

// The failure in a few plain words, e.g. "disk full".
QString describe(const Failure &failure);

// Creates the folder and any missing parents; 0 or the error number.
int createFolder(const QString &folder);

// Replaces the file at the end of path's link chain with bytes: written to a temporary file
// beside it, synced, renamed over it, then the folder synced, so a crash or power cut leaves the
// old file or the new one, never a part. An existing file keeps its permissions; a new one is
// private to the user. 0 or the error number.
int replaceDurably(const QString &path, const QByteArray &bytes);

// Removes the temporary files replaceDurably leaves behind when the process dies mid-save (only
// names of that exact form, beside the end of path's link chain). Returns how many went.
int removeStaleTemporaries(const QString &path);

// The name pattern of those temporary files for a file name, "history.json" -> a regular
// expression matching "history.json.saving-" and six letters or digits.
QString temporaryNamePattern(const QString &fileName);

} // namespace HistoryFileIo
